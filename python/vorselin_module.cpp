// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// import vorselin: the C++ library's report, square and numbers as Python functions. Each
// answer is the text vorselin-report prints; a text that is no date raises ValueError with the
// command line's message.
#include <vorselin/vorselin.h>

#include "report/BirthDate.h"
#include "report/DateParse.h"
#include "report/Report.h"
#include "report/ReportParts.h"

#include <pybind11/pybind11.h>

#include <datetime.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace py = pybind11;

namespace {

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
    // The report of birth on today as a new str reference.
    py::str Report(const vorselin::BirthDate& birth, vorselin::CalendarDate today) {
        FParts.Days(today, 0, vorselin::RussianDate);
        const std::span<const vorselin::ReportParts::Part> parts = FParts.Report(birth);
        if (FParts.Generation() != FGeneration) {
            FStrs.clear();
            FGeneration = FParts.Generation();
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
                str = py::str(std::string(FParts.Text(part.Number)));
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

  private:
    vorselin::ReportParts FParts;
    uint32_t FGeneration = 0;
    std::vector<py::object> FStrs; // by part number
    std::vector<PyObject*> FJoined;
};

template <class T> T Accepted(std::optional<T> answer, std::string_view text) {
    if (!answer) {
        throw py::value_error(vorselin::RejectedDateMessage(text));
    }
    return std::move(*answer);
}

// The CSV's header and line as a dict: the date as its text, every other column a number.
py::dict NumbersDict(std::string_view csv) {
    const size_t headerEnd = csv.find('\n');
    std::string_view names = csv.substr(0, headerEnd);
    std::string_view values = csv.substr(headerEnd + 1);
    values.remove_suffix(1); // the line feed
    py::dict row;
    bool first = true;
    while (!names.empty()) {
        const size_t n = names.find(',');
        const size_t v = values.find(',');
        const std::string name(names.substr(0, n));
        const std::string value(values.substr(0, v));
        if (first) {
            row[py::str(name)] = py::str(value);
        } else {
            row[py::str(name)] = py::int_(std::stol(value));
        }
        first = false;
        names = n == std::string_view::npos ? std::string_view() : names.substr(n + 1);
        values = v == std::string_view::npos ? std::string_view() : values.substr(v + 1);
    }
    return row;
}

} // namespace

PYBIND11_MODULE(vorselin, m) {
    PyDateTime_IMPORT;
    if (PyDateTimeAPI == nullptr) {
        throw py::error_already_set();
    }
    m.doc() = "Vorselin's numerology report, square and numbers, exactly as vorselin-report "
              "prints them.";
    m.attr("__version__") = std::string(vorselin::Version());

    m.def(
        "report",
        [](std::string_view text, const py::object& today) {
            // Under the interpreter's lock: one set of parts does for all threads.
            static ReportStrs* const parts = new ReportStrs; // kept to the end of the process
            const vorselin::BirthDate birth = Accepted(vorselin::ReadTypedDate(text), text);
            return parts->Report(birth, TodayOf(today));
        },
        py::arg("text"), py::arg("today") = py::none(),
        "The report of a typed date of birth with the plans from today (a datetime.date; "
        "None: the local date), as `vorselin-report --today TODAY -- TEXT` prints it under "
        "LANG=ru_RU.UTF-8. Raises ValueError for a text that is no date.");
    m.def(
        "square",
        [](std::string_view text, bool classical) {
            return Accepted(vorselin::Square(text, classical), text);
        },
        py::arg("text"), py::arg("classical") = false,
        "The numbers with their arithmetic and the square, as `vorselin-report --square -- "
        "TEXT` prints them (classical: `--classical --square`). Raises ValueError for a text "
        "that is no date.");
    m.def(
        "numbers",
        [](std::string_view text, bool classical) {
            return NumbersDict(Accepted(vorselin::NumbersCsv(text, classical), text));
        },
        py::arg("text"), py::arg("classical") = false,
        "The numbers of `vorselin-report --numbers -- TEXT` (classical: `--classical "
        "--numbers`) as a dict under the CSV's column names: Date as DD.MM.YYYY, the others "
        "int. Raises ValueError for a text that is no date.");
}
