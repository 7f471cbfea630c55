// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/TextEncoding.h"
#include "Windows1251Text.h"

#include "Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vorselin {
namespace {

using test::EncodeUtf8;

// Checks the conversion between UTF-8 and Windows-1251 in both directions. A parameterised table
// feeds valid and broken UTF-8 to Utf8ToWindows1251 and compares the bytes. The other tests decode
// bytes with Windows1251ToUnicode, turn the code points back into UTF-8 with EncodeUtf8 and
// compare the result with a hand-written list or with the starting byte. The last test cuts views
// out of a longer buffer to pin down where reading stops.
struct EncodeCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold no spaces
    // or punctuation.
    const char* name;
    std::string utf8;
    std::string bytes;
};

class EncodeTable : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeTable, GivesCodePageBytes) {
    const EncodeCase& c = GetParam();
    EXPECT_EQ(Utf8ToWindows1251(c.utf8), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, EncodeTable,
    ::testing::Values(EncodeCase{"Ascii", "Az09 !~*()\t", "Az09 !~*()\t"},
                      EncodeCase{"Nul", std::string("a\0b", 3), std::string("a\0b", 3)},
                      EncodeCase{"CyrillicA", "А", "\xC0"}, EncodeCase{"CyrillicYa", "я", "\xFF"},
                      EncodeCase{"CapitalYo", "Ё", "\xA8"}, EncodeCase{"SmallYo", "ё", "\xB8"},
                      EncodeCase{"Numero", "№", "\xB9"}, EncodeCase{"Guillemets", "«»", "\xAB\xBB"},
                      EncodeCase{"Dashes", "—–", "\x97\x96"}, EncodeCase{"Euro", "€", "\x88"},
                      EncodeCase{"NoBreakSpace", "\u00A0", "\xA0"},
                      EncodeCase{"Mixed", "Дом №5 — «ёж»",
                                 "\xC4\xEE\xEC \xB9"
                                 "5 \x97 \xAB\xB8\xE6\xBB"},
                      EncodeCase{"LatinAccentMissing", "é", "?"},
                      EncodeCase{"ReplacementCharMissing", "\uFFFD", "?"},
                      EncodeCase{"Emoji", "a\U0001F600b", "a?b"},
                      EncodeCase{"TruncatedAtEnd", "я\xD0", "\xFF?"},
                      EncodeCase{"TruncatedThreeByte", "\xE2\x80", "?"},
                      EncodeCase{"TruncatedBeforeAscii",
                                 "\xE2\x80"
                                 "A",
                                 "?A"},
                      EncodeCase{"StrayContinuation", "\x80я", "?\xFF"},
                      EncodeCase{"OverlongTwoByte", "\xC0\xAF", "??"},
                      EncodeCase{"OverlongThreeByte", "\xE0\x80\xAF", "???"},
                      EncodeCase{"Surrogate", "\xED\xA0\x80", "???"},
                      EncodeCase{"BeyondUnicode", "\xF4\x90\x80\x80", "????"},
                      EncodeCase{"InvalidByte", "\xFF\xFE", "??"}),
    [](const auto& info) { return std::string(info.param.name); });

// An independent copy of the code page's upper half, 0x80-0xFF (0x98 is unassigned).
constexpr std::string_view UpperHalf =
    "ЂЃ‚ѓ„…†‡€‰Љ‹ЊЌЋЏђ‘’“”•–—\uFFFD™љ›њќћџ"
    "\u00A0ЎўЈ¤Ґ¦§Ё©Є«¬\u00AD®Ї°±Ііґµ¶·ё№є»јЅѕї"
    "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя";

// The decoder is built by inverting UnicodeToWindows1251, so comparing with UpperHalf ties the
// product's mapping to a list not derived from it.
TEST(Windows1251, DecodesTheWholeUpperHalf) {
    std::string decoded;
    // The counter is an int because an unsigned char would wrap from 0xFF to 0 and never end the
    // loop.
    for (int b = 0x80; b <= 0xFF; ++b) {
        decoded += EncodeUtf8(Windows1251ToUnicode(static_cast<unsigned char>(b)));
    }
    EXPECT_EQ(decoded, UpperHalf);
    for (int b = 0; b < 0x80; ++b) {
        EXPECT_EQ(Windows1251ToUnicode(static_cast<unsigned char>(b)), static_cast<char32_t>(b));
    }
}

TEST(Windows1251, EveryAssignedByteRoundTrips) {
    std::string bytes, utf8;
    for (int b = 0; b <= 0xFF; ++b) {
        // 0x98 decodes to U+FFFD, which encodes as '?', so it can't round-trip.
        if (b == 0x98)
            continue;
        const std::string one(1, static_cast<char>(b));
        const std::string cp = EncodeUtf8(Windows1251ToUnicode(static_cast<unsigned char>(b)));
        EXPECT_EQ(Utf8ToWindows1251(cp), one) << "byte " << b;
        bytes += one;
        utf8 += cp;
    }
    // 256 byte values less the skipped 0x98.
    ASSERT_EQ(bytes.size(), 255u);
    // The whole run at once, appended after what is already there.
    std::string out = "x";
    AppendWindows1251(out, utf8);
    EXPECT_EQ(out, "x" + bytes);
    EXPECT_EQ(Windows1251ToUnicode(0x98), U'\uFFFD');
}

TEST(Windows1251, NeverReadsPastTheEnd) {
    // The bytes after the view would complete the sequence; they must not be looked at.
    const std::string full = "\xD0\x90\xE2\x80\x94\xF0\x9F\x98\x80";
    // The views end after D0, E2 80 and F0 9F 98, each one byte short of a character.
    EXPECT_EQ(Utf8ToWindows1251(std::string_view(full).substr(0, 1)), "?");
    EXPECT_EQ(Utf8ToWindows1251(std::string_view(full).substr(2, 2)), "?");
    EXPECT_EQ(Utf8ToWindows1251(std::string_view(full).substr(5, 3)), "?");
    // Ends exactly on a character boundary, so both characters convert.
    EXPECT_EQ(Utf8ToWindows1251(std::string_view(full).substr(0, 5)), "\xC0\x97");
}

} // namespace
} // namespace vorselin
