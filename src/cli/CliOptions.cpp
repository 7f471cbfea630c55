// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "cli/CliOptions.h"

#include "cli/NumbersStream.h"
#include "report/TextEncoding.h"

#include <array>

// It comes from the build; a build without it must fail here, not print a wrong address.
#ifndef VORSELIN_AUTHOR_EMAIL
#error "VORSELIN_AUTHOR_EMAIL is not defined by the build"
#endif

namespace vorselin::cli {

namespace {

// The text goes between the quotes as it is, control characters included; they are escaped later,
// when RunCli hands the finished error to PutMessage.
std::string Quoted(std::string_view s) {
    std::string q = "«";
    q += s;
    q += "»";
    return q;
}

// An option's handler: takes the value (nullopt when nothing follows a bare name; none for a
// flag) into the options, named as typed in a message; returns the error, or "".
using TakeOption = std::string (*)(CliOptions& o, std::optional<std::string_view> value,
                                   std::string_view typed);

struct OptionInfo {
    std::string_view Short; // "-o"; empty: none
    std::string_view Long;  // "--output"
    // What follows it in --help ("ФАЙЛ"; "{formats}": the formats' names); empty: a flag.
    std::string_view Value;
    // Holds for the row, not the spelling: -o and --output share one, so one of each is refused
    // too. Where this is false a repeated option runs its handler again, and for --today, --format
    // and --jobs the last value stays.
    bool Once; // given twice it is refused
    // Its lines in --help; "{documents}" and "{jobs}" stand for what the tables give.
    std::string_view Help;
    TakeOption Take; // null: "--", the end of the options
};

// The third parameter is unnamed because the option has no short form, so its messages can spell
// the name out. Today stays empty when the text does not parse, and Run::Reports takes the
// environment's date when no --today was given.
std::string TakeToday(CliOptions& o, std::optional<std::string_view> value, std::string_view) {
    if (!value) {
        return "после --today нужна дата, например 2024-03-15";
    }
    o.Today = ParseTodayText(*value);
    if (!o.Today) {
        return "неверная дата в --today: " + Quoted(*value) + " — " +
               std::string(ExpectedTodayForm);
    }
    return {};
}

std::string TakeFormat(CliOptions& o, std::optional<std::string_view> value, std::string_view) {
    // A missing value and an unknown name both end as null here; the message below tells them
    // apart by looking at value again.
    const FileFormatInfo* format = value ? FindFormat(*value, OnCommandLine) : nullptr;
    if (format == nullptr) {
        return value ? UnknownFormatMessage(Quoted(*value), OnCommandLine)
                     : "после --format нужен формат: " + FormatNames(OnCommandLine);
    }
    o.Format = format->Format;
    return {};
}

std::string TakeOutput(CliOptions& o, std::optional<std::string_view> value,
                       std::string_view typed) {
    // An empty name can come from "--output=" or from an empty argument after -o. It is refused
    // here, before WriteDates would try to open a file under it.
    if (!value || value->empty()) {
        return "после " + std::string(typed) + " нужно имя файла";
    }
    o.OutputPath = std::string(*value);
    return {};
}

// Digits are read by hand, so a sign, a space or trailing text is refused. Zero serves as the mark
// of a bad number: "12" goes 1, 12 and passes, "1x" falls back to 0, and "08" is 0 at its first
// digit, so leading zeros are refused as well.
std::string TakeJobs(CliOptions& o, std::optional<std::string_view> value, std::string_view typed) {
    if (!value) {
        return "после " + std::string(typed) + " нужно число потоков, например 4";
    }
    unsigned jobs = 0;
    // Five characters at most are read, so the product cannot overflow unsigned (99999 at most)
    // however long the value is; the size test below then refuses whatever is longer than four.
    for (const char c : value->substr(0, 5)) {
        jobs = c >= '0' && c <= '9' ? jobs * 10 + static_cast<unsigned>(c - '0') : 0;
        // Without leaving here a later digit would start the number afresh, and "x4" would pass as
        // 4.
        if (jobs == 0) {
            break;
        }
    }
    if (jobs < 1 || jobs > MostJobs || value->size() > 4) {
        return "неверное число потоков: " + Quoted(*value) + " — ожидается целое число от 1 до " +
               std::to_string(MostJobs);
    }
    o.Jobs = jobs;
    return {};
}

// The member pointer is a template argument, so each flag gets a plain function that fits
// TakeOption and can stand in the constexpr table. The value is ignored: MatchOption gives none to
// a row whose Value is empty.
template <bool CliOptions::*Flag>
std::string SetFlag(CliOptions& o, std::optional<std::string_view>, std::string_view) {
    o.*Flag = true;
    return {};
}

// In the order --help lists them.
constexpr std::array<OptionInfo, 11> Options{{
    {"", "--today", "ДАТА", false,
     "сегодняшняя дата для планов: ГГГГ-ММ-ДД или ДД.ММ.ГГГГ;\n"
     "без него берётся текущая дата",
     TakeToday},
    {"", "--format", "{formats}", false,
     "вид отчёта (по умолчанию text); {documents} вмещают один отчёт;\n"
     "json — JSON Lines в UTF-8: объект на дату, также с --numbers\n"
     "и --square",
     TakeFormat},
    {"", "--json-errors", "", false,
     "с --format json: текст, который не дата, — объект {\"error\": ...}\n"
     "в выводе на своём месте вместо сообщения (код выхода тот же, 2)",
     SetFlag<&CliOptions::JsonErrors>},
    {"-o", "--output", "ФАЙЛ", true,
     "записать в файл так же, как сохраняет программа:\n"
     "text в кодировке Windows-1251 с концами строк CR LF, RTF или PDF;\n"
     "json — JSON Lines в UTF-8, как без -o",
     TakeOutput},
    {"", "--numbers", "", false, "вместо отчётов: числа рождения в виде CSV, строка на дату",
     SetFlag<&CliOptions::Numbers>},
    {"-j", "--jobs", "N", false,
     "сколько потоков считают --numbers (по умолчанию по одному\n"
     "на доступный процессор, кроме одного, но не больше {jobs});\n"
     "строки идут в порядке дат",
     TakeJobs},
    {"", "--square", "", false,
     "вместо отчётов: расчёт чисел и квадрат, как в окне «Квадрат»\n"
     "(UTF-8, также в файл -o; с --format pdf его страница,\n"
     "как её печатает и сохраняет окно)",
     SetFlag<&CliOptions::Square>},
    {"", "--classical", "", false,
     "с --square или --numbers: классический квадрат Пифагора,\n"
     "который показывает большинство других программ, вместо\n"
     "расчёта по книге (отчёт всегда по книге)",
     SetFlag<&CliOptions::Classical>},
    {"", "--", "", false, "дальше только даты (дата может начинаться с - или пробела)", nullptr},
    {"-h", "--help", "", false, "показать эту справку", SetFlag<&CliOptions::Help>},
    {"", "--version", "", false, "показать версию", SetFlag<&CliOptions::Version>},
}};

// "--name=value", "--name value", "-xvalue" or "-x value" for an option with a value; the name
// alone for a flag. Matched is false when the argument is another option; Value is nullopt
// when nothing follows a bare name.
struct Match {
    bool Matched = false;
    std::optional<std::string_view> Value;
};

// Tests one argument against one row. The index is the caller's own loop counter: it moves forward
// only when the value is a separate argument, so that the value is not read again as an option or
// a date.
Match MatchOption(const OptionInfo& option, std::span<const std::string_view> args, size_t& i) {
    const std::string_view arg = args[i];
    const std::string_view name = option.Long;
    const std::string_view letter = option.Short;
    Match m;
    if (arg == name || (!letter.empty() && arg == letter)) {
        m.Matched = true;
        // The next argument is taken whatever it looks like, so "-o --square" writes to a file
        // named --square. At the end of the line the value stays nullopt, and the handler words
        // the error.
        if (!option.Value.empty() && i + 1 < args.size()) {
            m.Value = args[++i];
        }
        return m;
    }
    // A flag matches by its bare name alone; "--square=1" matches no row and ends as an unknown
    // option.
    if (option.Value.empty()) {
        return m;
    }
    // "--output=" still matches, with an empty value rather than nullopt.
    if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
        m = {true, arg.substr(name.size() + 1)};
    } else if (!letter.empty() && arg.size() > letter.size() && arg.starts_with(letter)) {
        m = {true, arg.substr(letter.size())};
    }
    return m;
}

// The combinations that no single option decides.
std::string Conflict(const CliOptions& o) {
    // The checks run in order and the first that fails is the one told, so a command line without
    // dates hears of that before anything else.
    if (o.Dates.empty()) {
        return "не указана дата рождения, например 01.01.1998 (или - для чтения дат со "
               "стандартного ввода)";
    }
    const FileFormatInfo& format = FormatInfo(o.Format);
    if (o.Classical && !o.Square && !o.Numbers) {
        // The report is the book's alone: there is no classical one.
        return "--classical меняет расчёт --square или --numbers: укажите одно из них";
    }
    if (o.Square && o.Numbers) {
        return "--square и --numbers не сочетаются: укажите одно из двух";
    }
    if (o.Square && (format.OfferedIn & SquareOnCommandLine) == 0) {
        // Any other document, present or to come: the square is its text, its page or an
        // object a date, as the table says.
        return "--square пишет текст, PDF или JSON: --format с ним может быть " +
               FormatNames(SquareOnCommandLine);
    }
    if (o.Numbers && format.OneReport) {
        return "--numbers пишет CSV и не сочетается с --format " + std::string(format.Name);
    }
    if (o.JsonErrors && !format.ObjectPerDate) {
        return "--json-errors пишет ошибки объектами JSON: укажите --format json";
    }
    // Counts operands, not dates: a single "-" passes here even if the input holds many lines. Run
    // counts those as it reads and UnfinishedStatus reports them.
    if (!o.Numbers && format.OneReport && o.Dates.size() > 1) {
        return OneDateOnly(o) + ": укажите одну дату";
    }
    return {};
}

} // namespace

// Gives only the start of a sentence. Conflict and UnfinishedStatus each add their own ending, so
// the same limit is worded alike before and after the input is read.
std::string OneDateOnly(const CliOptions& options) {
    return "документ " + DocumentName(options.Format) + " вмещает " +
           (options.Square ? "один квадрат" : "один отчёт");
}

// Walks the arguments once, left to right, and stops at the first error; the options are then only
// partly filled, so a caller has to look at Error before using them. Rules that span several
// options wait until the walk is over, which makes the order of the options irrelevant to them.
CliParseResult ParseCliArguments(std::span<const std::string_view> args) {
    CliParseResult r;
    CliOptions& o = r.Options;
    std::array<bool, Options.size()> given{};
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // An empty argument is kept as a date text, and catching it here also lets the front()
        // calls below rely on a first character. "-" goes into Dates even after "--", where Run
        // still takes it as standard input.
        if (optionsEnded || arg == StdinOperand || arg.empty()) {
            o.Dates.emplace_back(arg);
            continue;
        }
        if (arg.front() == ' ' || arg.front() == '\t') {
            r.Error = "аргумент " + Quoted(arg) +
                      " начинается с пробела; дату, которая начинается с пробела или дефиса, "
                      "пишите после --";
            return r;
        }
        if (arg.front() != '-') {
            o.Dates.emplace_back(arg);
            continue;
        }
        // The name as the user wrote it, for messages: "--jobs=4" gives "--jobs", "-j4" gives
        // "-j". With no "=" find returns npos, and substr keeps the whole argument.
        const std::string_view typed = arg.substr(0, arg.starts_with("--") ? arg.find('=') : 2);
        size_t n = 0;
        Match m;
        // The index outlives the loop: it picks the row and its place in given, and equals the
        // table's size when nothing matched.
        for (; n < Options.size(); ++n) {
            m = MatchOption(Options[n], args, i);
            if (m.Matched) {
                break;
            }
        }
        if (n == Options.size()) {
            r.Error = "неизвестный параметр " + Quoted(arg);
            return r;
        }
        const OptionInfo& option = Options[n];
        // Has to come before the call below, as the row of "--" has no handler to call.
        if (option.Take == nullptr) {
            optionsEnded = true;
            continue;
        }
        if (option.Once && given[n]) {
            r.Error = std::string(typed) + " можно указать только один раз";
            return r;
        }
        given[n] = true;
        r.Error = option.Take(o, m.Value, typed);
        if (!r.Error.empty()) {
            return r;
        }
    }
    // Help and version need no date, so a lone --help is not refused for lacking one. An error in
    // a single option has already returned above, even beside --help.
    if (!o.Help && !o.Version) {
        r.Error = Conflict(o);
    }
    return r;
}

namespace {

void Replace(std::string& text, std::string_view key, std::string_view value) {
    // The search goes on behind the inserted text. HelpText replaces a line feed by one with an
    // indent after it, and starting again at the same place would find that line feed forever.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
        text.replace(at, key.size(), value);
        at += value.size();
    }
}

// "RTF и PDF": the command line's documents of one report.
std::string DocumentNames() {
    std::vector<std::string> names;
    for (const FileFormatInfo& info : FileFormats) {
        if ((info.OfferedIn & OnCommandLine) != 0 && info.OneReport) {
            names.push_back(DocumentName(info.Format));
        }
    }
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        // With three names the joints are nothing, a comma and "и"; the first is tested before the
        // last, so a single name gets no joint.
        text += (i == 0 ? "" : i + 1 == names.size() ? " и " : ", ") + names[i];
    }
    return text;
}

// Names and value in a column of this width, the description after it (on the next line when
// they are wider).
constexpr size_t HelpColumn = 20;

} // namespace

// Built from the same table that the parser walks, so a new row shows up in the help and on the
// command line together.
std::string HelpText() {
    std::string text =
        "Использование: vorselin-report [параметры] ДАТА...\n"
        "Пишет отчёт «Ворселин» (по книге \"Тарамонда!\") для каждой даты рождения.\n"
        "\n"
        "ДАТА пишется так же, как в окне программы: день, месяц и год из четырёх цифр,\n"
        "например 01.01.1998; разделителем может быть любой из знаков . , - / : ;\n"
        "Вместо даты можно указать -: тогда даты читаются со стандартного ввода, по одной\n"
        "в строке (пустые строки пропускаются).\n"
        "\n"
        "Параметры:\n";
    // Two spaces stand before the names, so descriptions start after 22 columns.
    const std::string indent(2 + HelpColumn, ' ');
    for (const OptionInfo& option : Options) {
        std::string names = option.Short.empty() ? "" : std::string(option.Short) + ", ";
        names += option.Long;
        if (!option.Value.empty()) {
            names += ' ';
            names += option.Value;
        }
        // The names are filled in before the width is measured, or the padding would fit the
        // placeholder.
        Replace(names, "{formats}", FormatNames(OnCommandLine, "|", "|"));
        text += "  " + names;
        // Columns, not bytes: "--today ДАТА" takes 12 columns but 16 bytes in UTF-8, and gets 8
        // spaces. A width of exactly 20 already moves the description to the next line, as no
        // space would be left between them.
        const size_t width = DisplayWidth(names);
        text += width < HelpColumn ? std::string(HelpColumn - width, ' ') : "\n" + indent;
        std::string help(option.Help);
        Replace(help, "\n", "\n" + indent);
        Replace(help, "{documents}", DocumentNames());
        Replace(help, "{jobs}", std::to_string(MostDefaultJobs));
        text += help + "\n";
    }
    text += "\n"
            "Без -o отчёт выводится в UTF-8, отчёты нескольких дат разделены строкой\n"
            "с символом перевода страницы. Даты в отчёте пишутся в кратком формате\n"
            "языковых настроек (LANG=ru_RU.UTF-8: 15.03.2024).\n"
            "\n"
            "Код возврата: 0 — всё записано; 2 — неверная дата или параметр (остальные даты\n"
            "всё равно записаны); 1 — не удалось записать или прочитать.\n"
            "\n"
            "Об ошибках сообщайте по адресу <" VORSELIN_AUTHOR_EMAIL ">.\n";
    return text;
}

} // namespace vorselin::cli
