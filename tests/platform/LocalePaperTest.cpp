// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/LocalePaper.h"

#include <gtest/gtest.h>

namespace {

using vorselin::PaperSize;

// Runs one parameterized check per locale: the paper chosen for the locale must match the expected
// width and height in twips, Letter for en_US and A4 for the other three.
struct PaperCase {
    const char* locale;
    PaperSize paper;
};

class Paper : public ::testing::TestWithParam<PaperCase> {};

TEST_P(Paper, OfTheLocalesCountry) {
    const PaperSize got =
        vorselin::platform::LocalePaper(QLocale(QString::fromLatin1(GetParam().locale)));
    // Each side is compared separately, so a failure shows which one differs.
    EXPECT_EQ(got.WidthTwips, GetParam().paper.WidthTwips);
    EXPECT_EQ(got.HeightTwips, GetParam().paper.HeightTwips);
}

// The locale doubles as the test's name; gtest takes only letters, digits and underscores there,
// so "de_DE" works and "de-DE" would not.
INSTANTIATE_TEST_SUITE_P(Locales, Paper,
                         ::testing::Values(PaperCase{"ru_RU", vorselin::A4Paper},
                                           PaperCase{"de_DE", vorselin::A4Paper},
                                           PaperCase{"en_GB", vorselin::A4Paper},
                                           PaperCase{"en_US", vorselin::LetterPaper}),
                         [](const auto& info) { return std::string(info.param.locale); });

} // namespace
