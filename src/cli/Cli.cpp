// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "cli/Cli.h"

#include "cli/CliOptions.h"
#include "cli/LineReader.h"
#include "cli/NumbersCsv.h"
#include "platform/FileSave.h"
#include "platform/LocalePaper.h"
#include "platform/LocaleText.h"
#include "platform/OffscreenGui.h"
#include "platform/ReportDocument.h"
#include "report/BirthNumbers.h"
#include "report/ClassicalNumbers.h"
#include "report/DateParse.h"
#include "report/DayPlansSection.h"
#include "report/PlainReportWriter.h"
#include "report/Report.h"
#include "report/ReportStyle.h"
#include "report/RichDocument.h"
#include "report/RtfWriter.h"
#include "report/SquareText.h"
#include "report/TextEncoding.h"

#include <QGuiApplication>
#include <QLocale>
#include <QTextDocument>

#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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

// The longest line read from standard input, its line end not counted.
constexpr size_t LongestLine = size_t{1} << 20;
// Input blocks: the longest line and one byte of its line end.
constexpr size_t InputBufferSize = LongestLine + 1;
// Two of them: one is written while the next is made.
constexpr size_t CsvBlockSize = size_t{1} << 19;
constexpr size_t OutputBlockSize = size_t{1} << 20;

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
    "  --format text|rtf|pdf\n"
    "                      вид отчёта (по умолчанию text); RTF и PDF вмещают один отчёт\n"
    "  -o, --output ФАЙЛ   записать в файл так же, как сохраняет программа:\n"
    "                      text в кодировке Windows-1251 с концами строк CR LF, RTF или PDF\n"
    "  --numbers           вместо отчётов: числа рождения в виде CSV, строка на дату\n"
    "  --square            вместо отчётов: расчёт чисел и квадрат, как в окне «Квадрат»\n"
    "                      (UTF-8, также в файл -o)\n"
    "  --classical         с --square или --numbers: классический квадрат Пифагора,\n"
    "                      который показывает большинство других программ, вместо\n"
    "                      расчёта по книге (отчёт всегда по книге)\n"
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

// Writes either to a stdio stream or into a saved file, remembering the first failure.
class Output {
  public:
    explicit Output(std::FILE* file) : FFile(file) {}
    explicit Output(platform::FileSave* file) : FSave(file) {}

    void Write(std::string_view bytes) {
        if (bytes.empty() || Failed()) {
            return;
        }
        if (FSave != nullptr) {
            FSave->Write(bytes);
        } else if (std::fwrite(bytes.data(), 1, bytes.size(), FFile) != bytes.size()) {
            FErrno = errno != 0 ? errno : EIO;
        }
    }
    void Flush() {
        if (FFile != nullptr && !Failed() && std::fflush(FFile) != 0) {
            FErrno = errno != 0 ? errno : EIO;
        }
    }
    bool Failed() const { return FSave != nullptr ? FSave->Failed() : FErrno != 0; }
    int Errno() const { return FErrno; }

  private:
    std::FILE* FFile = nullptr;
    platform::FileSave* FSave = nullptr;
    int FErrno = 0;
};

// A message as a terminal can show it: every control character (C0, DEL, C1) and every byte
// that is no UTF-8 written as an escape, so that no echoed text acts on the terminal; then in
// the locale's character set.
void PutMessage(std::FILE* err, std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string line;
    line.reserve(ProgramName.size() + text.size() + 3);
    line += ProgramName;
    line += ": ";
    for (size_t pos = 0; pos < text.size();) {
        const size_t from = pos;
        const char32_t c = NextUtf8(text, pos);
        if (c == BrokenUtf8) {
            const auto byte = static_cast<unsigned char>(text[from]);
            line += "\\x";
            line += Hex[byte >> 4];
            line += Hex[byte & 15];
            pos = from + 1;
        } else if (c < 0x20 || c == 0x7F) {
            line += "\\x";
            line += Hex[c >> 4];
            line += Hex[c & 15];
        } else if (c >= 0x80 && c <= 0x9F) {
            line += "\\u00";
            line += Hex[c >> 4];
            line += Hex[c & 15];
        } else {
            line.append(text.substr(from, pos - from));
        }
    }
    line += '\n';
    line = platform::ToLocaleCharset(line);
    std::fwrite(line.data(), 1, line.size(), err);
}

std::string ErrorText(int error) {
    return platform::SystemErrorText(error).toStdString();
}

// A typed text in quotes; a long one is cut on a character boundary (a path never is: it
// would lose the file's name).
std::string ShownText(std::string_view text, size_t longest = 80) {
    std::string shown = "«";
    size_t pos = 0;
    while (pos < text.size()) {
        size_t next = pos;
        NextUtf8(text, next);
        if (next > longest) {
            break;
        }
        pos = next;
    }
    shown.append(text.substr(0, pos));
    if (pos < text.size()) {
        shown += "…";
    }
    shown += "»";
    return shown;
}

std::string ShownPath(std::string_view path) {
    return ShownText(path, std::string_view::npos);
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
    bool TooManyForDocument() const { return FTooManyForDocument; }

  private:
    void Reject(std::string_view text, uint64_t line) {
        FRejected = true;
        PutMessage(FEnv.Err, Where(line) + "дата не распознана: " + ShownText(text) + " — " +
                                 std::string(ExpectedDateForm));
    }

    // onDate(date) with the date of a text as the dialog reads it, the plain DD.MM.YYYY the
    // short way; a text that is no date is reported instead. The date goes straight on, not
    // through one optional for both ways: that one was built in memory field by field and read
    // back whole, a stall on every line.
    template <class OnDate> void Accept(std::string_view text, uint64_t line, OnDate&& onDate) {
        if (const std::optional<BirthDate> plain = ParsePlainDate(text)) {
            onDate(*plain);
            return;
        }
        const DateParseResult parsed = ParseBirthDateText(text);
        if (!parsed.Accepted) {
            Reject(text, line);
            return;
        }
        onDate(parsed.Date());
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
            if (FEnv.InFd < 0) {
                // Closed at start: an input that is not there is no empty one.
                FReadFailed = true;
                PutMessage(FEnv.Err, "стандартный ввод закрыт, даты из него не прочитаны");
                return;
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
                                             std::to_string(LongestLine) + " байт пропущена");
                },
                onPause);
            if (!read) {
                FReadFailed = true;
                PutMessage(FEnv.Err, "ошибка чтения стандартного ввода: " + ErrorText(errno));
                return;
            }
        }
    }

    // onDate(date) for every accepted date in order; a rejected text gets its message.
    template <class OnDate, class OnPause>
    void ForEachBirthDate(OnDate&& onDate, OnPause&& onPause) {
        ForEachDateText([&](std::string_view typed, uint64_t line) { Accept(typed, line, onDate); },
                        onPause);
    }

    const CliOptions& FOptions;
    const CliEnvironment& FEnv;
    Output& FOut;
    std::unique_ptr<char[]> FInput;
    bool FRejected = false;
    bool FReadFailed = false;
    uint64_t FAccepted = 0;
    bool FTooManyForDocument = false;
};

// Writes blocks on a thread of its own, so that the next block is made while the last one is
// written: for a file, the write costs about as much as making the lines.
class BackgroundWriter {
  public:
    explicit BackgroundWriter(Output& out) : FOut(out), FThread([this] { Loop(); }) {}
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;
    ~BackgroundWriter() {
        {
            const std::lock_guard<std::mutex> lock(FMutex);
            FStop = true;
        }
        FWake.notify_one();
        FThread.join(); // a block still handed over is written first
    }

    // Waits for the block before, then hands bytes over; they must stay as they are until
    // the next Write or Wait returns.
    void Write(std::string_view bytes) {
        std::unique_lock<std::mutex> lock(FMutex);
        FDone.wait(lock, [this] { return !FBusy; });
        FBlock = bytes;
        FBusy = true;
        lock.unlock();
        FWake.notify_one();
    }

    // Returns once every block handed over is written; out may then be used again.
    void Wait() {
        std::unique_lock<std::mutex> lock(FMutex);
        FDone.wait(lock, [this] { return !FBusy; });
    }

  private:
    void Loop() {
        std::unique_lock<std::mutex> lock(FMutex);
        for (;;) {
            FWake.wait(lock, [this] { return FBusy || FStop; });
            if (!FBusy) {
                return;
            }
            lock.unlock();
            FOut.Write(FBlock);
            lock.lock();
            FBusy = false;
            FDone.notify_one();
        }
    }

    Output& FOut;
    std::mutex FMutex;
    std::condition_variable FWake;
    std::condition_variable FDone;
    std::string_view FBlock;
    bool FBusy = false;
    bool FStop = false;
    std::thread FThread; // last: it starts once everything above is there
};

// The batch path: no allocation, no stream and no type erasure per date.
void Run::Numbers() {
    const std::unique_ptr<char[]> blocks(new char[2 * CsvBlockSize]);
    char* begin = blocks.get();
    char* limit = begin + CsvBlockSize - NumbersCsvLineCapacity;
    char* p = begin;

    const bool classical = FOptions.Classical;
    FOut.Write(classical ? ClassicalCsvHeader : NumbersCsvHeader);
    BackgroundWriter writer(FOut);
    // Hands the block made over to the writer and goes on in the other one.
    const auto handOver = [&] {
        writer.Write(std::string_view(begin, static_cast<size_t>(p - begin)));
        begin = begin == blocks.get() ? blocks.get() + CsvBlockSize : blocks.get();
        limit = begin + CsvBlockSize - NumbersCsvLineCapacity;
        p = begin;
    };
    ForEachBirthDate(
        [&](const BirthDate& date) {
            if (p > limit) {
                handOver();
            }
            if (classical) {
                p = AppendClassicalCsvLine(p, date, ComputeClassicalNumbers(date));
            } else {
                BirthNumbers numbers;
                DigitSquare square;
                ComputeBirthNumbers(date, numbers, square);
                p = AppendNumbersCsvLine(p, date, numbers, square);
            }
            ++FAccepted;
        },
        [&] {
            handOver();
            writer.Wait();
            FOut.Flush();
        });
    handOver();
    writer.Wait();
}

void Run::Reports() {
    // Dates are formatted once for the whole run, not once a report.
    const PlanDays days(FOptions.Today.value_or(FEnv.Today), FEnv.FormatDate);
    const bool document = IsDocumentFormat(FOptions.Format);
    const bool toFile = FOptions.OutputPath.has_value();
    const std::string_view eol = toFile ? "\r\n" : "\n";

    PlainReportWriter writer;
    // Reports are gathered into blocks of about a megabyte: one write a report would cost
    // more than the report.
    std::string text;
    std::string bytes;
    text.reserve(OutputBlockSize + 16 * 1024);
    const auto flush = [&] {
        if (toFile) {
            bytes.clear();
            AppendWindows1251(bytes, text);
            FOut.Write(bytes);
        } else {
            FOut.Write(text);
        }
        text.clear();
    };
    ForEachBirthDate(
        [&](const BirthDate& date) {
            if (document && FAccepted != 0) {
                FTooManyForDocument = true;
                return;
            }
            writer.Clear();
            WriteReport(writer, date, days);
            if (document) {
                // Written at the end, once it is sure to be the only report; the writer keeps
                // it, as no later date reaches it.
                ++FAccepted;
                return;
            }
            if (FAccepted != 0) {
                text += '\f';
                text += eol;
            }
            ++FAccepted;
            writer.AppendPlainText(text, eol);
            if (text.size() >= OutputBlockSize) {
                flush();
            }
        },
        [&] {
            flush();
            FOut.Flush();
        });
    flush();
    if (!document || FTooManyForDocument || FAccepted == 0) {
        return;
    }
    if (FOptions.Format == OutputFormat::Rtf) {
        RichDocument rich = RichDocumentFromReport(writer, ReportFontFamily, ReportFontPointSize);
        rich.Paper = platform::LocalePaper();
        FOut.Write(WriteRtf(rich));
    } else {
        // The window's paper comes from the locale too: the same report, the same PDF.
        const QByteArray pdf =
            platform::ReportPdf(*platform::ReportDocument(writer), platform::LocalePaper());
        FOut.Write(std::string_view(pdf.constData(), static_cast<size_t>(pdf.size())));
    }
}

// The text of the window's square, UTF-8 with LF into a file too: it has characters that
// Windows-1251 lacks (the grid's lines, the arrows).
void Run::Squares() {
    const auto text = FOptions.Classical ? ClassicalSquareText : SquareText;
    ForEachBirthDate(
        [&](const BirthDate& date) {
            FOut.Write(FAccepted != 0 ? "\f\n" + text(date, "\n") : text(date, "\n"));
            ++FAccepted;
        },
        [&] { FOut.Flush(); });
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

    // Standard output closed at start has /dev/null in its place: what was asked for would
    // vanish there, so it fails as a write to a closed descriptor does.
    const bool toStandardOutput = options.Help || options.Version || !options.OutputPath;
    if (toStandardOutput && (env.ClosedAtStart & 2u) != 0) {
        PutMessage(env.Err, "ошибка записи в стандартный вывод: " + ErrorText(EBADF));
        return ExitWriteFailed;
    }

    if (options.Help || options.Version) {
        Output out(env.Out);
        if (options.Help) {
            out.Write(HelpText);
        } else {
            out.Write(VersionText);
        }
        out.Flush();
        if (out.Failed()) {
            PutMessage(env.Err, "ошибка записи: " + ErrorText(out.Errno()));
            return ExitWriteFailed;
        }
        return ExitOk;
    }

    std::unique_ptr<platform::FileSave> file;
    const auto fileFailed = [&] {
        PutMessage(env.Err, "не удалось записать файл " + ShownPath(*options.OutputPath) + ": " +
                                file->Error().toStdString());
        return ExitWriteFailed;
    };
    if (options.OutputPath) {
        file = std::make_unique<platform::FileSave>(*options.OutputPath);
        file->SetClosedAtStart(env.ClosedAtStart);
        if (!file->Open()) {
            return fileFailed();
        }
    }
    Output out = file ? Output(file.get()) : Output(env.Out);

    // A PDF lays out its text with QtGui's fonts, which want a GUI application object; the
    // offscreen platform needs no display. A caller that has one already keeps its own.
    std::unique_ptr<QGuiApplication> gui;
    if (options.Format == OutputFormat::Pdf &&
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        if (QCoreApplication::instance() != nullptr) {
            PutMessage(env.Err, "PDF пишется только без QCoreApplication или с QGuiApplication");
            return ExitWriteFailed;
        }
        gui = platform::MakeOffscreenApplication();
    }

    Run run(options, env, out);
    if (options.Numbers) {
        run.Numbers();
    } else if (options.Square) {
        run.Squares();
    } else {
        run.Reports();
    }

    if (run.ReadFailed()) {
        return ExitWriteFailed; // the file is cancelled with it
    }
    if (run.TooManyForDocument()) {
        PutMessage(env.Err, "документ " + std::string(DocumentName(options.Format)) +
                                " вмещает один отчёт, а дат больше одной; ничего не записано");
        return ExitBadInput;
    }
    const bool document = IsDocumentFormat(options.Format) && !options.Numbers && !options.Square;
    if (document && run.Accepted() == 0) {
        // An empty .rtf or .pdf is no document: nothing is written, as for a date that is
        // rejected.
        if (!run.Rejected()) {
            PutMessage(env.Err, "на входе нет ни одной даты; документ " +
                                    std::string(DocumentName(options.Format)) + " не записан");
        }
        return ExitBadInput;
    }

    if (file) {
        // A run in which every date was rejected leaves no file behind.
        if (run.Accepted() == 0 && run.Rejected()) {
            file->Cancel();
        } else if (!file->Commit()) {
            return fileFailed();
        }
    } else {
        out.Flush();
        if (out.Failed()) {
            PutMessage(env.Err, "ошибка записи в стандартный вывод: " + ErrorText(out.Errno()));
            return ExitWriteFailed;
        }
    }
    return run.Rejected() ? ExitBadInput : ExitOk;
}

} // namespace vorselin::cli
