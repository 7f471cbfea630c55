// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "cli/CliOptions.h"

#include "../TestNames.h"
#include "cli/NumbersStream.h"
#include "report/FileFormats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorselin::cli {
namespace {

// Takes the vector by value so that a test can pass a braced list of literals. The list starts at
// the first real argument, with no program name in front.
CliParseResult Parse(std::vector<std::string_view> args) {
    return ParseCliArguments(args);
}

// One text for --today and the date expected from it. In rows with Valid false the three numbers
// are placeholders that the test does not compare.
struct TodayCase {
    const char* Text;
    bool Valid;
    int Year;
    unsigned Month;
    unsigned Day;
};

class TodayText : public testing::TestWithParam<TodayCase> {};

TEST_P(TodayText, ParsesOnlyRealDatesInTheTwoForms) {
    const TodayCase& c = GetParam();
    const auto date = ParseTodayText(c.Text);
    // Stops the case when the outcome is not the one expected, so the dereference below is reached
    // only when the optional holds a date.
    ASSERT_EQ(date.has_value(), c.Valid) << c.Text;
    if (c.Valid) {
        EXPECT_EQ(*date, MakeDate(c.Year, c.Month, c.Day));
    }
}

// The accepted rows reach both ends of the year range, 0001 and 9999. Several rejected rows differ
// from a good date by one detail: a one-digit month, slashes, a trailing blank. "+024-03-15" has
// the right length and hyphens in the right places, so it fails only if every place for a digit is
// checked, not just converted as a signed number.
INSTANTIATE_TEST_SUITE_P(
    Cases, TodayText,
    testing::Values(
        TodayCase{"2024-03-15", true, 2024, 3, 15}, TodayCase{"15.03.2024", true, 2024, 3, 15},
        TodayCase{"2024-02-29", true, 2024, 2, 29}, TodayCase{"31.12.9999", true, 9999, 12, 31},
        TodayCase{"0001-01-01", true, 1, 1, 1},
        TodayCase{"2023-02-29", false, 0, 0, 0}, // no leap day
        TodayCase{"31.04.2024", false, 0, 0, 0}, TodayCase{"2024-13-01", false, 0, 0, 0},
        TodayCase{"2024-00-10", false, 0, 0, 0}, TodayCase{"0000-01-01", false, 0, 0, 0},
        TodayCase{"2024-3-15", false, 0, 0, 0}, TodayCase{"15.3.2024", false, 0, 0, 0},
        TodayCase{"2024/03/15", false, 0, 0, 0}, TodayCase{"2024-03-15 ", false, 0, 0, 0},
        TodayCase{"+024-03-15", false, 0, 0, 0}, TodayCase{"", false, 0, 0, 0}),
    [](const testing::TestParamInfo<TodayCase>& info) {
        // Test names must be unique within the suite. Rows such as "2024-03-15" and "2024/03/15"
        // differ only in punctuation, which a name cannot hold, so the index tells them apart.
        return test::IndexedName(info.index, info.param.Text);
    });

TEST(CliArguments, OptionsInBothSpellingsAndDatesInOrder) {
    const CliParseResult r = Parse({"29.12.1975", "--today", "2024-03-15", "-", "--numbers",
                                    "-oout.csv", "--", "-5.5.1990", " 1.1.1990", "--help"});
    ASSERT_EQ(r.Error, "");
    const CliOptions& o = r.Options;
    // The values of --today and -o are consumed by their options and "--" itself is dropped; what
    // is left keeps its order. A lone "-" counts as an entry, and the texts are kept as typed,
    // leading hyphen or blank included, since nothing here checks that they are dates.
    EXPECT_EQ(o.Dates,
              (std::vector<std::string>{"29.12.1975", "-", "-5.5.1990", " 1.1.1990", "--help"}));
    EXPECT_EQ(o.Today, MakeDate(2024, 3, 15));
    EXPECT_TRUE(o.Numbers);
    EXPECT_EQ(o.OutputPath, "out.csv");
    EXPECT_FALSE(o.Help); // after "--" it is a date

    const CliParseResult eq =
        Parse({"--today=15.03.2024", "--format=rtf", "--output=a.rtf", "1.1.1990"});
    // Error is asserted empty before Options is read, because the options mean something only
    // after a successful parse.
    ASSERT_EQ(eq.Error, "");
    EXPECT_EQ(eq.Options.Today, MakeDate(2024, 3, 15));
    EXPECT_EQ(eq.Options.Format, FileFormat::Rtf);
    EXPECT_EQ(eq.Options.OutputPath, "a.rtf");
    EXPECT_EQ(Parse({"--format", "pdf", "1.1.1990"}).Options.Format, FileFormat::Pdf);
    // JSON Lines take many dates, and --numbers and --square too.
    for (const auto& args : {std::vector<std::string_view>{"--format=json", "1.1.1990", "2.2.1990"},
                             {"--numbers", "--classical", "--format", "json", "-"},
                             {"--square", "--format=json", "1.1.1990", "2.2.1990"}}) {
        const CliParseResult json = ParseCliArguments(args);
        EXPECT_EQ(json.Error, "");
        EXPECT_EQ(json.Options.Format, FileFormat::JsonLines);
        // Choosing JSON Lines does not turn on error objects by itself; only --json-errors does,
        // as the check after the loop shows.
        EXPECT_FALSE(json.Options.JsonErrors);
    }
    EXPECT_TRUE(Parse({"--json-errors", "--numbers", "--format=json", "-"}).Options.JsonErrors);

    // A value may itself begin with a hyphen.
    const CliParseResult dash = Parse({"-o", "-file", "1.1.1990"});
    // The argument after -o is taken as its value without being looked at as an option. Otherwise
    // "-file" would end as an unknown parameter, the way "-x" does in the error cases.
    ASSERT_EQ(dash.Error, "");
    EXPECT_EQ(dash.Options.OutputPath, "-file");
}

TEST(CliArguments, JobsInEverySpelling) {
    // Without the option Jobs stays empty rather than holding a default, so a caller can tell "not
    // given" from a number. The smallest and largest accepted values, 1 and 1024, are both tried
    // here; their neighbours 0 and 1025 are among the error cases.
    EXPECT_EQ(Parse({"--numbers", "1.1.1990"}).Options.Jobs, std::nullopt);
    EXPECT_EQ(Parse({"--jobs", "3", "1.1.1990"}).Options.Jobs, 3u);
    EXPECT_EQ(Parse({"--jobs=1024", "1.1.1990"}).Options.Jobs, 1024u);
    EXPECT_EQ(Parse({"-j", "1", "1.1.1990"}).Options.Jobs, 1u);
    EXPECT_EQ(Parse({"-j16", "1.1.1990"}).Options.Jobs, 16u);
}

TEST(CliArguments, SquareTakesSeveralDatesAndAFile) {
    const CliParseResult r = Parse({"29.12.1975", "--square", "-", "-o", "sq.txt"});
    ASSERT_EQ(r.Error, "");
    EXPECT_TRUE(r.Options.Square);
    EXPECT_FALSE(r.Options.Numbers);
    // "-" stays in the list beside an ordinary date, while the "-o" that follows it still takes
    // "sq.txt" and adds nothing to Dates.
    EXPECT_EQ(r.Options.Dates, (std::vector<std::string>{"29.12.1975", "-"}));
    EXPECT_FALSE(Parse({"29.12.1975"}).Options.Square);
}

TEST(CliArguments, ClassicalGoesWithSquareOrNumbers) {
    for (const std::string_view with : {"--square", "--numbers"}) {
        const CliParseResult r = Parse({"--classical", with, "29.12.1975"});
        ASSERT_EQ(r.Error, "") << with;
        EXPECT_TRUE(r.Options.Classical);
        // Each flag must equal its own comparison, so the test also fails if --classical switches
        // on the mode that was not asked for.
        EXPECT_EQ(r.Options.Square, with == "--square");
        EXPECT_EQ(r.Options.Numbers, with == "--numbers");
    }
    EXPECT_FALSE(Parse({"--square", "29.12.1975"}).Options.Classical);
}

// An argument list without a date is otherwise an error, as the empty list among the error cases
// shows.
TEST(CliArguments, HelpAndVersionNeedNoDate) {
    EXPECT_TRUE(Parse({"--help"}).Options.Help);
    EXPECT_TRUE(Parse({"-h"}).Options.Help);
    EXPECT_TRUE(Parse({"--version"}).Options.Version);
    EXPECT_EQ(Parse({"--version"}).Error, "");
}

struct ErrorCase {
    // The rows are stored when the suite is registered and read when the tests run, so these views
    // must point at text that lives that long, as string literals do.
    std::vector<std::string_view> Args;
    const char* Message; // a part of the error text
};

class CliArgumentErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(CliArgumentErrors, AreRejectedWithAMessage) {
    const CliParseResult r = Parse(GetParam().Args);
    // A successful parse leaves Error empty, and no non-empty message is found in an empty string,
    // so a case that is wrongly accepted fails here too.
    EXPECT_NE(r.Error.find(GetParam().Message), std::string::npos) << r.Error;
}

// Where a row breaks a rule, its message shows which check answers. "--today=" has a value, an
// empty one, and is reported as a bad date «», while "--output=" is reported as a missing file
// name. A second output file is refused even when the spellings differ, and the message names the
// later one: "-o a --output=b" blames --output.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliArgumentErrors,
    testing::Values(
        ErrorCase{{"--bogus", "1.1.1990"}, "неизвестный параметр «--bogus»"},
        ErrorCase{{"-x"}, "неизвестный параметр «-x»"},
        // A date typed with a leading hyphen or blank needs "--" in front of it.
        ErrorCase{{"-1.1.1990"}, "неизвестный параметр «-1.1.1990»"},
        ErrorCase{{" 1.1.1990"}, "пишите после --"},
        ErrorCase{{"--todays", "1.1.1990"}, "неизвестный параметр «--todays»"},
        ErrorCase{{"1.1.1990", "--today"}, "после --today нужна дата"},
        ErrorCase{{"--today", "2024-02-30", "1.1.1990"}, "неверная дата в --today: «2024-02-30»"},
        ErrorCase{{"--today=", "1.1.1990"}, "неверная дата в --today: «»"},
        ErrorCase{{"--format", "odt", "1.1.1990"},
                  "неизвестный формат «odt» — ожидается text, rtf, pdf или json"},
        ErrorCase{{"1.1.1990", "--format"}, "после --format нужен формат"},
        ErrorCase{{"1.1.1990", "-o"}, "после -o нужно имя файла"},
        ErrorCase{{"--output=", "1.1.1990"}, "после --output нужно имя файла"},
        ErrorCase{{}, "не указана дата"}, ErrorCase{{"--today", "2024-03-15"}, "не указана дата"},
        ErrorCase{{"--numbers", "--format", "rtf", "1.1.1990"}, "не сочетается"},
        ErrorCase{{"--format", "rtf", "1.1.1990", "2.2.1990"}, "один отчёт"},
        ErrorCase{{"--square", "--numbers", "1.1.1990"}, "не сочетаются"},
        ErrorCase{
            {"--format=rtf", "--square", "1.1.1990"},
            "--square пишет текст, PDF или JSON: --format с ним может быть text, pdf или json"},
        ErrorCase{{"--square"}, "не указана дата"},
        ErrorCase{{"--numbers", "--format=pdf", "1.1.1990"}, "не сочетается с --format pdf"},
        ErrorCase{{"--format", "pdf", "--square", "1.1.1990", "2.2.1990"},
                  "документ PDF вмещает один квадрат: укажите одну дату"},
        ErrorCase{{"--format", "pdf", "1.1.1990", "2.2.1990"}, "документ PDF вмещает один отчёт"},
        // The report is the book's only.
        ErrorCase{{"--classical", "1.1.1990"}, "--classical меняет расчёт --square или --numbers"},
        ErrorCase{{"--format=rtf", "--classical", "1.1.1990"}, "--classical меняет расчёт"},
        ErrorCase{{"--classical", "--square", "--numbers", "1.1.1990"}, "не сочетаются"},
        ErrorCase{{"--classical", "--square", "--format=rtf", "1.1.1990"},
                  "--square пишет текст, PDF или JSON"},
        ErrorCase{{"--classical", "--numbers", "--format=rtf", "1.1.1990"},
                  "не сочетается с --format rtf"},
        // Errors as objects are JSON Lines' alone.
        ErrorCase{{"--json-errors", "1.1.1990"}, "--json-errors пишет ошибки объектами JSON"},
        ErrorCase{{"--json-errors", "--numbers", "1.1.1990"}, "укажите --format json"},
        ErrorCase{{"--numbers", "1.1.1990", "--jobs"}, "после --jobs нужно число потоков"},
        ErrorCase{{"-j", "0", "1.1.1990"}, "неверное число потоков: «0»"},
        ErrorCase{{"--jobs=1025", "1.1.1990"}, "ожидается целое число от 1 до 1024"},
        ErrorCase{{"-j-2", "1.1.1990"}, "неверное число потоков: «-2»"},
        ErrorCase{{"--jobs", "4x", "1.1.1990"}, "неверное число потоков: «4x»"},
        // Two files: which one was meant is unknown.
        ErrorCase{{"-o", "a", "--output=b", "1.1.1990"}, "--output можно указать только один раз"},
        ErrorCase{{"-oa", "-ob", "1.1.1990"}, "-o можно указать только один раз"}),
    // The case's arguments, as a name can hold them: "6_today_2024_02_30_1_1_1990".
    [](const testing::TestParamInfo<ErrorCase>& info) {
        std::string args;
        for (const std::string_view arg : info.param.Args) {
            // The blank keeps neighbouring arguments apart in the name. The empty list gives an
            // empty text, and its index alone identifies it.
            args += std::string(arg) + " ";
        }
        return test::IndexedName(info.index, args);
    });

// The default that --help names is the one the program takes.
TEST(CliHelp, NamesTheJobsDefaultOfTheCode) {
    // The closing bracket is part of the text searched for, so the whole number has to match.
    // Without it a constant of 1 would be found in a help text that says 16.
    EXPECT_NE(HelpText().find("но не больше " + std::to_string(MostDefaultJobs) + ")"),
              std::string::npos);
}

// -o's help says what each format it takes writes into the file: a format left out is named.
TEST(CliHelp, OutputNamesEveryFormat) {
    const std::string help = HelpText();
    const size_t from = help.find("-o, --output");
    // The section ends at the next line that has a hyphen after exactly two blanks, which is where
    // another option starts; continuation lines indented further stay inside. If -o comes last,
    // the search gives npos, and substr then cuts the length down to the end of the text.
    const size_t to = help.find("\n  -", from);
    // Must come before substr, which throws when the start is npos.
    ASSERT_NE(from, std::string::npos);
    const std::string output = help.substr(from, to - from);
    for (const FileFormatInfo& info : FileFormats) {
        // OfferedIn is a set of bits, so a format offered in several places still passes this
        // test, and one not offered on the command line need not be in the help.
        if ((info.OfferedIn & OnCommandLine) != 0) {
            // A format counts as named by its option name or by its document name. The blank after
            // the option name keeps a longer word that merely begins with it from matching.
            EXPECT_TRUE(output.find(std::string(info.Name) + " ") != std::string::npos ||
                        output.find(DocumentName(info.Format)) != std::string::npos)
                << info.Name << " is not in -o's help:\n"
                << output;
        }
    }
}

} // namespace
} // namespace vorselin::cli
