// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

// The kinds of file a report is saved as, one row each: what the command line's --format, its
// --help and completion, the window's save dialog and the web page offer, and the writer of
// the file's bytes. A new kind is one row here and its writer.

#include "report/RichDocument.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vorselin {

enum class FileFormat {
    Text,     // Windows-1251, every line ended by CR LF
    Utf8Text, // UTF-8, every line ended by LF: the lines as a terminal gets them
    Rtf,
    Pdf,
    JsonLines, // an object a date, a line each: reports, --numbers and --square alike
    Png,       // the square's picture, which Qt draws
};

// Where a kind of file is offered (bits of FileFormatInfo::OfferedIn).
enum FormatPlace : unsigned {
    OnCommandLine = 1u,
    InSaveDialog = 2u,
    OnWebPage = 4u,
    SquareOnCommandLine = 8u, // what --square writes: its text, its page or an object a date
    InSquareDialog = 16u,     // «Квадрат»'s save dialog
};

struct FileFormatInfo {
    FileFormat Format;
    std::string_view Name;      // --format's value, the page's name; in capitals in messages
    std::string_view Filter;    // the save dialog's entry
    std::string_view Suffix;    // of a file name, without the dot
    std::string_view MediaType; // of the page's download
    bool OneReport;             // a document of one report: it takes one date
    bool ObjectPerDate;         // JSON Lines: every date an object, whatever is asked for
    unsigned OfferedIn;         // FormatPlace bits
    // The file's bytes from a report as styled paragraphs on its paper (the window's view with
    // its fonts, or the report's lines); null for PDF, which Qt's layout makes (platform).
    std::string (*Write)(const RichDocument& document);
};

std::string TextFile(const RichDocument& document);
std::string Utf8TextFile(const RichDocument& document);
std::string RtfFile(const RichDocument& document);

// In the order the save dialog lists them and --help names them.
// JSON Lines are written date by date (report/JsonLines.h), not from a styled document.
inline constexpr std::array<FileFormatInfo, 6> FileFormats{{
    {FileFormat::Text, "text", "Обычный текст (*.txt)", "txt", "text/plain;charset=windows-1251",
     false, false, OnCommandLine | InSaveDialog | OnWebPage | SquareOnCommandLine, TextFile},
    {FileFormat::Utf8Text, "utf8", "Текст UTF-8 (*.txt)", "txt", "text/plain;charset=utf-8", false,
     false, InSaveDialog | OnWebPage | InSquareDialog, Utf8TextFile},
    {FileFormat::Rtf, "rtf", "Файл RTF (*.rtf)", "rtf", "application/rtf", true, false,
     OnCommandLine | InSaveDialog | OnWebPage, RtfFile},
    {FileFormat::Pdf, "pdf", "Документ PDF (*.pdf)", "pdf", "application/pdf", true, false,
     OnCommandLine | InSaveDialog | SquareOnCommandLine | InSquareDialog, nullptr},
    {FileFormat::JsonLines, "json", "JSON Lines (*.jsonl)", "jsonl", "application/jsonl", false,
     true, OnCommandLine | SquareOnCommandLine, nullptr},
    {FileFormat::Png, "png", "Рисунок PNG (*.png)", "png", "image/png", true, false, InSquareDialog,
     nullptr},
}};

constexpr const FileFormatInfo& FormatInfo(FileFormat format) {
    return FileFormats[static_cast<size_t>(format)];
}

// Whether the file is laid out by Qt (PDF, the square's PNG): no writer of the core's makes it.
constexpr bool LaidOutByQt(FileFormat format) {
    return FormatInfo(format).Write == nullptr && !FormatInfo(format).ObjectPerDate;
}

// The format offered in place by that name; null for none.
const FileFormatInfo* FindFormat(std::string_view name, FormatPlace place);

// The names offered in place, in order: "text, rtf или pdf" as a message lists them,
// "text|rtf|pdf" with both separators "|".
std::string FormatNames(FormatPlace place, std::string_view separator = ", ",
                        std::string_view last = " или ");

// What a format name not offered in place is told, the name already quoted as the caller
// quotes it: "неизвестный формат «odt» — ожидается text, rtf, pdf или json".
std::string UnknownFormatMessage(std::string_view quoted, FormatPlace place);

// The name in capitals, as a message names the document: "RTF".
std::string DocumentName(FileFormat format);

} // namespace vorselin
