// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/LocalePaper.h"

#include <gtest/gtest.h>

namespace {

using vorselin::PaperSize;

// The locale string also serves as the test's name, so each row needs a different one made of
// letters, digits and underscores.
struct PaperCase {
    const char* locale;
    PaperSize paper;
};

class Paper : public ::testing::TestWithParam<PaperCase> {};

TEST_P(Paper, OfTheLocalesCountry) {
    // The locale is passed in, so the answer does not depend on the language settings of the
    // machine running the tests.
    const PaperSize got =
        vorselin::platform::LocalePaper(QLocale(QString::fromLatin1(GetParam().locale)));
    EXPECT_EQ(got.WidthTwips, GetParam().paper.WidthTwips);
    EXPECT_EQ(got.HeightTwips, GetParam().paper.HeightTwips);
}

INSTANTIATE_TEST_SUITE_P(Locales, Paper,
                         ::testing::Values(PaperCase{"ru_RU", vorselin::A4Paper},
                                           PaperCase{"de_DE", vorselin::A4Paper},
                                           PaperCase{"en_GB", vorselin::A4Paper},
                                           PaperCase{"en_US", vorselin::LetterPaper}),
                         [](const auto& info) { return std::string(info.param.locale); });

// Name labels the test, since locale strings hold dots and hyphens that GoogleTest does not take
// in a name. Null and "" are different inputs, but the rows expect both to be passed over in
// favour of the next variable.
struct VariablesCase {
    const char* Name;
    const char* LcAll; // null: not set
    const char* LcPaper;
    const char* Lang;
    PaperSize Paper;
};

class PaperVariables : public ::testing::TestWithParam<VariablesCase> {};

// Paper is LC_PAPER's business (LC_MEASUREMENT is the units), under LC_ALL and over LANG.
TEST_P(PaperVariables, ChooseTheLocale) {
    const VariablesCase& c = GetParam();
    const PaperSize got = vorselin::platform::PaperOfLocaleVariables(c.LcAll, c.LcPaper, c.Lang);
    EXPECT_EQ(got.WidthTwips, c.Paper.WidthTwips);
    EXPECT_EQ(got.HeightTwips, c.Paper.HeightTwips);
}

// Most rows would give the other paper if the order were wrong. In AllOverPaper, LC_ALL's ru_RU
// must win and give A4, where LC_PAPER's en_US would give Letter. In row C, LC_PAPER is set, so
// "C" settles on A4 and LANG's en_US is not reached.
INSTANTIATE_TEST_SUITE_P(
    Variables, PaperVariables,
    ::testing::Values(
        VariablesCase{"PaperOverLang", nullptr, "en_US.UTF-8", "ru_RU.UTF-8",
                      vorselin::LetterPaper},
        VariablesCase{"LangAlone", nullptr, nullptr, "en_US.UTF-8", vorselin::LetterPaper},
        VariablesCase{"AllOverPaper", "ru_RU.UTF-8", "en_US.UTF-8", nullptr, vorselin::A4Paper},
        VariablesCase{"EmptyAllIsNotSet", "", "en_US.UTF-8", "ru_RU.UTF-8", vorselin::LetterPaper},
        VariablesCase{"EmptyPaperIsNotSet", nullptr, "", "en_US.UTF-8", vorselin::LetterPaper},
        VariablesCase{"WithModifier", nullptr, "en_US.ISO-8859-1@x", nullptr,
                      vorselin::LetterPaper},
        VariablesCase{"NoneSet", nullptr, nullptr, nullptr, vorselin::A4Paper},
        VariablesCase{"C", nullptr, "C", "en_US.UTF-8", vorselin::A4Paper}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
