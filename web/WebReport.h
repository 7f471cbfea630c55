// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include <cstdint>

// The functions the web page calls, over one current report. Texts go in through the room
// VorselinInput gives (any length); texts and files come out as a pointer and
// VorselinOutputSize, valid until the next call.
extern "C" {
char* VorselinInput(int size);
int VorselinReadPart(int size, int first);
int VorselinPutReadText();
int VorselinCalculate(int size, int year, int month, int day);
int VorselinParseToday(int size);
void VorselinDatesChanged(int writing);
const char* VorselinBirthText();
const char* VorselinUnknownFormat(int size);
int VorselinLineCount();
int VorselinLineKind(int i);
int VorselinLineStars(int i);
const char* VorselinLineText(int i);
const char* VorselinReportText();
const char* VorselinReportPieces(int size, int year, int month, int day);
const uint32_t* VorselinPieceWords();
const char* VorselinSquareText();
const char* VorselinNumbersCsv();
const char* VorselinClassicalSquareText();
const char* VorselinNumbersObject(int classical);
const char* VorselinClassicalNumbersCsv();
const char* VorselinSquareLayout(int classical);
const char* VorselinFile(int index, int letterPaper);
int VorselinOutputSize();
const char* VorselinConstants();
}
