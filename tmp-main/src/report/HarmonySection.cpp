// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/HarmonySection.h"

#include "report/LineBuilder.h"
#include "report/ReportWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>
#include <string_view>

namespace vorselin {
namespace {

// Builds the harmony section in two stages: choosing table rows, then printing them. ChooseHarmony
// joins the birth date and the working numbers into one digit string, counts its digits to pick a
// row in each digit's table, and looks up its adjacent pairs and triples to set a bit for each
// quality found. The energy line is the exception, chosen from the second number itself. The
// writers see only these choices and index the tables unchecked, so they rely on the ranges that
// ChooseHarmony keeps. Reordering a table's rows changes what a stored choice means.
constexpr std::string_view Heading = " -----------  ГАРМОНИЯ ЦИФР (Метод Пифагора) ----------";
// WriteQualitiesPart compares the line's size with the size of this prefix to tell whether any
// quality was added.
constexpr std::string_view QualitiesPrefix = "Другие кач-ва: ";
// Ends in ", " like every Quality, because WriteQualitiesPart cuts two bytes off whichever text
// came last.
constexpr std::string_view NoQualities = "НЕ НАЙДЕННЫ, ";

// Each table is indexed by the count of its digit; the last entry also covers every greater
// count, so "0 or 1" rows stand twice. The entries are whole lines: "- " and the text.
constexpr std::array<std::string_view, 7> Digit1Texts{
    "- Эгоизм в абсолюте",
    "- Эгоизм в абсолюте",
    "- Эгоизм (не всегда)",
    "- Харрактер уступчивый, уравновешенный",
    "- Сильный и волевой человек",
    "- Целеустремленный, жестокий",
    "- Деспот, но ради друзей и близких готов на все",
};
constexpr std::string_view Digit2NoEnergy =
    "- Вампир - Нет запаса биоэнергии\r  Любит старые вещи и обладает высокой коммуникативностью.";
constexpr std::array<std::string_view, 5> Digit2Texts{
    Digit2NoEnergy,
    Digit2NoEnergy,
    "- Целитель",
    "- Экстрасенсорные способности",
    "- Экстрасенс сильный, склонен к деспотизму, интересен противоп. полу",
};
constexpr std::array<std::string_view, 6> Digit3Texts{
    "- Очень аккуратный и пунктуальный человек, выделяется среди окруж-х своим разговором",
    "- Беспорядок беспокоит, но относительно (хочу делаю, хочу - нет), по настроению",
    "- Способность к наукам (математика, физика, химия)",
    "- Гениальность. Способность к наукам (математика, физика, химия)",
    "- Нежелание развиваться далее",
    "- Нежелание развиваться далее, вплоть до паталогии",
};
constexpr std::array<std::string_view, 4> Digit4Texts{
    "- Склонен к серьезным болезням (см. 2)",
    "- Болеть будет в основном по старости",
    "- Здоровьем не обиженный, темпераментный человек",
    "- Возможны аномальные проявления темперамента, в т.ч. сексуального",
};
constexpr std::array<std::string_view, 5> Digit5Texts{
    "- Эксперементатор, делает много ошибок. Тяжкая жизнь.",
    "- Эксперементатор, ошибается не так часто.",
    "- Ведомый высшими силами",
    "- Ясновидец",
    "- Способен находиться в разных измерениях одновременно. Бывает, нах-ся вне времени и "
    "простр-ва.",
};
constexpr std::array<std::string_view, 5> Digit6Texts{
    "- Пришел получить профессию. Физ.труд необходим, но он его не любит.",
    "- Заземленный человек. Физ.труд необходим, иногда думает и о учебе...",
    "- Очень заземленный человек. Физ.труд не нужен, а он его любит",
    "- Берегитесь соблазнов! Чел. оч. привлекательный, темперам-й. Хар-р разрушительный",
    "- Много трудился в прошлых жизнях. Он всегда трудится. Обязательно нужно поступать в "
    "институт.",
};
constexpr std::array<std::string_view, 5> Digit7Texts{
    "- Очень тяжелая жизнь. Зарабатывает \"777\" сочувствием.",
    "- Имеет зачатки талантов, но необходимо развивать",
    "- Талантлив. Особ. если еще и развивается! Музыкален, имеет худож. вкус, может рисовать.",
    "- Ангелоподобный (пришел ненадолго) - его ждут серьезные трудности.",
    "- Тревожный знак! Опасность повсюду! Должен быть крайне осмотрительным!",
};
constexpr std::array<std::string_view, 5> Digit8Texts{
    "- Ненадежен",
    "- Пунктуален",
    "- Способен к самопожертвованию",
    "- Слуга народа",
    "- Парапсихоз. Склонность к точным наукам.",
};
constexpr std::array<std::string_view, 5> Digit9Texts{
    "- Нормальные умств. способности",
    "- Нормальные умств. способности",
    "- Блестящие умств. способности",
    "- Учится без интереса",
    "- Выдающийся ум! Но и требователен к окружающим. Грубость и немилосердие.",
};

// Indexed by digit - 1.
constexpr std::array<std::span<const std::string_view>, 9> CountTables{
    Digit1Texts, Digit2Texts, Digit3Texts, Digit4Texts, Digit5Texts,
    Digit6Texts, Digit7Texts, Digit8Texts, Digit9Texts,
};

// Whole lines too.
constexpr std::array<std::string_view, 5> EnergyStatuses{
    "- Энергетиченский статус: Вампир",    "- Энергетиченский статус: Донор биоэнергии",
    "- Энергетиченский статус: Белый маг", "- Энергетиченский статус: Черный маг",
    "- Энергетиченский статус: Серый маг",
};

// A run of digits to look for and the text it adds to the line. The row's index in QualityPatterns
// is also its bit number in HarmonyChoices::Qualities, so moving a row changes the meaning of that
// bit.
struct QualityPattern {
    std::string_view Pattern;
    std::string_view Quality;
};

// Tested in this order; the list of qualities keeps it.
constexpr std::array<QualityPattern, 9> QualityPatterns{{
    {"24", "раздражительность, "},
    {"257", "прямой косм. выход, "},
    {"369", "действенность молитв, "},
    {"147", "легкая судьба, "},
    {"321", "движение и благополучие, "},
    {"654", "сильная воля, "},
    {"987", "талант, "},
    {"357", "удача от Ангела-хранителя, "},
    {"951", "учпех, "},
}};

// The % 10 changes nothing for '0' to '9', but keeps the result below 10 for a character such as
// '-', so the indexes into PairBits and TripleBits stay in range.
size_t Digit(char c) {
    return static_cast<size_t>(c - '0') % 10;
}

// Reads "257" as the index 257. A leading zero would vanish in the number, which is why the
// pattern's length, not its value, decides which bit table it belongs to.
constexpr size_t Number(std::string_view digits) {
    size_t n = 0;
    for (const char c : digits)
        n = n * 10 + static_cast<size_t>(c - '0');
    return n;
}

// A pattern of another length would enter neither bit table and never be found, and a non-digit
// would give Number a meaningless index; both stop the build instead.
constexpr bool PatternsOfTwoOrThreeDigits() {
    for (const auto& row : QualityPatterns) {
        if (row.Pattern.size() < 2 || row.Pattern.size() > 3 ||
            row.Pattern.find_first_not_of("0123456789") != std::string_view::npos)
            return false;
    }
    return true;
}
static_assert(PatternsOfTwoOrThreeDigits());
// Each row owns one bit of a uint16_t entry, so a seventeenth pattern would have no bit left.
static_assert(QualityPatterns.size() <= 16);

// The bits of the qualities whose pattern is a run of two digits (indexed by its number) or of
// three, so that every run in the digits is one look-up rather than a search.
template <size_t Size> constexpr std::array<uint16_t, Size == 2 ? 100 : 1000> PatternBits() {
    std::array<uint16_t, Size == 2 ? 100 : 1000> bits{};
    for (size_t row = 0; row < QualityPatterns.size(); ++row) {
        // Row 1, "257", sets bit 1 at index 257 of the triple table. The bits are OR-ed in, so two
        // rows with the same pattern would both be kept.
        if (QualityPatterns[row].Pattern.size() == Size)
            bits[Number(QualityPatterns[row].Pattern)] |= static_cast<uint16_t>(1u << row);
    }
    return bits;
}
constexpr auto PairBits = PatternBits<2>();
constexpr auto TripleBits = PatternBits<3>();

// Seven numbers of at most 4, 2, 4, 2, 1, 2 and 1 digits; room for any uint16 and int32 anyway.
constexpr size_t DigitsCapacity = 3 * 5 + 4 * 11;

// Returns the length written, as the buffer gets no terminator. Day 5, month 12, year 1975 and the
// numbers 30, 3, 20 and 2 give "5121975303202".
size_t BuildHarmonyDigits(const BirthDate& birth, const BirthNumbers& numbers,
                          char (&buffer)[DigitsCapacity]) {
    char* p = buffer;
    char* const end = buffer + DigitsCapacity;
    for (const int32_t n :
         {int32_t{birth.Day}, int32_t{birth.Month}, int32_t{birth.Year}, numbers.FirstNumber,
          numbers.SecondNumber, numbers.ThirdNumber, numbers.FourthNumber}) {
        // DigitsCapacity covers the longest possible numbers, so the error code needs no check;
        // ptr is where the next number starts.
        p = std::to_chars(p, end, n).ptr;
    }
    return static_cast<size_t>(p - buffer);
}

// The full chain on the second number; only its first two outcomes occur for a birth date.
int32_t CountChoice(int digit, const std::array<int32_t, 10>& counts) {
    // The digit must be 1 to 9: 0 has no table, and the subtraction would wrap to a huge index.
    const auto table = CountTables[static_cast<size_t>(digit - 1)];
    const auto count = static_cast<size_t>(std::max(counts[static_cast<size_t>(digit)], 0));
    // Counts past the end share the last row: six 4s pick row 3 of the four in Digit4Texts.
    return static_cast<int32_t>(std::min(count, table.size() - 1));
}

// Returns a row of EnergyStatuses, so the results follow that table's order. Each test relies on
// the ones before it: 7 passes the first and stops at the second, giving 1, while 12 falls through
// to 4.
int32_t EnergyChoice(int32_t second) {
    if (second < 5)
        return 0;
    if (second < 10)
        return 1;
    if (second == 10)
        return 2;
    if (second == 11)
        return 3;
    return 4;
}

} // namespace

// Gives the very string that ChooseHarmony analyses, since both take it from BuildHarmonyDigits.
std::string HarmonyDigits(const BirthDate& birth, const BirthNumbers& numbers) {
    char buffer[DigitsCapacity];
    return std::string(buffer, BuildHarmonyDigits(birth, numbers, buffer));
}

// For the digits "5121975303202" and second number 3, First becomes {2, 0, 3, 2, 0} and Second {2,
// 0, 1, 0, 1}: two 1s, the lowest energy row, three 2s, two 3s, no 4, and so on.
HarmonyChoices ChooseHarmony(const BirthDate& birth, const BirthNumbers& numbers) {
    char buffer[DigitsCapacity];
    const std::string_view digits(buffer, BuildHarmonyDigits(birth, numbers, buffer));

    std::array<int32_t, 10> counts{};
    for (const char c : digits) {
        // A negative number would bring a '-', which must not index counts.
        if (c >= '0' && c <= '9')
            ++counts[static_cast<size_t>(c - '0')];
    }
    HarmonyChoices choices;
    // The energy row takes index 1, which leaves digits 2 to 4 at the indexes equal to their own
    // values, as WriteHarmonyFirstPart reads them.
    choices.First = {CountChoice(1, counts), EnergyChoice(numbers.SecondNumber),
                     CountChoice(2, counts), CountChoice(3, counts), CountChoice(4, counts)};
    for (int digit = 5; digit <= 9; ++digit) {
        choices.Second[static_cast<size_t>(digit - 5)] = CountChoice(digit, counts);
    }

    // The whole string is searched, so a pattern may run across two of the joined numbers.
    uint32_t qualities = 0;
    for (size_t i = 0; i + 1 < digits.size(); ++i) {
        // Day 3, month 2 and year 1975 begin "321975": at i = 0 the pair is 32 and the triple 321,
        // which sets bit 4. A run found again sets the same bit, so a quality is listed once.
        const size_t two = Digit(digits[i]) * 10 + Digit(digits[i + 1]);
        qualities |= PairBits[two];
        // The last pair has no digit after it; without this test the read would pass the end of
        // the view.
        if (i + 2 < digits.size())
            qualities |= TripleBits[two * 10 + Digit(digits[i + 2])];
    }
    choices.Qualities = static_cast<int32_t>(qualities);
    return choices;
}

void WriteHarmonyFirstPart(ReportWriter& out, const std::array<int32_t, 5>& lines) {
    out.AddHeading(Heading);
    out.AddLine({});
    out.AddLine(CountTables[0][static_cast<size_t>(lines[0])]);
    out.AddLine(EnergyStatuses[static_cast<size_t>(lines[1])]);
    for (size_t digit = 2; digit <= 4; ++digit) {
        // The table of a digit sits one place before the digit, but its row is stored at the digit
        // itself.
        out.AddLine(CountTables[digit - 1][static_cast<size_t>(lines[digit])]);
    }
}

void WriteHarmonySecondPart(ReportWriter& out, const std::array<int32_t, 5>& lines) {
    for (size_t digit = 5; digit <= 9; ++digit) {
        // No energy line shifts this half, so the row for digit 5 is at index 0.
        out.AddLine(CountTables[digit - 1][static_cast<size_t>(lines[digit - 5])]);
    }
}

// Bits 0 and 4 (the value 17) list the qualities of "24" and "321" in table order; 0 prints the
// text for none found.
void WriteQualitiesPart(ReportWriter& out, int32_t qualities) {
    LineBuilder line;
    line << QualitiesPrefix;
    for (size_t row = 0; row < QualityPatterns.size(); ++row) {
        if ((qualities >> row & 1) != 0)
            line << QualityPatterns[row].Quality;
    }
    // An unchanged size means that no bit matched a row. The fallback has to be added before
    // DropLast, which would otherwise cut into the prefix.
    if (line.size() == QualitiesPrefix.size())
        line << NoQualities;
    line.DropLast(2); // the ", " after the last entry
    out.AddLine({});
    out.AddLine(line.View());
}

} // namespace vorselin
