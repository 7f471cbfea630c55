// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// The core as the web page calls it: a few C functions over one current report. The page
// reads the lines for its view and asks for the texts and the saved files, which are the
// command line's bytes; dates are written by the browser (Intl), as the desktop program lets
// the system's locale write them.
#include "web/WebReport.h"

#include "report/BirthNumbers.h"
#include "report/ClassicalNumbers.h"
#include "report/DateParse.h"
#include "report/DateText.h"
#include "report/DayPlansSection.h"
#include "report/FileFormats.h"
#include "report/JsonLines.h"
#include "report/NumbersCsv.h"
#include "report/PlainReportWriter.h"
#include "report/Report.h"
#include "report/ReportFile.h"
#include "report/ReportParts.h"
#include "report/ReportStyle.h"
#include "report/RichDocument.h"
#include "report/SquareText.h"
#include "report/TextEncoding.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#else
#define EMSCRIPTEN_KEEPALIVE
#endif

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

vorselin::PlainReportWriter Report;
vorselin::BirthDate Birth;
std::string Input;                      // the text the page wrote last
vorselin::BirthDateTextFilter LongText; // a text too long for the room, read a part at a time
std::string Scratch; // the last text or file handed out; valid until the next call
// A script's reports as parts, and the plans of the todays and locales asked for lately.
vorselin::ReportParts Parts;
uint32_t Writing = 0; // the way Module.formatDate writes dates now
std::vector<uint32_t> PieceList;

} // namespace

#ifdef __EMSCRIPTEN__
// The page supplies Module.formatDate(year, month, day, latin): the locale's short date in the
// Gregorian calendar, with latin true in Latin digits and without direction marks. The text
// goes into out as UTF-8; returns its full length in bytes, >= cap when it did not fit.
EM_JS(int, FormatDateInBrowser, (int year, int month, int day, int latin, char* out, int cap), {
    const text = String(Module.formatDate(year, month, day, latin != 0));
    stringToUTF8(text, out, cap);
    return lengthBytesUTF8(text);
});
#else
// Built natively only for the binding's own tests: the Russian short format, which is Latin.
static int FormatDateInBrowser(int year, int month, int day, int /*latin*/, char* out, int cap) {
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

std::string BrowserDate(vorselin::CalendarDate date, bool latin) {
    const int year = static_cast<int>(date.year());
    const int month = static_cast<int>(static_cast<unsigned>(date.month()));
    const int day = static_cast<int>(static_cast<unsigned>(date.day()));
    std::string text(64, '\0');
    int size = FormatDateInBrowser(year, month, day, latin ? 1 : 0, text.data(),
                                   static_cast<int>(text.size()));
    if (size >= static_cast<int>(text.size())) {
        text.assign(static_cast<size_t>(size) + 1, '\0');
        size = FormatDateInBrowser(year, month, day, latin ? 1 : 0, text.data(),
                                   static_cast<int>(text.size()));
    }
    text.resize(static_cast<size_t>(size));
    return text;
}

// As the desktop program writes a date, so that the saved text holds it in Windows-1251.
std::string FormatDate(vorselin::CalendarDate date) {
    return vorselin::Windows1251DateText(date,
                                         [&](bool latin) { return BrowserDate(date, latin); });
}

std::string_view InputText(int size) {
    return std::string_view(Input).substr(0, static_cast<size_t>(std::max(size, 0)));
}

const char* HandOut(std::string text) {
    Scratch = std::move(text);
    return Scratch.c_str();
}

// The input read as the dialog reads it, and the day plans of today made ready: the plans
// that the next report is written on.
const vorselin::PlanDays* Days = nullptr;
std::optional<vorselin::BirthDate> Prepare(int size, int year, int month, int day) {
    const std::optional<vorselin::BirthDate> birth = vorselin::ReadTypedDate(InputText(size));
    if (!birth) {
        return std::nullopt;
    }
    const vorselin::CalendarDate today =
        vorselin::MakeDate(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    if (!today.ok()) {
        return std::nullopt;
    }
    Days = &Parts.Days(today, Writing, FormatDate);
    return birth;
}

} // namespace

extern "C" {

// Room for a UTF-8 text of size bytes, which the page writes there before the call that
// reads it; the page cuts a text only as the date box does, and hands a long one in parts
// (VorselinReadPart).
EMSCRIPTEN_KEEPALIVE char* VorselinInput(int size) {
    Input.assign(static_cast<size_t>(std::max(size, 0)), '\0');
    return Input.data();
}

// A text longer than the page puts in the room at once goes in part after part, each put
// with VorselinInput (first 1 for its first part); returns 0 once the rest cannot change the
// date. The core keeps only what the date's parse reads, so that memory stays small.
EMSCRIPTEN_KEEPALIVE int VorselinReadPart(int size, int first) {
    if (first != 0) {
        LongText = {};
    }
    return LongText.Add(InputText(size)) ? 1 : 0;
}

// What the parts kept, put in the room as the text for the next call; returns its size.
EMSCRIPTEN_KEEPALIVE int VorselinPutReadText() {
    Input.assign(LongText.Kept());
    return static_cast<int>(Input.size());
}

// Parses the input as the dialog does; on acceptance writes the report for today
// (year, month, day) and returns 1. A rejected text returns 0 and keeps the last report.
EMSCRIPTEN_KEEPALIVE int VorselinCalculate(int size, int year, int month, int day) {
    const std::optional<vorselin::BirthDate> birth = Prepare(size, year, month, day);
    if (!birth) {
        return 0;
    }
    Birth = *birth;
    Report.Clear();
    vorselin::WriteReport(Report, Birth, *Days);
    return 1;
}

// Why the input is no accepted date, as the dialog says it (DateRefusal); empty for a date.
EMSCRIPTEN_KEEPALIVE const char* VorselinRefusal(int size) {
    return HandOut(vorselin::DateRefusal(InputText(size)));
}

// The input as the command line's --today takes it: year * 10000 + month * 100 + day, or 0.
EMSCRIPTEN_KEEPALIVE int VorselinParseToday(int size) {
    const std::optional<vorselin::CalendarDate> today = vorselin::ParseTodayText(InputText(size));
    if (!today) {
        return 0;
    }
    return static_cast<int>(today->year()) * 10000 +
           static_cast<int>(static_cast<unsigned>(today->month())) * 100 +
           static_cast<int>(static_cast<unsigned>(today->day()));
}

// Module.formatDate writes dates the writing-th way from now on (a number the page gives each
// locale it writes dates in): the plans of another way are others.
EMSCRIPTEN_KEEPALIVE void VorselinDatesChanged(int writing) {
    Writing = static_cast<uint32_t>(writing);
}

// The report's date as DD.MM.YYYY, for its caption, title and file names.
EMSCRIPTEN_KEEPALIVE const char* VorselinBirthText() {
    return HandOut(vorselin::DateRecord(Birth));
}

// What the page's file() tells of a format it does not save, the input being the name as the
// page quotes it.
EMSCRIPTEN_KEEPALIVE const char* VorselinUnknownFormat(int size) {
    return HandOut(vorselin::UnknownFormatMessage(InputText(size), vorselin::OnWebPage));
}

EMSCRIPTEN_KEEPALIVE int VorselinLineCount() {
    return static_cast<int>(Report.size());
}

// A vorselin::LineKind; VorselinConstants names them.
EMSCRIPTEN_KEEPALIVE int VorselinLineKind(int i) {
    return static_cast<int>(Report.Kind(static_cast<size_t>(i)));
}

// For a bar: the stars that end its text.
EMSCRIPTEN_KEEPALIVE int VorselinLineStars(int i) {
    return Report.Stars(static_cast<size_t>(i));
}

// UTF-8; a carriage return inside starts a new line on screen.
EMSCRIPTEN_KEEPALIVE const char* VorselinLineText(int i) {
    return HandOut(std::string(Report.Text(static_cast<size_t>(i))));
}

// The report as vorselin-report prints it: UTF-8, every line ended by a line feed.
EMSCRIPTEN_KEEPALIVE const char* VorselinReportText() {
    Scratch.clear();
    Report.AppendPlainText(Scratch, "\n");
    return Scratch.c_str();
}

// For a script: the report of the input for today as numbered pieces (ReportParts' parts)
// that VorselinPieceWords lists; returns where the texts of the pieces new in this call
// stand, or null for a rejected text. The view's report stays as it was.
EMSCRIPTEN_KEEPALIVE const char* VorselinReportPieces(int size, int year, int month, int day) {
    const std::optional<vorselin::BirthDate> birth = Prepare(size, year, month, day);
    if (!birth) {
        return nullptr;
    }
    const std::span<const vorselin::ReportParts::Part> parts = Parts.Report(*birth);
    const std::string_view fresh = Parts.FreshText();
    PieceList.resize(3 + 3 * parts.size());
    PieceList[0] = Parts.Generation();
    PieceList[1] = static_cast<uint32_t>(parts.size());
    PieceList[2] = static_cast<uint32_t>(fresh.size());
    uint32_t units = 0; // where the next fresh piece starts in the page's string of fresh
    for (size_t i = 0; i < parts.size(); ++i) {
        uint32_t length = 0;
        if (parts[i].Fresh) {
            // A code unit starts with every byte but a continuation one; four bytes are two.
            for (const char c : Parts.Text(parts[i].Number)) {
                const auto byte = static_cast<unsigned char>(c);
                length += ((byte & 0xC0) != 0x80 ? 1 : 0) + (byte >= 0xF0 ? 1 : 0);
            }
        }
        PieceList[3 + 3 * i] = parts[i].Number;
        PieceList[4 + 3 * i] = length != 0 ? units : 0;
        PieceList[5 + 3 * i] = length;
        units += length;
    }
    return fresh.data();
}

#ifdef VORSELIN_NPM
// For the npm package only (the page has no use for it and no room): the report of the input
// for today as its parts, a JSON array of {"section", "part", "values": {name: number},
// "lines": [{"text", "kind", "stars"}]}, named as the JSON lines name them; null for a rejected
// text. The view's report stays as it was.
EMSCRIPTEN_KEEPALIVE const char* VorselinReportPartsJson(int size, int year, int month, int day) {
    const std::optional<vorselin::BirthDate> birth = Prepare(size, year, month, day);
    if (!birth) {
        return nullptr;
    }
    static vorselin::ReportModel model;
    vorselin::MakeReportModel(model, *birth, *Days);
    std::string json = "[";
    for (const vorselin::ReportModel::Part& part : model.Parts) {
        json += json.size() == 1 ? "{\"section\":" : ",{\"section\":";
        vorselin::AppendJsonString(json, vorselin::SectionName(part.Row->Section));
        json += ",\"part\":";
        vorselin::AppendJsonString(json, part.Row->Name);
        json += ",\"values\":{";
        for (size_t v = 0; v < part.Values.size(); ++v) {
            json += v == 0 ? "" : ",";
            vorselin::AppendJsonString(json, part.Row->ValueNames[v]);
            json += ':' + std::to_string(part.Values[v]);
        }
        json += "},\"lines\":[";
        bool first = true;
        vorselin::ForEachPrintedLine(
            model, part, [&](vorselin::LineKind kind, std::string_view text, int32_t stars) {
                json += first ? "{\"text\":" : ",{\"text\":";
                first = false;
                vorselin::AppendJsonString(json, text);
                json += ",\"kind\":";
                vorselin::AppendJsonString(json, vorselin::JsonLineKind(kind));
                json += ",\"stars\":" + std::to_string(stars) + '}';
            });
        json += "]}";
    }
    json += ']';
    return HandOut(std::move(json));
}
#endif

// The pieces of the last VorselinReportPieces as 32-bit words: the generation, the count, the
// size in bytes of the new pieces' texts, then number, offset and length of each piece in the
// string those bytes decode to (offset and length 0 for a piece handed out before).
EMSCRIPTEN_KEEPALIVE const uint32_t* VorselinPieceWords() {
    return PieceList.data();
}

// How the numbers were reached and the square, as vorselin-report --square prints them.
EMSCRIPTEN_KEEPALIVE const char* VorselinSquareText() {
    return HandOut(vorselin::SquareText(Birth, "\n"));
}

// The birth numbers as vorselin-report --numbers prints them: the header and one line.
EMSCRIPTEN_KEEPALIVE const char* VorselinNumbersCsv() {
    vorselin::BirthNumbers numbers;
    vorselin::DigitSquare square;
    vorselin::ComputeBirthNumbers(Birth, numbers, square);
    std::string csv(vorselin::NumbersCsvHeader);
    const size_t header = csv.size();
    csv.resize(header + vorselin::NumbersCsvLineCapacity);
    char* end = vorselin::AppendNumbersCsvLine(csv.data() + header, Birth, numbers, square);
    csv.resize(static_cast<size_t>(end - csv.data()));
    return HandOut(std::move(csv));
}

// The numbers as one JSON object under the CSV's column names, "Date" as DD.MM.YYYY and the
// others as numbers (classical 1: the classical ones), for a script's numbers() object: the
// object --numbers --format json writes.
EMSCRIPTEN_KEEPALIVE const char* VorselinNumbersObject(int classical) {
    std::string json;
    vorselin::AppendNumbersJson(json, Birth, classical != 0); // as JSON Lines write it
    json.pop_back();                                          // its line feed
    return HandOut(std::move(json));
}

// The classical square, as vorselin-report --classical --square prints it.
EMSCRIPTEN_KEEPALIVE const char* VorselinClassicalSquareText() {
    return HandOut(vorselin::ClassicalSquareText(Birth, "\n"));
}

// A square in its parts, for the page's table: {"lines": the text's lines, "gridFirst",
// "gridEnd": the lines the grid takes, "cells": its rows of cells, "rows", "columns",
// "diagonals": its sums as {"value", "name", "digits"}}; classical 1 for the classical one.
EMSCRIPTEN_KEEPALIVE const char* VorselinSquareLayout(int classical) {
    const vorselin::SquareLayout layout =
        classical != 0 ? vorselin::ClassicalSquareLayout(Birth) : vorselin::BookSquareLayout(Birth);
    const auto list = [](std::string& out, const auto& items, auto&& append) {
        out += '[';
        for (size_t i = 0; i < items.size(); ++i) {
            out += i == 0 ? "" : ",";
            append(out, items[i]);
        }
        out += ']';
    };
    const auto text = [](std::string& out, const std::string& s) {
        vorselin::AppendJsonString(out, s);
    };
    const auto sum = [](std::string& out, const vorselin::SquareSum& s) {
        out += "{\"value\":";
        vorselin::AppendJsonString(out, s.Value);
        out += ",\"name\":";
        vorselin::AppendJsonString(out, s.Name);
        out += ",\"digits\":";
        vorselin::AppendJsonString(out, s.Digits);
        out += '}';
    };
    std::string json = "{\"lines\":";
    list(json, layout.Lines, text);
    json += ",\"gridFirst\":" + std::to_string(layout.GridFirst);
    json += ",\"gridEnd\":" + std::to_string(layout.GridEnd);
    json += ",\"cells\":";
    list(json, layout.Cells, [&](std::string& out, const auto& row) { list(out, row, text); });
    json += ",\"rows\":";
    list(json, layout.Rows, sum);
    json += ",\"columns\":";
    list(json, layout.Columns, sum);
    json += ",\"diagonals\":";
    list(json, layout.Diagonals, sum);
    json += '}';
    return HandOut(std::move(json));
}

// The classical numbers as vorselin-report --classical --numbers prints them.
EMSCRIPTEN_KEEPALIVE const char* VorselinClassicalNumbersCsv() {
    std::string csv(vorselin::ClassicalCsvHeader);
    const size_t header = csv.size();
    csv.resize(header + vorselin::NumbersCsvLineCapacity);
    char* end = vorselin::AppendClassicalCsvLine(csv.data() + header, Birth,
                                                 vorselin::ComputeClassicalNumbers(Birth));
    csv.resize(static_cast<size_t>(end - csv.data()));
    return HandOut(std::move(csv));
}

// The file that vorselin-report -o writes in the format of index (in the table that
// VorselinConstants lists) on the paper of the browser's locale (letterPaper 1: US Letter,
// 0: A4), as the program names the system locale's.
EMSCRIPTEN_KEEPALIVE const char* VorselinFile(int index, int letterPaper) {
    Scratch.clear();
    if (index < 0 || static_cast<size_t>(index) >= vorselin::FileFormats.size() ||
        (vorselin::FileFormats[static_cast<size_t>(index)].OfferedIn & vorselin::OnWebPage) == 0) {
        return Scratch.data();
    }
    Scratch =
        vorselin::ReportFileBytes(Report, static_cast<vorselin::FileFormat>(index),
                                  letterPaper != 0 ? vorselin::LetterPaper : vorselin::A4Paper);
    return Scratch.data();
}

// The numbers of the last date as one JSON object under the CSV's column names: those of
// --numbers, with classical 1 those of --classical --numbers.
EMSCRIPTEN_KEEPALIVE const char* VorselinNumbersJson(int classical) {
    std::string json;
    vorselin::AppendNumbersJson(json, Birth, classical != 0);
    json.pop_back(); // the line's feed
    return HandOut(std::move(json));
}

// 1 where the input is a birth date the report takes.
EMSCRIPTEN_KEEPALIVE int VorselinAccepts(int size) {
    return vorselin::ReadTypedDate(InputText(size)) ? 1 : 0;
}

// What vorselin-report tells of the input as a birth date that it refuses.
EMSCRIPTEN_KEEPALIVE const char* VorselinRejectedMessage(int size) {
    return HandOut(vorselin::RejectedDateMessage(InputText(size)));
}

// The size in bytes of what the last call handed out.
EMSCRIPTEN_KEEPALIVE int VorselinOutputSize() {
    return static_cast<int>(Scratch.size());
}

// What the page takes from the core rather than from a copy: the line kinds and their styles,
// the messages, the box's limit and the report's font, as one JSON object.
EMSCRIPTEN_KEEPALIVE const char* VorselinConstants() {
    // lineKinds: each kind's number by its name; lineStyles: by number, the core's style table.
    std::string json = "{\"lineKinds\":{";
    std::string styles = "[";
    for (const vorselin::LineStyle& style : vorselin::LineStyles) {
        char colours[2][16];
        for (int i = 0; i < 2; ++i) {
            const std::optional<uint32_t> rgb = i == 0 ? style.Rgb : style.StarsRgb;
            std::snprintf(colours[i], sizeof colours[i], rgb ? "\"#%06X\"" : "null",
                          static_cast<unsigned>(rgb.value_or(0)));
        }
        char entry[160];
        std::snprintf(entry, sizeof entry, "%s\"%.*s\":%d", styles.size() == 1 ? "" : ",",
                      static_cast<int>(style.Name.size()), style.Name.data(),
                      static_cast<int>(style.Kind));
        json += entry;
        std::snprintf(entry, sizeof entry,
                      "%s{\"centred\":%s,\"indentPoints\":%d,\"color\":%s,\"bold\":%s,"
                      "\"starsColor\":%s}",
                      styles.size() == 1 ? "" : ",", style.Centred ? "true" : "false",
                      style.IndentPoints, colours[0], style.Bold ? "true" : "false", colours[1]);
        styles += entry;
    }
    json += "},\"lineStyles\":" + styles + ']';
    json += ",\"expectedDate\":";
    vorselin::AppendJsonString(json, vorselin::ExpectedDateForm);
    json += ",\"expectedToday\":";
    vorselin::AppendJsonString(json, vorselin::ExpectedTodayForm);
    json += ",\"longestText\":" + std::to_string(vorselin::LongestBirthDateText);
    json += ",\"todayTextSize\":" + std::to_string(vorselin::TodayTextSize);
    json += ",\"fontFamily\":";
    vorselin::AppendJsonString(json, vorselin::ReportFontFamily);
    json += ",\"fontPoints\":" + std::to_string(vorselin::ReportFontPointSize);
    // The formats the page saves: name to the index VorselinFile takes, the suffix and the
    // download's type.
    json += ",\"formats\":{";
    bool first = true;
    for (const vorselin::FileFormatInfo& info : vorselin::FileFormats) {
        if ((info.OfferedIn & vorselin::OnWebPage) == 0) {
            continue;
        }
        json += first ? "" : ",";
        first = false;
        vorselin::AppendJsonString(json, info.Name);
        json += ":{\"index\":" + std::to_string(static_cast<int>(info.Format)) + ",\"suffix\":";
        vorselin::AppendJsonString(json, info.Suffix);
        json += ",\"type\":";
        vorselin::AppendJsonString(json, info.MediaType);
        json += '}';
    }
    json += "}}";
    return HandOut(std::move(json));
}

} // extern "C"
