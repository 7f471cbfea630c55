// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "cli/Cli.h"

#include "cli/CliOptions.h"
#include "cli/LineReader.h"
#include "cli/NumbersCsv.h"
#include "report/BirthNumbers.h"
#include "report/DateParse.h"
#include "report/PlainReportWriter.h"
#include "report/Report.h"
#include "report/RichText.h"
#include "report/SquareText.h"
#include "report/TextEncoding.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Both come from the build; a build without them must fail here, not print a wrong version.
#ifndef VORSELIN_VERSION
#error "VORSELIN_VERSION (the package version) is not defined by the build"
#endif
#ifndef VORSELIN_AUTHOR_EMAIL
#error "VORSELIN_AUTHOR_EMAIL is not defined by the build"
#endif

namespace vorselin::cli {

namespace {

// The desktop view's font: an RTF written here equals the one the window saves.
constexpr std::string_view ReportFontFamily = "Courier New";
constexpr double ReportFontSize = 10.0;

constexpr std::string_view ExpectedDateForm = "ожидается ДД.ММ.ГГГГ, например 01.01.1998";

// Input blocks; also the longest line read from standard input.
constexpr size_t InputBufferSize = size_t{1} << 20;
constexpr size_t CsvBufferSize = size_t{1} << 20;

constexpr std::string_view HelpText =
    "Использование: vorselin-report [параметры] ДАТА...\n"
    "Пишет отчёт «Ворселин» (по книге \"Тарамонда!\") для каждой даты рождения.\n"
    "\n"
    "ДАТА пишется так же, как в окне программы: день, месяц и год из четырёх цифр,\n"
    "например 01.01.1998; разделителем может быть любой из знаков . , - / : ;\n"
    "Вместо даты можно указать -: тогда даты читаются со стандартного ввода, по одной\n"
    "в строке (пустые строки пропускаются).\n"
    "\n"
    "Параметры:\n"
    "  --today ДАТА        сегодняшняя дата для планов: ГГГГ-ММ-ДД или ДД.ММ.ГГГГ;\n"
    "                      без него берётся текущая дата\n"
    "  --format text|rtf   вид отчёта (по умолчанию text); RTF вмещает один отчёт\n"
    "  -o, --output ФАЙЛ   записать в файл так же, как сохраняет программа:\n"
    "                      text в кодировке Windows-1251 с концами строк CR LF, или RTF\n"
    "  --numbers           вместо отчётов: числа рождения в виде CSV, строка на дату\n"
    "  --square            вместо отчётов: расчёт чисел и квадрат, как в окне «Квадрат»\n"
    "                      (UTF-8, также в файл -o)\n"
    "  --                  дальше только даты (дата может начинаться с - или пробела)\n"
    "  -h, --help          показать эту справку\n"
    "  --version           показать версию\n"
    "\n"
    "Без -o отчёт выводится в UTF-8, отчёты нескольких дат разделены строкой\n"
    "с символом перевода страницы. Даты в отчёте пишутся в кратком формате\n"
    "языковых настроек (LANG=ru_RU.UTF-8: 15.03.2024).\n"
    "\n"
    "Код возврата: 0 — всё записано; 2 — неверная дата или параметр (остальные даты\n"
    "всё равно записаны); 1 — не удалось записать или прочитать.\n"
    "\n"
    "Об ошибках сообщайте по адресу <" VORSELIN_AUTHOR_EMAIL ">.\n";

// The GNU shape: name and version, then copyright and licence.
constexpr std::string_view VersionText =
    "vorselin-report (Ворселин) " VORSELIN_VERSION "\n"
    "Copyright (C) 2026 The Vorselin developers\n"
    "Лицензия GPLv3+: GNU GPL версии 3 или более поздней "
    "<https://gnu.org/licenses/gpl.html>.\n"
    "Это свободная программа: вы можете изменять и распространять её.\n"
    "Нет НИКАКИХ ГАРАНТИЙ в той мере, в какой это допускает закон.\n";

// Writes either to a stdio stream or into a QSaveFile, remembering the first failure.
class Output {
  public:
    explicit Output(std::FILE* file) : FFile(file) {}
    explicit Output(QSaveFile* file) : FSave(file) {}

    void Write(std::string_view bytes) {
        if (bytes.empty() || Failed()) {
            return;
        }
        if (FSave != nullptr) {
            // QSaveFile then refuses to commit; its message is kept from the moment it failed.
            if (FSave->write(bytes.data(), static_cast<qint64>(bytes.size())) !=
                static_cast<qint64>(bytes.size())) {
                FSaveError = FSave->errorString().toStdString();
                FErrno = EIO;
            }
        } else if (std::fwrite(bytes.data(), 1, bytes.size(), FFile) != bytes.size()) {
            FErrno = errno != 0 ? errno : EIO;
        }
    }
    void Flush() {
        if (FFile != nullptr && !Failed() && std::fflush(FFile) != 0) {
            FErrno = errno != 0 ? errno : EIO;
        }
    }
    bool Failed() const { return FErrno != 0; }
    int Errno() const { return FErrno; }
    const std::string& SaveError() const { return FSaveError; }

  private:
    std::FILE* FFile = nullptr;
    QSaveFile* FSave = nullptr;
    int FErrno = 0;
    std::string FSaveError;
};

void PutMessage(std::FILE* err, std::string_view text) {
    std::string line;
    line.reserve(ProgramName.size() + text.size() + 3);
    line += ProgramName;
    line += ": ";
    line += text;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), err);
}

// A typed text as a message shows it: control characters (a terminal would act on them)
// become '?', and a long text is cut on a character boundary.
std::string ShownText(std::string_view text) {
    constexpr size_t Longest = 80;
    std::string shown = "«";
    size_t end = text.size();
    if (end > Longest) {
        end = Longest;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            --end;
        }
    }
    for (size_t i = 0; i < end; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        shown += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    }
    if (end < text.size()) {
        shown += "…";
    }
    shown += "»";
    return shown;
}

std::string Where(uint64_t line) {
    return line == 0 ? std::string() : "стандартный ввод, строка " + std::to_string(line) + ": ";
}

class Run {
  public:
    Run(const CliOptions& options, const CliEnvironment& env, Output& out)
        : FOptions(options), FEnv(env), FOut(out), FInput(new char[InputBufferSize]) {}

    void Numbers();
    void Reports();
    void Squares();

    bool Rejected() const { return FRejected; }
    bool ReadFailed() const { return FReadFailed; }
    uint64_t Accepted() const { return FAccepted; }
    bool TooManyForRtf() const { return FTooManyForRtf; }

  private:
    void Reject(std::string_view text, uint64_t line) {
        FRejected = true;
        PutMessage(FEnv.Err, Where(line) + "дата не распознана: " + ShownText(text) + " — " +
                                 std::string(ExpectedDateForm));
    }

    // onText(text, line) for every date in order: the arguments (line 0) and, at the place
    // of "-", the non-empty lines of standard input.
    template <class OnText, class OnPause>
    void ForEachDateText(OnText&& onText, OnPause&& onPause) {
        for (const std::string& date : FOptions.Dates) {
            if (date != StdinOperand) {
                onText(std::string_view(date), 0);
                continue;
            }
            const bool read = ForEachLine(
                FEnv.InFd, std::span<char>(FInput.get(), InputBufferSize),
                [&](std::string_view line, uint64_t n) {
                    if (!line.empty()) {
                        onText(line, n);
                    }
                },
                [&](uint64_t n) {
                    FRejected = true;
                    PutMessage(FEnv.Err, Where(n) + "строка длиннее " +
                                             std::to_string(InputBufferSize) + " байт пропущена");
                },
                onPause);
            if (!read) {
                FReadFailed = true;
                PutMessage(FEnv.Err, std::string("ошибка чтения стандартного ввода: ") +
                                         std::strerror(errno));
                return;
            }
        }
    }

    const CliOptions& FOptions;
    const CliEnvironment& FEnv;
    Output& FOut;
    std::unique_ptr<char[]> FInput;
    bool FRejected = false;
    bool FReadFailed = false;
    uint64_t FAccepted = 0;
    bool FTooManyForRtf = false;
};

// The batch path: no allocation, no stream and no type erasure per date.
void Run::Numbers() {
    const std::unique_ptr<char[]> csv(new char[CsvBufferSize]);
    char* const begin = csv.get();
    char* const limit = begin + CsvBufferSize - NumbersCsvLineCapacity;
    char* p = begin;
    const auto flush = [&] {
        FOut.Write(std::string_view(begin, static_cast<size_t>(p - begin)));
        p = begin;
    };

    FOut.Write(NumbersCsvHeader);
    ForEachDateText(
        [&](std::string_view text, uint64_t line) {
            const DateParseResult parsed = ParseBirthDateText(text);
            if (!parsed.Accepted) {
                Reject(text, line);
                return;
            }
            BirthNumbers numbers;
            DigitSquare square;
            const BirthDate date = parsed.Date();
            ComputeBirthNumbers(date, numbers, square);
            if (p > limit) {
                flush();
            }
            p = AppendNumbersCsvLine(p, date, numbers, square);
            ++FAccepted;
        },
        [&] {
            flush();
            FOut.Flush();
        });
    flush();
}

void Run::Reports() {
    const CalendarDate today = FOptions.Today.value_or(FEnv.Today);
    const bool rtf = FOptions.Format == OutputFormat::Rtf;
    const bool toFile = FOptions.OutputPath.has_value();
    const std::string_view eol = toFile ? "\r\n" : "\n";

    PlainReportWriter writer;
    std::string text;
    std::string bytes;
    std::string rtfDocument;
    ForEachDateText(
        [&](std::string_view typed, uint64_t line) {
            const DateParseResult parsed = ParseBirthDateText(typed);
            if (!parsed.Accepted) {
                Reject(typed, line);
                return;
            }
            if (rtf && FAccepted != 0) {
                FTooManyForRtf = true;
                return;
            }
            writer.Clear();
            WriteReport(writer, parsed.Date(), today, FEnv.FormatDate);
            text.clear();
            if (FAccepted != 0) {
                text += '\f';
                text += eol;
            }
            ++FAccepted;
            if (rtf) {
                // Written at the end, once it is sure to be the only report.
                rtfDocument =
                    WriteRtf(RichDocumentFromReport(writer, ReportFontFamily, ReportFontSize));
                return;
            }
            writer.AppendPlainText(text, eol);
            if (toFile) {
                bytes.clear();
                AppendWindows1251(bytes, text);
                FOut.Write(bytes);
            } else {
                FOut.Write(text);
            }
        },
        [&] { FOut.Flush(); });
    if (rtf && !FTooManyForRtf) {
        FOut.Write(rtfDocument);
    }
}

// The text of the window's square, UTF-8 with LF into a file too: it has characters that
// Windows-1251 lacks (the grid's lines, the arrows).
void Run::Squares() {
    ForEachDateText(
        [&](std::string_view typed, uint64_t line) {
            const DateParseResult parsed = ParseBirthDateText(typed);
            if (!parsed.Accepted) {
                Reject(typed, line);
                return;
            }
            FOut.Write(FAccepted != 0 ? "\f\n" + SquareText(parsed.Date())
                                      : SquareText(parsed.Date()));
            ++FAccepted;
        },
        [&] { FOut.Flush(); });
}

std::string PathText(const std::string& path) {
    return ShownText(path);
}

} // namespace

int RunCli(std::span<const std::string_view> args, const CliEnvironment& env) {
    const CliParseResult parsed = ParseCliArguments(args);
    if (!parsed.Error.empty()) {
        PutMessage(env.Err, parsed.Error);
        PutMessage(env.Err, "справка: vorselin-report --help");
        return ExitBadInput;
    }
    const CliOptions& options = parsed.Options;

    if (options.Help || options.Version) {
        Output out(env.Out);
        if (options.Help) {
            out.Write(HelpText);
        } else {
            out.Write(VersionText);
        }
        out.Flush();
        if (out.Failed()) {
            PutMessage(env.Err, std::string("ошибка записи: ") + std::strerror(out.Errno()));
            return ExitWriteFailed;
        }
        return ExitOk;
    }

    std::unique_ptr<QSaveFile> file;
    if (options.OutputPath) {
        file = std::make_unique<QSaveFile>(
            QFile::decodeName(QByteArray::fromStdString(*options.OutputPath)));
        // Unbuffered: a buffered QSaveFile can report a full disk as success at commit.
        if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            PutMessage(env.Err, "не удалось записать файл " + PathText(*options.OutputPath) + ": " +
                                    file->errorString().toStdString());
            return ExitWriteFailed;
        }
    }
    Output out = file ? Output(file.get()) : Output(env.Out);

    Run run(options, env, out);
    if (options.Numbers) {
        run.Numbers();
    } else if (options.Square) {
        run.Squares();
    } else {
        run.Reports();
    }

    if (run.ReadFailed()) {
        if (file) {
            file->cancelWriting();
        }
        return ExitWriteFailed;
    }
    if (run.TooManyForRtf()) {
        if (file) {
            file->cancelWriting();
        }
        PutMessage(env.Err, "документ RTF вмещает один отчёт, а дат больше одной; ничего "
                            "не записано");
        return ExitBadInput;
    }

    if (file) {
        // A run in which every date was rejected leaves no file behind.
        if (run.Accepted() == 0 && run.Rejected()) {
            file->cancelWriting();
        } else if (out.Failed() || !file->commit()) {
            const std::string reason =
                out.Failed() ? out.SaveError() : file->errorString().toStdString();
            file->cancelWriting();
            PutMessage(env.Err,
                       "не удалось записать файл " + PathText(*options.OutputPath) + ": " + reason);
            return ExitWriteFailed;
        }
    } else {
        out.Flush();
        if (out.Failed()) {
            PutMessage(env.Err, std::string("ошибка записи в стандартный вывод: ") +
                                    std::strerror(out.Errno()));
            return ExitWriteFailed;
        }
    }
    return run.Rejected() ? ExitBadInput : ExitOk;
}

CalendarDate LocalToday() {
    const QDate today = QDate::currentDate();
    return MakeDate(today.year(), static_cast<unsigned>(today.month()),
                    static_cast<unsigned>(today.day()));
}

DateFormatter SystemDateFormatter() {
    return [locale = QLocale::system()](CalendarDate date) {
        const QDate d(static_cast<int>(date.year()),
                      static_cast<int>(static_cast<unsigned>(date.month())),
                      static_cast<int>(static_cast<unsigned>(date.day())));
        return locale.toString(d, QLocale::ShortFormat).toStdString();
    };
}

} // namespace vorselin::cli
