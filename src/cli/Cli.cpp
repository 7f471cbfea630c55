// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "cli/Cli.h"

#include "cli/CliOptions.h"
#include "cli/DateInput.h"
#include "cli/LineReader.h"
#include "cli/NumbersStream.h"
#include "cli/OutputStream.h"
#include "platform/FileSave.h"
#include "platform/LocalePaper.h"
#include "platform/LocaleText.h"
#include "report/DateParse.h"
#include "report/DayPlansSection.h"
#include "report/JsonLines.h"
#include "report/NumbersCsv.h"
#include "report/PlainReportWriter.h"
#include "report/Report.h"
#include "report/ReportFile.h"
#include "report/SquareText.h"
#include "report/TextEncoding.h"

#include <cerrno>
#include <memory>
#include <optional>
#include <string>

// It comes from the build; a build without it must fail here, not print a wrong version.
#ifndef VORSELIN_VERSION
#error "VORSELIN_VERSION (the package version) is not defined by the build"
#endif

namespace vorselin::cli {

namespace {

// The longest line read from standard input, its line end not counted.
constexpr size_t LongestLine = size_t{1} << 20;
// Input blocks: the longest line and one byte of its line end.
constexpr size_t InputBufferSize = LongestLine + 1;
// Reports and squares are gathered into blocks of about a megabyte (one write a report would
// cost more than the report); four of them go round, one filled while the others are written.
constexpr size_t OutputBlockSize = size_t{1} << 20;
constexpr size_t OutputBlocks = 4;
// A block is handed over once it reaches OutputBlockSize: room for one report or square more.
constexpr size_t OutputBlockCapacity = OutputBlockSize + (size_t{1} << 16);

// The GNU shape: name and version, then copyright and licence.
constexpr std::string_view VersionText =
    "vorselin-report (Ворселин) " VORSELIN_VERSION "\n"
    "Copyright (C) 2026 The Vorselin developers\n"
    "Лицензия GPLv3+: GNU GPL версии 3 или более поздней "
    "<https://gnu.org/licenses/gpl.html>.\n"
    "Это свободная программа: вы можете изменять и распространять её.\n"
    "Нет НИКАКИХ ГАРАНТИЙ в той мере, в какой это допускает закон.\n";

} // namespace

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
    if (!platform::WriteToConsole(err, line)) {
        line = platform::ToLocaleCharset(line);
        std::fwrite(line.data(), 1, line.size(), err);
    }
}

std::string ErrorText(int error) {
    return platform::SystemErrorText(error).toStdString();
}

namespace {

// A path is never cut: it would lose the file's name.
std::string ShownPath(std::string_view path) {
    return QuotedText(path, std::string_view::npos);
}

std::string Where(uint64_t line) {
    return line == 0 ? std::string() : "стандартный ввод, строка " + std::to_string(line) + ": ";
}

// One run over the dates of a command line, in order: the reports, squares or CSV lines, and
// the messages of the texts that are no date. Each way stops at the first failed write.
class Run {
  public:
    Run(const CliOptions& options, const CliEnvironment& env, Output& out)
        : FOptions(options), FEnv(env), FOut(out) {}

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
        PutMessage(FEnv.Err, Where(line) + RejectedDateMessage(text));
    }
    void RejectTooLong(uint64_t line) {
        FRejected = true;
        PutMessage(FEnv.Err, Where(line) + TooLongMessage());
    }
    static std::string TooLongMessage() {
        return "строка длиннее " + std::to_string(LongestLine) + " байт пропущена";
    }

    // For every date text in order: onArgument(text) for an argument, readInput(fd, buffer)
    // at the place of "-" (false with errno on a read error). stop() after each is whether a
    // write failed.
    template <class OnArgument, class ReadInput, class Stop>
    void ForEachOperand(OnArgument&& onArgument, ReadInput&& readInput, Stop&& stop) {
        for (const std::string& date : FOptions.Dates) {
            if (stop()) {
                return;
            }
            if (date != StdinOperand) {
                onArgument(std::string_view(date));
                continue;
            }
            if (FEnv.InFd < 0) {
                // Closed at start: an input that is not there is no empty one.
                FReadFailed = true;
                PutMessage(FEnv.Err, "стандартный ввод закрыт, даты из него не прочитаны");
                return;
            }
            if (FInput == nullptr) {
                FInput.reset(new char[InputBufferSize]);
            }
            if (!readInput(FEnv.InFd, std::span<char>(FInput.get(), InputBufferSize))) {
                FReadFailed = true;
                PutMessage(FEnv.Err, "ошибка чтения стандартного ввода: " + ErrorText(errno));
                return;
            }
        }
    }

    // onDate(date, source) for every accepted date in order, with the text and line it came
    // from; a rejected text told by inStream(source, message) where that takes it (true), else
    // reported; onPause() when input waits and before a message, so that what the lines before
    // gave is out first; stop() whether a write failed.
    template <class OnDate, class OnPause, class Stop, class InStream>
    void ForEachBirthDate(OnDate&& onDate, OnPause&& onPause, Stop&& stop, InStream&& inStream) {
        const auto accept = [&](std::string_view text, uint64_t line) {
            const JsonSource source{text, line};
            ReadDate(
                text, [&](const BirthDate& date) { onDate(date, source); },
                [&] {
                    if (inStream(source, RejectedDateMessage(text))) {
                        FRejected = true;
                        return;
                    }
                    onPause();
                    Reject(text, line);
                });
        };
        ForEachOperand([&](std::string_view text) { accept(text, 0); },
                       [&](int fd, std::span<char> buffer) {
                           return ForEachLine(
                               fd, buffer,
                               [&](std::string_view line, uint64_t n) {
                                   if (!line.empty()) {
                                       accept(line, n);
                                   }
                               },
                               [&](uint64_t n) {
                                   if (inStream(JsonSource{std::nullopt, n}, TooLongMessage())) {
                                       FRejected = true;
                                       return;
                                   }
                                   onPause();
                                   RejectTooLong(n);
                               },
                               [&] {
                                   onPause();
                                   return stop() ? ReadOn::Stop : ReadOn::Continue;
                               },
                               stop);
                       },
                       stop);
    }

    // Each accepted date's text into the blocks that the writing thread puts out, separator
    // between texts (a form-feed line; none between JSON Lines): append(text, date, source)
    // adds one, a full block is handed over, and a pause in the input or the end puts out what
    // there is. onDate(date) false skips the date. With --json-errors, a rejected text's error
    // object goes into the blocks in its place.
    template <class OnDate, class Append>
    void DatesIntoBlocks(BlockWriter& blocks, std::string_view separator, OnDate&& onDate,
                         Append&& append) {
        const auto handOverFull = [&](const std::string& text) {
            if (text.size() >= OutputBlockSize) {
                blocks.HandOver();
            }
        };
        ForEachBirthDate(
            [&](const BirthDate& date, const JsonSource& source) {
                if (!onDate(date)) {
                    return;
                }
                std::string& text = blocks.Current();
                if (FAccepted != 0) {
                    text += separator;
                }
                ++FAccepted;
                append(text, date, source);
                handOverFull(text);
            },
            [&] {
                blocks.Drain();
                FOut.Flush();
            },
            [&] { return blocks.Failed(); },
            [&](const JsonSource& source, std::string_view message) {
                if (!FOptions.JsonErrors) {
                    return false;
                }
                std::string& text = blocks.Current();
                AppendErrorJson(text, source, message);
                handOverFull(text);
                return true;
            });
        blocks.Drain();
    }

    const CliOptions& FOptions;
    const CliEnvironment& FEnv;
    Output& FOut;
    std::unique_ptr<char[]> FInput; // once standard input is read
    bool FRejected = false;
    bool FReadFailed = false;
    uint64_t FAccepted = 0;
    bool FTooManyForDocument = false;
};

// Chunks of input go to every CPU; the CSV comes out in input order. JSON Lines are made one
// by one, as the reports are.
void Run::Numbers() {
    if (FormatInfo(FOptions.Format).ObjectPerDate) {
        BlockWriter blocks(FOut, OutputBlocks, OutputBlockCapacity);
        DatesIntoBlocks(
            blocks, "", [](const BirthDate&) { return true; },
            [&](std::string& text, const BirthDate& date, const JsonSource& source) {
                AppendNumbersJson(text, date, FOptions.Classical, &source);
            });
        return;
    }
    FOut.Write(FOptions.Classical ? ClassicalCsvHeader : NumbersCsvHeader);
    NumbersStream stream(FOut, FOptions.Jobs.value_or(DefaultJobs()), FOptions.Classical,
                         {[this](std::string_view text, uint64_t line) { Reject(text, line); },
                          [this](uint64_t line) { RejectTooLong(line); }});
    const auto go = [&] { return stream.Failed() ? ReadOn::Stop : ReadOn::Continue; };
    ForEachOperand([&](std::string_view text) { stream.Argument(text); },
                   [&](int fd, std::span<char> buffer) {
                       stream.StartInput();
                       const bool read = ForEachLineBlock(
                           fd, buffer, NumbersStream::ChunkSize,
                           [&](std::string_view lines) {
                               stream.Lines(lines);
                               return go();
                           },
                           [&] { stream.TooLong(); },
                           [&] {
                               stream.Drain();
                               FOut.Flush();
                               return go();
                           });
                       // Messages of the lines before a read error come first.
                       stream.Drain();
                       return read;
                   },
                   [&] { return stream.Failed(); });
    stream.Drain();
    FAccepted = stream.Accepted();
    FRejected = FRejected || stream.Rejected();
}

void Run::Reports() {
    // Dates are formatted once for the whole run, not once a report.
    const PlanDays days(FOptions.Today.value_or(FEnv.Today), FEnv.FormatDate);
    const FileFormatInfo& row = FormatInfo(FOptions.Format);
    const bool document = row.OneReport;
    const bool json = row.ObjectPerDate;
    // A text file is the desktop's save, its bytes made from the plain text on the writing
    // thread (the text row's writer makes the same, at a fraction of the speed); the screen
    // gets UTF-8. JSON Lines are UTF-8 wherever they go. Any other row's reports are its
    // writer's bytes, into a file and onto the screen alike.
    const bool plain = row.Format == FileFormat::Text;
    const bool textFile = FOptions.OutputPath.has_value() && plain;
    const bool ownWriter = !document && !json && !plain;
    const PaperSize paper = ownWriter ? platform::LocalePaper() : A4Paper;
    const std::string_view eol = textFile ? TextFileLineEnd : "\n";
    std::string separator;
    if (!json) {
        separator = '\f';
        separator += eol;
    }

    // JSON Lines tell each line's part, which the model knows.
    ReportModel model;
    PlainReportWriter& writer = model.Lines;
    // The one report's date, for a document's title.
    BirthDate documentBirth{};
    {
        // A file gets the text in Windows-1251, converted on the writing thread.
        BlockWriter blocks(
            FOut, OutputBlocks, OutputBlockCapacity,
            textFile ? BlockWriter::Transform([](std::string_view text, std::string& bytes) {
                AppendTextFileBytes(bytes, text);
            })
                     : BlockWriter::Transform());
        DatesIntoBlocks(
            blocks, separator,
            [&](const BirthDate& date) {
                if (document && FAccepted != 0) {
                    FTooManyForDocument = true;
                    return false;
                }
                if (json) {
                    MakeReportModel(model, date, days);
                } else {
                    writer.Clear();
                    WriteReport(writer, date, days);
                }
                if (document) {
                    documentBirth = date;
                    // Written at the end, once it is sure to be the only report; the writer
                    // keeps it, as no later date reaches it.
                    ++FAccepted;
                    return false;
                }
                return true;
            },
            [&](std::string& text, const BirthDate& date, const JsonSource& source) {
                if (json) {
                    AppendReportJson(text, date, model, &source);
                } else if (ownWriter) {
                    text += ReportFileBytes(writer, row.Format, paper);
                } else {
                    writer.AppendPlainText(text, eol);
                }
            });
    }
    if (!document || FTooManyForDocument || FAccepted == 0 || FOut.Failed()) {
        return;
    }
    // The window's paper comes from the locale too: the same report, the same file.
    FOut.Write(FormatInfo(FOptions.Format).Write
                   ? ReportFileBytes(writer, FOptions.Format, platform::LocalePaper())
                   : FEnv.Pdf->Pdf(writer, documentBirth));
}

// The text of the window's square, UTF-8 with LF into a file too: it has characters that
// Windows-1251 lacks (the grid's lines, the arrows); or its one page as PDF.
void Run::Squares() {
    if (FormatInfo(FOptions.Format).OneReport) {
        std::optional<BirthDate> only;
        ForEachBirthDate(
            [&](const BirthDate& date, const JsonSource&) {
                if (FAccepted != 0) {
                    FTooManyForDocument = true;
                    return;
                }
                only = date;
                ++FAccepted;
            },
            [] {}, [&] { return FOut.Failed(); },
            [](const JsonSource&, std::string_view) { return false; });
        // Written at the end, once it is sure to be the only square.
        if (only && !FTooManyForDocument && !FReadFailed) {
            FOut.Write(FEnv.Pdf->SquarePdf(*only, FOptions.Classical));
        }
        return;
    }
    const auto square = FOptions.Classical ? ClassicalSquareText : SquareText;
    const bool json = FormatInfo(FOptions.Format).ObjectPerDate;
    BlockWriter blocks(FOut, OutputBlocks, OutputBlockCapacity);
    DatesIntoBlocks(
        blocks, json ? "" : "\f\n", [](const BirthDate&) { return true; },
        [&](std::string& text, const BirthDate& date, const JsonSource& source) {
            if (json) {
                AppendSquareJson(text, date, FOptions.Classical, &source);
            } else {
                text += square(date, "\n");
            }
        });
}

// Help or version on standard output.
int PrintText(std::string_view text, const CliEnvironment& env) {
    Output out(env.Out);
    out.Write(text);
    out.Flush();
    if (out.Failed()) {
        PutMessage(env.Err, "ошибка записи: " + ErrorText(out.Errno()));
        return ExitWriteFailed;
    }
    return ExitOk;
}

// The exit status of a run that ends without its output put in place (a read error, a
// document that cannot be written), after the message it still owes; nothing otherwise.
std::optional<int> UnfinishedStatus(const Run& run, const CliOptions& options,
                                    const CliEnvironment& env) {
    if (run.ReadFailed()) {
        return ExitWriteFailed; // the file is cancelled with it
    }
    if (run.TooManyForDocument()) {
        PutMessage(env.Err, OneDateOnly(options) + ", а дат больше одной; ничего не записано");
        return ExitBadInput;
    }
    const bool document = FormatInfo(options.Format).OneReport && !options.Numbers;
    if (document && run.Accepted() == 0) {
        // An empty .rtf or .pdf is no document: nothing is written, as for a date that is
        // rejected.
        if (!run.Rejected()) {
            PutMessage(env.Err, "на входе нет ни одной даты; документ " +
                                    DocumentName(options.Format) + " не записан");
        }
        return ExitBadInput;
    }
    return std::nullopt;
}

int FileFailed(const CliOptions& options, const platform::FileSave& file,
               const CliEnvironment& env) {
    PutMessage(env.Err, "не удалось записать файл " + ShownPath(*options.OutputPath) + ": " +
                            file.Error().toStdString());
    return ExitWriteFailed;
}

// The output of a run that went through: the file put in place (or, when every date was
// rejected, none left behind), standard output flushed.
int PutInPlace(const Run& run, platform::FileSave* file, Output& out, const CliOptions& options,
               const CliEnvironment& env) {
    if (file != nullptr) {
        if (run.Accepted() == 0 && run.Rejected()) {
            file->Cancel();
        } else if (!file->Commit()) {
            return FileFailed(options, *file, env);
        } else {
            for (const QString& notice : file->Notice().split('\n', Qt::SkipEmptyParts)) {
                PutMessage(env.Err, notice.toStdString());
            }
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

// The dates of the command line into standard output or the file of -o.
int WriteDates(const CliOptions& options, const CliEnvironment& env) {
    std::unique_ptr<platform::FileSave> file;
    if (options.OutputPath) {
        file = std::make_unique<platform::FileSave>(*options.OutputPath);
        file->SetClosedAtStart(env.ClosedAtStart);
        if (!file->Open()) {
            return FileFailed(options, *file, env);
        }
    }
    Output out = file ? Output(file.get()) : Output(env.Out);

    // The one format that Qt's layout makes.
    if (LaidOutByQt(options.Format)) {
        std::string error = "PDF этой программой не пишется";
        if (env.Pdf == nullptr || !env.Pdf->Start(error)) {
            PutMessage(env.Err, error);
            return ExitWriteFailed;
        }
    }

    Run run(options, env, out);
    if (options.Numbers) {
        run.Numbers();
    } else if (options.Square) {
        run.Squares();
    } else {
        run.Reports();
    }
    if (const std::optional<int> status = UnfinishedStatus(run, options, env)) {
        return *status;
    }
    return PutInPlace(run, file.get(), out, options, env);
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
        return PrintText(options.Help ? HelpText() : std::string(VersionText), env);
    }
    return WriteDates(options, env);
}

} // namespace vorselin::cli
