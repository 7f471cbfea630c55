// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// vorselin._vorselin, what the package vorselin gives: the C++ library's report, square and
// numbers as Python functions. Each answer is the text vorselin-report prints; a birth date that
// cannot be taken raises DateError (a ValueError) with the command line's message.
#include <vorselin/vorselin.h>

#include "vorselin/LocaleDates.h"

#include "report/BirthDate.h"
#include "report/DateParse.h"
#include "report/DateText.h"
#include "report/JsonLines.h"
#include "report/NumbersCsv.h"
#include "report/Report.h"
#include "report/ReportParts.h"

#include <pybind11/pybind11.h>

#include <datetime.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace py = pybind11;

namespace {

// A birth date that cannot be taken: DateError in Python.
struct RejectedDate : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A birth date given as a datetime.date, as the text DD.MM.YYYY that the parser takes; any
// other object as the str it must be.
std::string BirthText(const py::handle& birth) {
    if (PyDate_Check(birth.ptr())) {
        return vorselin::DateRecord({static_cast<uint16_t>(PyDateTime_GET_DAY(birth.ptr())),
                                     static_cast<uint16_t>(PyDateTime_GET_MONTH(birth.ptr())),
                                     static_cast<uint16_t>(PyDateTime_GET_YEAR(birth.ptr()))});
    }
    if (!PyUnicode_Check(birth.ptr())) {
        throw py::type_error("birth must be a str or a datetime.date");
    }
    return birth.cast<std::string>();
}

// None is the local date, as vorselin-report takes it without --today.
std::chrono::year_month_day TodayOf(const py::object& today) {
    py::object date = today;
    if (date.is_none()) {
        date = py::reinterpret_steal<py::object>(PyObject_CallMethod(
            reinterpret_cast<PyObject*>(PyDateTimeAPI->DateType), "today", nullptr));
        if (!date) {
            throw py::error_already_set();
        }
    } else if (!PyDate_Check(date.ptr())) {
        throw py::type_error("today must be a datetime.date or None");
    }
    return std::chrono::year_month_day{
        std::chrono::year{PyDateTime_GET_YEAR(date.ptr())},
        std::chrono::month{static_cast<unsigned>(PyDateTime_GET_MONTH(date.ptr()))},
        std::chrono::day{static_cast<unsigned>(PyDateTime_GET_DAY(date.ptr()))}};
}

// Each part's str is made once and kept (see ReportParts), and a report is its parts' strs
// joined: the bytes of vorselin::Report, as the tests check, at a fraction of the cost.
class ReportStrs {
  public:
    // The report of birth on today as a new str reference, the plans' dates written by
    // writeDate, else in the short date of locale (a name as LANG gives one; None or "": the
    // environment's, read on each call, as vorselin-report writes them).
    py::str Report(const vorselin::BirthDate& birth, vorselin::CalendarDate today,
                   const py::object& writeDate, const py::object& locale) {
        Days(today, writeDate, locale);
        const std::span<const vorselin::ReportParts::Part> parts = FParts->Report(birth);
        if (FParts->Generation() != FGeneration) {
            FStrs.clear();
            FGeneration = FParts->Generation();
        }
        Py_ssize_t length = 0;
        Py_UCS4 widest = 0x7F;
        FJoined.clear();
        for (const vorselin::ReportParts::Part& part : parts) {
            if (part.Number >= FStrs.size()) {
                FStrs.resize(part.Number + 1);
            }
            py::object& str = FStrs[part.Number];
            if (!str) {
                str = py::str(std::string(FParts->Text(part.Number)));
            }
            length += PyUnicode_GET_LENGTH(str.ptr());
            widest = std::max(widest, PyUnicode_MAX_CHAR_VALUE(str.ptr()));
            FJoined.push_back(str.ptr());
        }
        PyObject* text = PyUnicode_New(length, widest);
        if (text == nullptr) {
            throw py::error_already_set();
        }
        Py_ssize_t at = 0;
        for (PyObject* part : FJoined) {
            PyUnicode_CopyCharacters(text, at, part, 0, PyUnicode_GET_LENGTH(part));
            at += PyUnicode_GET_LENGTH(part);
        }
        return py::reinterpret_steal<py::str>(text);
    }

    // The plans of today with the dates written as Report writes them, kept with the parts.
    const vorselin::PlanDays& Days(vorselin::CalendarDate today, const py::object& writeDate,
                                   const py::object& locale) {
        if (writeDate.is_none()) {
            const std::string name = locale.is_none() ? std::string() : locale.cast<std::string>();
            const std::string_view pattern = vorselin::library::ShortDatePattern(
                name.empty() ? vorselin::library::EnvironmentLocale() : name);
            return FParts->Days(today, PatternWriting(pattern),
                                [pattern](vorselin::CalendarDate date) {
                                    return vorselin::library::ShortDate(pattern, date);
                                });
        }
        // A writer that raises leaves the last plans as they were.
        return FParts->Days(today, Writing(writeDate), DateWriter(writeDate));
    }

  private:
    static vorselin::DateFormatter DateWriter(const py::object& writeDate) {
        return [writeDate](vorselin::CalendarDate date) {
            const auto object = py::reinterpret_steal<py::object>(
                PyDate_FromDate(static_cast<int>(date.year()),
                                static_cast<int>(static_cast<unsigned>(date.month())),
                                static_cast<int>(static_cast<unsigned>(date.day()))));
            if (!object) {
                throw py::error_already_set();
            }
            const py::object text = writeDate(object);
            if (!PyUnicode_Check(text.ptr())) {
                throw py::type_error("write_date must give a str");
            }
            return text.cast<std::string>();
        };
    }

    // The number the parts know a locale's way of writing dates by: its pattern's place among
    // those seen (the table's patterns are static: one address each), above the writers'.
    uint32_t PatternWriting(std::string_view pattern) {
        const auto found = std::find(FPatterns.begin(), FPatterns.end(), pattern.data());
        if (found == FPatterns.end()) {
            FPatterns.push_back(pattern.data());
            return PatternWritings + static_cast<uint32_t>(FPatterns.size() - 1);
        }
        return PatternWritings + static_cast<uint32_t>(found - FPatterns.begin());
    }

    // The number the parts know a caller's writer by: its place among those seen, each kept so
    // that no other object takes its identity. A caller that makes a writer a call would keep
    // them all: past a few, the parts start afresh.
    uint32_t Writing(const py::object& writeDate) {
        for (size_t i = 0; i < FWriters.size(); ++i) {
            if (FWriters[i].is(writeDate)) {
                return static_cast<uint32_t>(i + 1);
            }
        }
        if (FWriters.size() == MostWriters) {
            FWriters.clear();
            FParts = std::make_unique<vorselin::ReportParts>();
            FStrs.clear();
            FGeneration = FParts->Generation();
        }
        FWriters.push_back(writeDate);
        return static_cast<uint32_t>(FWriters.size());
    }

    static constexpr size_t MostWriters = 16;
    static constexpr uint32_t PatternWritings = 1u << 31;
    std::vector<const char*> FPatterns;
    std::unique_ptr<vorselin::ReportParts> FParts = std::make_unique<vorselin::ReportParts>();
    std::vector<py::object> FWriters;
    uint32_t FGeneration = 0;
    std::vector<py::object> FStrs; // by part number
    std::vector<PyObject*> FJoined;
};

template <class T> T Accepted(std::optional<T> answer, std::string_view text) {
    if (!answer) {
        throw RejectedDate(vorselin::v1::RejectedDateMessage(text));
    }
    return std::move(*answer);
}

// The numbers as a dict under the CSV's column names: the date as its text, every other
// column a number.
py::dict NumbersDict(const vorselin::NumbersRecord& record) {
    py::dict row;
    row["Date"] = py::str(vorselin::DateRecord(record.Date));
    for (size_t i = 0; i < record.Names.size(); ++i) {
        row[py::str(std::string(record.Names[i]))] = py::int_(record.Values[i]);
    }
    return row;
}

// A report's parts as the C++ API's StructuredReport and the JSON lines' "parts" name them:
// each a dict of section, part, values (the numbers that chose its text) and lines (text,
// kind, stars); the lines' texts, each with a line feed, joined are the report's text.
py::list PartsList(const vorselin::ReportModel& model) {
    const py::str sectionKey("section"), partKey("part"), valuesKey("values"), linesKey("lines");
    const py::str textKey("text"), kindKey("kind"), starsKey("stars");
    py::list parts;
    for (const vorselin::ReportModel::Part& made : model.Parts) {
        py::dict values;
        for (size_t i = 0; i < made.Values.size(); ++i) {
            values[py::str(std::string(made.Row->ValueNames[i]))] = py::int_(made.Values[i]);
        }
        py::list lines;
        vorselin::ForEachPrintedLine(
            model, made, [&](vorselin::LineKind kind, std::string_view text, int32_t stars) {
                py::dict line;
                line[textKey] = py::str(text.data(), text.size());
                line[kindKey] = py::str(std::string(vorselin::JsonLineKind(kind)));
                line[starsKey] = py::int_(stars);
                lines.append(std::move(line));
            });
        py::dict part;
        part[sectionKey] = py::str(std::string(vorselin::SectionName(made.Row->Section)));
        part[partKey] = py::str(std::string(made.Row->Name));
        part[valuesKey] = std::move(values);
        part[linesKey] = std::move(lines);
        parts.append(std::move(part));
    }
    return parts;
}

} // namespace

PYBIND11_MODULE(_vorselin, m) {
    PyDateTime_IMPORT;
    if (PyDateTimeAPI == nullptr) {
        throw py::error_already_set();
    }
    m.doc() = "Vorselin's numerology report, square and numbers, exactly as vorselin-report "
              "prints them.";
    m.attr("__version__") = std::string(vorselin::Version());
    py::exception<RejectedDate>& dateError =
        py::register_exception<RejectedDate>(m, "DateError", PyExc_ValueError);
    dateError.attr("__module__") = "vorselin";
    dateError.doc() = "A birth date that cannot be taken: its text is vorselin-report's message.";

    // Under the interpreter's lock: one set of parts does for all threads.
    static ReportStrs* const kept = new ReportStrs; // kept to the end of the process
    m.def(
        "report",
        [](const py::handle& birth, const py::object& today, const py::object& writeDate,
           const py::object& locale) {
            const std::string text = BirthText(birth);
            const vorselin::BirthDate date = Accepted(vorselin::ReadTypedDate(text), text);
            return kept->Report(date, TodayOf(today), writeDate, locale);
        },
        py::arg("birth"), py::arg("today") = py::none(), py::kw_only(),
        py::arg("write_date") = py::none(), py::arg("locale") = py::none(),
        "The report of a date of birth (a typed text or a datetime.date) with the plans from "
        "today (a datetime.date; None: the local date), as `vorselin-report --today TODAY -- "
        "BIRTH` prints it: the plans' dates in the short date of the locale that LC_ALL, "
        "LC_TIME or LANG names, or of locale (named as LANG names one, 'ru_RU.UTF-8'), or as "
        "write_date(date) -> str writes them. Raises DateError (a ValueError) for a date that "
        "cannot be taken.");
    m.def(
        "report_parts",
        [](const py::handle& birth, const py::object& today, const py::object& writeDate,
           const py::object& locale) {
            const std::string text = BirthText(birth);
            const vorselin::BirthDate date = Accepted(vorselin::ReadTypedDate(text), text);
            vorselin::ReportModel model;
            vorselin::MakeReportModel(model, date, kept->Days(TodayOf(today), writeDate, locale));
            return PartsList(model);
        },
        py::arg("birth"), py::arg("today") = py::none(), py::kw_only(),
        py::arg("write_date") = py::none(), py::arg("locale") = py::none(),
        "The report of report() as its parts, in order: dicts of section, part, values (the "
        "numbers that chose the part's text, by name) and lines (text, kind: 'line', 'heading' "
        "or 'bar', stars: a bar's green stars); each line's text with a line feed, joined, is "
        "report()'s text. Raises DateError for a date that cannot be taken.");
    m.def(
        "square",
        [](const py::handle& birth, bool classical) {
            const std::string text = BirthText(birth);
            return Accepted(vorselin::Square(text, classical), text);
        },
        py::arg("birth"), py::arg("classical") = false,
        "The numbers with their arithmetic and the square, as `vorselin-report --square -- "
        "BIRTH` prints them (classical: `--classical --square`). Raises DateError for a date "
        "that cannot be taken.");
    m.def(
        "numbers",
        [](const py::handle& birth, bool classical) {
            const std::string text = BirthText(birth);
            const vorselin::BirthDate date = Accepted(vorselin::ReadTypedDate(text), text);
            return NumbersDict(classical ? vorselin::ClassicalNumbersRecord(date)
                                         : vorselin::BookNumbersRecord(date));
        },
        py::arg("birth"), py::arg("classical") = false,
        "The numbers of `vorselin-report --numbers -- BIRTH` (classical: `--classical "
        "--numbers`) as a dict under the CSV's column names: Date as DD.MM.YYYY, the others "
        "int. Raises DateError for a date that cannot be taken.");
}
