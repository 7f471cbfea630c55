// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// The functions the web page calls (through cwrap), over one current report.
extern "C" {
int VorselinCalculate(const char* typed, int year, int month, int day);
int VorselinBirthDay();
int VorselinBirthMonth();
int VorselinBirthYear();
const char* VorselinSquareText();
int VorselinLineCount();
int VorselinLineKind(int i);
int VorselinLineStars(int i);
const char* VorselinLineText(int i);
const char* VorselinFile(int rtf, int letterPaper);
int VorselinFileSize();
}
