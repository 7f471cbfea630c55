// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "report/HarmonySection.h"

#include "report/PlainReportWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorselin {
namespace {

// Checks the harmony section line by line, from the digit string built out of a birth date and its
// derived numbers to the lines a PlainReportWriter collects. Whole-section cases start from real
// birth dates and compute the numbers, while the count, energy status and pattern tests set some
// or all of the numbers by hand to reach outcomes of their choice. Tests that look up a line rely
// on one layout of 14 lines: heading, blank, ten items, blank, qualities. The size is therefore
// asserted before a line is read by index.
constexpr std::string_view Heading = " -----------  ГАРМОНИЯ ЦИФР (Метод Пифагора) ----------";

// ComputeBirthNumbers fills two results through references. The section needs just the numbers, so
// the digit square is dropped here.
BirthNumbers NumbersOf(const BirthDate& birth) {
    BirthNumbers numbers;
    DigitSquare square;
    ComputeBirthNumbers(birth, numbers, square);
    return numbers;
}

// One birth date with its expected digit string and wording. The name becomes the test's suffix,
// so it must be unique and made of letters, digits and underscores.
struct HarmonyCase {
    const char* name;
    BirthDate birth;
    std::string digits;
    std::vector<std::string> items; // digit 1, the energy status, digits 2..9
    std::string qualities;
};

class HarmonyExample : public ::testing::TestWithParam<HarmonyCase> {};

// Checks the digit string before the lines, because the counts and patterns behind the lines come
// from it. When both fail, look at the string first.
TEST_P(HarmonyExample, WholeSection) {
    const HarmonyCase& c = GetParam();
    const BirthNumbers numbers = NumbersOf(c.birth);
    // The string is day, month, year and four of the derived numbers, written without leading
    // zeros or separators. For 29.12.1975 it is 29, 12, 1975, 36, 9, 5, 5, where 36 is the sum of
    // the date's digits and 9 is 3 + 6.
    EXPECT_EQ(HarmonyDigits(c.birth, numbers), c.digits);

    PlainReportWriter out;
    WriteHarmonySection(out, c.birth, numbers);
    // An assertion that stops the test, since the indexes up to 13 below need all 14 lines.
    ASSERT_EQ(out.size(), 14u);
    EXPECT_EQ(out.Kind(0), LineKind::Heading);
    EXPECT_EQ(out.Text(0), Heading);
    EXPECT_EQ(out.Text(1), "");
    for (size_t i = 0; i < c.items.size(); ++i) {
        EXPECT_EQ(out.Text(2 + i), "- " + c.items[i]) << "item " << i;
    }
    EXPECT_EQ(out.Text(12), "");
    EXPECT_EQ(out.Text(13), "Другие кач-ва: " + c.qualities);
    for (size_t i = 1; i < out.size(); ++i)
        EXPECT_EQ(out.Kind(i), LineKind::Plain) << i;
}

// Text for a count of zero or one of the digit 2. The \r is part of the expected line, and the two
// spaces after it indent the continuation once the text is broken there.
const std::string NoEnergy =
    "Вампир - Нет запаса биоэнергии\r  Любит старые вещи и обладает высокой коммуникативностью.";

// Traced for 29.12.1975: the string 2912197536955 holds two ones, two twos, one three, no four,
// three fives, one six, one seven, no eight and three nines, and each count picks the wording of
// its digit. The second number 9 gives the donor status. The quality comes from 369, which exists
// only where the first number 36 meets the second number 9, so patterns must be searched in the
// joined string and not in each number alone.
INSTANTIATE_TEST_SUITE_P(
    Dates, HarmonyExample,
    ::testing::Values(
        HarmonyCase{
            "d29_12_1975",
            {29, 12, 1975},
            "2912197536955",
            {"Эгоизм (не всегда)", "Энергетиченский статус: Донор биоэнергии", "Целитель",
             "Беспорядок беспокоит, но относительно (хочу делаю, хочу - нет), по настроению",
             "Склонен к серьезным болезням (см. 2)", "Ясновидец",
             "Заземленный человек. Физ.труд необходим, иногда думает и о учебе...",
             "Имеет зачатки талантов, но необходимо развивать", "Ненадежен", "Учится без интереса"},
            "действенность молитв"},
        // 321 only across the day, the one-digit month and the year.
        HarmonyCase{
            "d13_02_1951",
            {13, 2, 1951},
            "132195122422",
            {"Харрактер уступчивый, уравновешенный", "Энергетиченский статус: Вампир",
             "Экстрасенс сильный, склонен к деспотизму, интересен противоп. полу",
             "Беспорядок беспокоит, но относительно (хочу делаю, хочу - нет), по настроению",
             "Болеть будет в основном по старости", "Эксперементатор, ошибается не так часто.",
             "Пришел получить профессию. Физ.труд необходим, но он его не любит.",
             "Очень тяжелая жизнь. Зарабатывает \"777\" сочувствием.", "Ненадежен",
             "Нормальные умств. способности"},
            "раздражительность, движение и благополучие, учпех"},
        // One-digit day, unsigned third number 16; no pattern at all.
        HarmonyCase{
            "d09_01_1900",
            {9, 1, 1900},
            "911900202167",
            {"Харрактер уступчивый, уравновешенный", "Энергетиченский статус: Вампир", "Целитель",
             "Очень аккуратный и пунктуальный человек, выделяется среди окруж-х своим разговором",
             "Склонен к серьезным болезням (см. 2)",
             "Эксперементатор, делает много ошибок. Тяжкая жизнь.",
             "Заземленный человек. Физ.труд необходим, иногда думает и о учебе...",
             "Имеет зачатки талантов, но необходимо развивать", "Ненадежен",
             "Блестящие умств. способности"},
            "НЕ НАЙДЕННЫ"},
        // Six ones; a single two gives the text with the carriage return.
        HarmonyCase{
            "d01_01_1900",
            {1, 1, 1900},
            "11190012311",
            {"Деспот, но ради друзей и близких готов на все", "Энергетиченский статус: Вампир",
             NoEnergy,
             "Беспорядок беспокоит, но относительно (хочу делаю, хочу - нет), по настроению",
             "Склонен к серьезным болезням (см. 2)",
             "Эксперементатор, делает много ошибок. Тяжкая жизнь.",
             "Пришел получить профессию. Физ.труд необходим, но он его не любит.",
             "Очень тяжелая жизнь. Зарабатывает \"777\" сочувствием.", "Ненадежен",
             "Нормальные умств. способности"},
            "НЕ НАЙДЕННЫ"}),
    [](const auto& info) { return std::string(info.param.name); });

// The carriage return stays inside the one line; plain text turns it into a line end.
TEST(HarmonySection, CarriageReturnInsideTheDigitTwoLine) {
    const BirthDate birth{1, 1, 1900};
    PlainReportWriter out;
    WriteHarmonySection(out, birth, NumbersOf(birth));
    ASSERT_EQ(out.size(), 14u);
    EXPECT_EQ(out.Text(4), "- " + NoEnergy);
    // The search spans the end of the previous half and the start of the next item, so it also
    // proves that the break adds no blank line and that the indent survives.
    EXPECT_NE(
        out.PlainText("\n").find("- Вампир - Нет запаса биоэнергии\n"
                                 "  Любит старые вещи и обладает высокой коммуникативностью.\n"
                                 "- Беспорядок"),
        std::string::npos);
}

// One row of a digit's table: the digit standing count times in the string must give this text.
struct CountCase {
    int digit;
    int count;
    const char* text;
};

// Every row of the nine count tables, the last also beyond its first count. The digit under
// test stands count times in the first number; every other field holds another digit.
TEST(HarmonySection, CountTables) {
    // Each digit has a row at zero and one at a count past its last distinct text, which must
    // repeat that text: digit 3 reads the same at 5 and at 8. Digits 1, 2 and 9 also share one
    // text between counts 0 and 1.
    const CountCase cases[] = {
        {1, 0, "Эгоизм в абсолюте"},
        {1, 1, "Эгоизм в абсолюте"},
        {1, 2, "Эгоизм (не всегда)"},
        {1, 3, "Харрактер уступчивый, уравновешенный"},
        {1, 4, "Сильный и волевой человек"},
        {1, 5, "Целеустремленный, жестокий"},
        {1, 6, "Деспот, но ради друзей и близких готов на все"},
        {1, 9, "Деспот, но ради друзей и близких готов на все"},
        {2, 0,
         "Вампир - Нет запаса биоэнергии\r  Любит старые вещи и обладает высокой "
         "коммуникативностью."},
        {2, 1,
         "Вампир - Нет запаса биоэнергии\r  Любит старые вещи и обладает высокой "
         "коммуникативностью."},
        {2, 2, "Целитель"},
        {2, 3, "Экстрасенсорные способности"},
        {2, 4, "Экстрасенс сильный, склонен к деспотизму, интересен противоп. полу"},
        {2, 7, "Экстрасенс сильный, склонен к деспотизму, интересен противоп. полу"},
        {3, 0,
         "Очень аккуратный и пунктуальный человек, выделяется среди окруж-х своим разговором"},
        {3, 1, "Беспорядок беспокоит, но относительно (хочу делаю, хочу - нет), по настроению"},
        {3, 2, "Способность к наукам (математика, физика, химия)"},
        {3, 3, "Гениальность. Способность к наукам (математика, физика, химия)"},
        {3, 4, "Нежелание развиваться далее"},
        {3, 5, "Нежелание развиваться далее, вплоть до паталогии"},
        {3, 8, "Нежелание развиваться далее, вплоть до паталогии"},
        {4, 0, "Склонен к серьезным болезням (см. 2)"},
        {4, 1, "Болеть будет в основном по старости"},
        {4, 2, "Здоровьем не обиженный, темпераментный человек"},
        {4, 3, "Возможны аномальные проявления темперамента, в т.ч. сексуального"},
        {4, 6, "Возможны аномальные проявления темперамента, в т.ч. сексуального"},
        {5, 0, "Эксперементатор, делает много ошибок. Тяжкая жизнь."},
        {5, 1, "Эксперементатор, ошибается не так часто."},
        {5, 2, "Ведомый высшими силами"},
        {5, 3, "Ясновидец"},
        {5, 4,
         "Способен находиться в разных измерениях одновременно. Бывает, нах-ся вне времени и "
         "простр-ва."},
        {5, 7,
         "Способен находиться в разных измерениях одновременно. Бывает, нах-ся вне времени и "
         "простр-ва."},
        {6, 0, "Пришел получить профессию. Физ.труд необходим, но он его не любит."},
        {6, 1, "Заземленный человек. Физ.труд необходим, иногда думает и о учебе..."},
        {6, 2, "Очень заземленный человек. Физ.труд не нужен, а он его любит"},
        {6, 3, "Берегитесь соблазнов! Чел. оч. привлекательный, темперам-й. Хар-р разрушительный"},
        {6, 4,
         "Много трудился в прошлых жизнях. Он всегда трудится. Обязательно нужно поступать в "
         "институт."},
        {6, 7,
         "Много трудился в прошлых жизнях. Он всегда трудится. Обязательно нужно поступать в "
         "институт."},
        {7, 0, "Очень тяжелая жизнь. Зарабатывает \"777\" сочувствием."},
        {7, 1, "Имеет зачатки талантов, но необходимо развивать"},
        {7, 2,
         "Талантлив. Особ. если еще и развивается! Музыкален, имеет худож. вкус, может рисовать."},
        {7, 3, "Ангелоподобный (пришел ненадолго) - его ждут серьезные трудности."},
        {7, 4, "Тревожный знак! Опасность повсюду! Должен быть крайне осмотрительным!"},
        {7, 7, "Тревожный знак! Опасность повсюду! Должен быть крайне осмотрительным!"},
        {8, 0, "Ненадежен"},
        {8, 1, "Пунктуален"},
        {8, 2, "Способен к самопожертвованию"},
        {8, 3, "Слуга народа"},
        {8, 4, "Парапсихоз. Склонность к точным наукам."},
        {8, 7, "Парапсихоз. Склонность к точным наукам."},
        {9, 0, "Нормальные умств. способности"},
        {9, 1, "Нормальные умств. способности"},
        {9, 2, "Блестящие умств. способности"},
        {9, 3, "Учится без интереса"},
        {9, 4, "Выдающийся ум! Но и требователен к окружающим. Грубость и немилосердие."},
        {9, 7, "Выдающийся ум! Но и требователен к окружающим. Грубость и немилосердие."},
    };
    for (const CountCase& c : cases) {
        // The filler must differ from the digit under test, or it would add to the count. It is 1
        // for the digits 2 to 9, and 2 when the digit is 1.
        const int other = c.digit == 1 ? 2 : 1;
        int32_t first = other;
        if (c.count > 0) {
            // Builds a number of count equal digits: digit 3 with count 4 grows as 3, 33, 333,
            // 3333. With count 0 the filler stays, as a 0 here would still do but would be less
            // like a real number. Nine digits is the most that fits int32_t whatever the digit,
            // and the largest count used is 9.
            first = 0;
            for (int i = 0; i < c.count; ++i)
                first = first * 10 + c.digit;
        }
        // The date fields are 16 bits wide and brace initialization refuses a narrowing int, hence
        // the cast.
        const auto o16 = static_cast<uint16_t>(other);
        const BirthDate birth{o16, o16, o16};
        // These numbers do not belong to the date and need not: the section takes them as given.
        // The 0 cannot disturb a row, because no table exists for the digit 0.
        const BirthNumbers numbers{first, other, 0, other, false, other};
        PlainReportWriter out;
        WriteHarmonySection(out, birth, numbers);
        ASSERT_EQ(out.size(), 14u);
        const size_t line = c.digit == 1 ? 2 : static_cast<size_t>(c.digit) + 2;
        EXPECT_EQ(out.Text(line), "- " + std::string(c.text))
            << "digit " << c.digit << " count " << c.count;
    }
}

// The chain on the second number, including the outcomes no birth date reaches.
TEST(HarmonySection, EnergyStatusChain) {
    // The values stand on both sides of each change: 4 and 5, 9 and 10, then 10, 11 and 12 one by
    // one. 29 shows that the last status has no upper end within these cases.
    const struct {
        int32_t second;
        const char* status;
    } cases[] = {{1, "Вампир"},           {4, "Вампир"},     {5, "Донор биоэнергии"},
                 {9, "Донор биоэнергии"}, {10, "Белый маг"}, {11, "Черный маг"},
                 {12, "Серый маг"},       {29, "Серый маг"}};
    for (const auto& c : cases) {
        const BirthDate birth{1, 1, 1900};
        BirthNumbers numbers = NumbersOf(birth);
        // Overwritten after the computation, so the other numbers stay those of the date. The
        // digits of the new value enter the counts too, which is why just the status line is
        // compared.
        numbers.SecondNumber = c.second;
        PlainReportWriter out;
        WriteHarmonySection(out, birth, numbers);
        ASSERT_EQ(out.size(), 14u);
        EXPECT_EQ(out.Text(3), "- Энергетиченский статус: " + std::string(c.status)) << c.second;
    }
}

// Date and numbers are both given by hand, so a case can spell out any digit string. The values
// need not form a possible date.
struct PatternCase {
    const char* name;
    BirthDate birth;
    BirthNumbers numbers;
    const char* qualities;
};

class QualityPatterns : public ::testing::TestWithParam<PatternCase> {};

// Compares the full line, so a missing, repeated or misplaced quality fails as well as a wrong
// word.
TEST_P(QualityPatterns, ListInTableOrder) {
    const PatternCase& c = GetParam();
    PlainReportWriter out;
    WriteHarmonySection(out, c.birth, c.numbers);
    ASSERT_EQ(out.size(), 14u);
    EXPECT_EQ(out.Text(13), "Другие кач-ва: " + std::string(c.qualities));
}

// The first case writes 24, 24, 1 and then four ones, so 24 occurs twice but its quality must be
// listed once. In the second, 951 opens the string and yet its quality closes the list, while 24
// ends the string and its quality comes first: the order follows the table, not the position where
// a pattern is found.
INSTANTIATE_TEST_SUITE_P(
    Strings, QualityPatterns,
    ::testing::Values(
        // "242411111": a repeated pattern counts once.
        PatternCase{"Repeated", {24, 24, 1}, {1, 1, 0, 1, false, 1}, "раздражительность"},
        // "95135798765432114736925724": all nine, found in the reverse of the table order.
        PatternCase{"AllNine",
                    {951, 357, 987},
                    {654321, 147, 0, 369, false, 25724},
                    "раздражительность, прямой косм. выход, действенность молитв, легкая "
                    "судьба, движение и благополучие, сильная воля, талант, удача от "
                    "Ангела-хранителя, учпех"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vorselin
