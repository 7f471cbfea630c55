// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/FileFormats.h"

#include "report/RtfWriter.h"
#include "report/TextEncoding.h"

namespace vorselin {

namespace {

// Turns a styled document into the bytes of a file and answers questions about the format table:
// which format a name means in a place, and how to list the names there. Lookup and listing test
// the same place bits, so an error message names just what the lookup would accept. The table's
// order is checked at compile time because FormatInfo indexes it by enum value.
constexpr bool InEnumOrder() {
    for (size_t i = 0; i < FileFormats.size(); ++i) {
        if (static_cast<size_t>(FileFormats[i].Format) != i) {
            return false;
        }
    }
    return true;
}
static_assert(InEnumOrder(), "FileFormats is indexed by FileFormat");

// Joins the runs of a paragraph through append, dropping their styles. The line end goes in as it
// is after every paragraph, the last and empty ones included.
template <class Append>
std::string Lines(const RichDocument& document, std::string_view eol, Append&& append) {
    std::string bytes;
    for (const RichParagraph& paragraph : document.Paragraphs) {
        for (const RichRun& run : paragraph.Runs) {
            append(bytes, run.Text);
        }
        bytes += eol;
    }
    return bytes;
}

} // namespace

std::string TextFile(const RichDocument& document) {
    return Lines(document, "\r\n",
                 [](std::string& bytes, std::string_view text) { AppendWindows1251(bytes, text); });
}

std::string Utf8TextFile(const RichDocument& document) {
    return Lines(document, "\n", [](std::string& bytes, std::string_view text) { bytes += text; });
}

std::string RtfFile(const RichDocument& document) {
    return WriteRtf(document);
}

const FileFormatInfo* FindFormat(std::string_view name, FormatPlace place) {
    for (const FileFormatInfo& info : FileFormats) {
        // The name must match exactly, case included, and in this place: "utf8" gives null for the
        // command line.
        if ((info.OfferedIn & place) != 0 && info.Name == name) {
            return &info;
        }
    }
    return nullptr;
}

std::string UnknownFormatMessage(std::string_view quoted, FormatPlace place) {
    return "неизвестный формат " + std::string(quoted) + " — ожидается " + FormatNames(place);
}

std::string FormatNames(FormatPlace place, std::string_view separator, std::string_view last) {
    std::string names;
    size_t count = 0;
    for (const FileFormatInfo& info : FileFormats) {
        // Counted ahead, so that the second loop knows which name is the last.
        count += (info.OfferedIn & place) != 0 ? 1 : 0;
    }
    size_t n = 0;
    for (const FileFormatInfo& info : FileFormats) {
        if ((info.OfferedIn & place) == 0) {
            continue;
        }
        if (n != 0) {
            // With three names, n = 1 puts separator and n = 2 puts last; with two, only last is
            // used.
            names += n + 1 == count ? last : separator;
        }
        names += info.Name;
        ++n;
    }
    return names;
}

std::string DocumentName(FileFormat format) {
    std::string name(FormatInfo(format).Name);
    for (char& c : name) {
        // Only ASCII letters change; digits stay, so "utf8" becomes "UTF8".
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return name;
}

} // namespace vorselin
