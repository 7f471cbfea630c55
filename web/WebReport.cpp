// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// The core as the web page calls it: a few C functions over one current report. The page
// reads the lines for its view and asks for the saved files; dates are written by the
// browser (Intl), as the desktop program lets the system's locale write them.
#include "web/WebReport.h"

#include "report/DateParse.h"
#include "report/DayPlansSection.h"
#include "report/PlainReportWriter.h"
#include "report/Report.h"
#include "report/RichDocument.h"
#include "report/RtfWriter.h"
#include "report/SquareText.h"
#include "report/TextEncoding.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#else
#define EMSCRIPTEN_KEEPALIVE
#endif

#include <algorithm>
#include <memory>
#include <string>

namespace {

// The desktop view's font, so the RTF equals the one the window saves.
constexpr std::string_view ReportFontFamily = "Courier New";
constexpr double ReportFontSize = 10.0;

vorselin::PlainReportWriter Report;
vorselin::BirthDate Birth;
std::unique_ptr<vorselin::PlanDays> Days;
std::string Scratch; // the last text or file handed out; valid until the next call

} // namespace

#ifdef __EMSCRIPTEN__
// The page supplies Module.formatDate(year, month, day); the text goes into out as UTF-8.
// Returns its full length in bytes, which is >= cap when it did not fit.
EM_JS(int, FormatDateInBrowser, (int year, int month, int day, char* out, int cap), {
    const text = String(Module.formatDate(year, month, day));
    stringToUTF8(text, out, cap);
    return lengthBytesUTF8(text);
});
#else
// Built natively only for the binding's own tests: the Russian short format.
static int FormatDateInBrowser(int year, int month, int day, char* out, int cap) {
    const std::string text = vorselin::FormatDateRussian(
        vorselin::MakeDate(year, static_cast<unsigned>(month), static_cast<unsigned>(day)));
    if (cap > 0) {
        const size_t n = std::min(text.size(), static_cast<size_t>(cap) - 1);
        std::copy_n(text.data(), n, out);
        out[n] = '\0';
    }
    return static_cast<int>(text.size());
}
#endif

namespace {

std::string FormatDate(vorselin::CalendarDate date) {
    const int year = static_cast<int>(date.year());
    const int month = static_cast<int>(static_cast<unsigned>(date.month()));
    const int day = static_cast<int>(static_cast<unsigned>(date.day()));
    std::string text(64, '\0');
    int size = FormatDateInBrowser(year, month, day, text.data(), static_cast<int>(text.size()));
    if (size >= static_cast<int>(text.size())) {
        text.assign(static_cast<size_t>(size) + 1, '\0');
        size = FormatDateInBrowser(year, month, day, text.data(), static_cast<int>(text.size()));
    }
    text.resize(static_cast<size_t>(size));
    return text;
}

} // namespace

extern "C" {

// Parses the typed text as the dialog does; on acceptance writes the report for today
// (year, month, day) and returns 1. A rejected text returns 0 and keeps the last report.
EMSCRIPTEN_KEEPALIVE int VorselinCalculate(const char* typed, int year, int month, int day) {
    const vorselin::DateParseResult parsed = vorselin::ParseBirthDateText(typed);
    if (!parsed.Accepted) {
        return 0;
    }
    const vorselin::CalendarDate today =
        vorselin::MakeDate(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    if (!today.ok()) {
        return 0;
    }
    // What depends on today alone is kept for the next report of the same day.
    if (!Days || Days->Today() != today) {
        Days = std::make_unique<vorselin::PlanDays>(today, FormatDate);
    }
    Birth = parsed.Date();
    Report.Clear();
    vorselin::WriteReport(Report, Birth, *Days);
    return 1;
}

EMSCRIPTEN_KEEPALIVE int VorselinBirthDay() {
    return Birth.Day;
}
EMSCRIPTEN_KEEPALIVE int VorselinBirthMonth() {
    return Birth.Month;
}
EMSCRIPTEN_KEEPALIVE int VorselinBirthYear() {
    return Birth.Year;
}

// How the numbers were reached and the square, as lines ended by a line feed.
EMSCRIPTEN_KEEPALIVE const char* VorselinSquareText() {
    Scratch = vorselin::SquareText(Birth, "\n");
    return Scratch.c_str();
}

EMSCRIPTEN_KEEPALIVE int VorselinLineCount() {
    return static_cast<int>(Report.size());
}

// 0 plain, 1 heading, 2 bar.
EMSCRIPTEN_KEEPALIVE int VorselinLineKind(int i) {
    return static_cast<int>(Report.Kind(static_cast<size_t>(i)));
}

// For a bar: the stars that end its text.
EMSCRIPTEN_KEEPALIVE int VorselinLineStars(int i) {
    return Report.Stars(static_cast<size_t>(i));
}

// UTF-8, NUL-terminated; a carriage return inside starts a new line on screen.
EMSCRIPTEN_KEEPALIVE const char* VorselinLineText(int i) {
    Scratch.assign(Report.Text(static_cast<size_t>(i)));
    return Scratch.c_str();
}

// The file the desktop save writes: rtf 0 the text (Windows-1251, CR LF), 1 the RTF on the
// paper of the browser's locale (letterPaper 1: US Letter, 0: A4), as the program names the
// system locale's. The size is read with VorselinFileSize.
EMSCRIPTEN_KEEPALIVE const char* VorselinFile(int rtf, int letterPaper) {
    if (rtf != 0) {
        vorselin::RichDocument rich =
            vorselin::RichDocumentFromReport(Report, ReportFontFamily, ReportFontSize);
        rich.Paper = letterPaper != 0 ? vorselin::LetterPaper : vorselin::A4Paper;
        Scratch = vorselin::WriteRtf(rich);
    } else {
        Scratch = vorselin::Utf8ToWindows1251(Report.PlainText("\r\n"));
    }
    return Scratch.data();
}

EMSCRIPTEN_KEEPALIVE int VorselinFileSize() {
    return static_cast<int>(Scratch.size());
}

} // extern "C"
