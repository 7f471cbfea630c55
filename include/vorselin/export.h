// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// VORSELIN_API marks what libvorselin.so exports; everything else in it is hidden. The static
// library is built, and may be used, with VORSELIN_STATIC_DEFINE (CMake's Vorselin::vorselin
// sets it), where the mark means nothing.
#if defined(VORSELIN_STATIC_DEFINE)
#define VORSELIN_API
#elif defined(_WIN32)
#ifdef VORSELIN_BUILDING
#define VORSELIN_API __declspec(dllexport)
#else
#define VORSELIN_API __declspec(dllimport)
#endif
#else
#define VORSELIN_API __attribute__((visibility("default")))
#endif
