// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
//
// import vorselin: the C++ library's report, square and numbers as Python functions. Each
// answer is the text vorselin-report prints; a text that is no date raises ValueError with the
// command line's message.
#include <vorselin/vorselin.h>

#include "report/BirthDate.h"
#include "report/DateParse.h"
#include "report/DayPlansSection.h"
#include "report/PlainReportWriter.h"
#include "report/Report.h"

#include <pybind11/pybind11.h>

#include <datetime.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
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

// Turning UTF-8 into a Python str costs more than making the report, and most of a report is
// text that other reports have too: the core's plan knows each part by the values that decide
// its text. So each part's str is made once and kept, and a report is its parts' strs joined:
// the bytes of vorselin::Report, as the tests check, at a fraction of the cost.
class ReportParts {
  public:
    // The report of birth on today as a new str reference.
    py::str Report(const vorselin::BirthDate& birth, vorselin::CalendarDate today) {
        if (!FDays || FDays->Today() != today) {
            FDays = std::make_unique<vorselin::PlanDays>(today, vorselin::RussianDate);
            FParts.clear(); // the parts with today's dates in them are others now
        }
        if (FParts.size() > MostParts) {
            FParts.clear();
        }
        const vorselin::ReportChoices choices = vorselin::ChooseReport(birth, today);
        const vorselin::ReportInputs inputs{birth, *FDays, choices};
        const std::span<const vorselin::ReportPlanEntry> plan = vorselin::ReportPlan();
        FJoined.clear();
        Py_ssize_t length = 0;
        Py_UCS4 widest = 0x7F;
        // The parts stand end to end: the part that goes on top comes first.
        for (const bool top : {true, false}) {
            for (size_t i = 0; i < plan.size(); ++i) {
                const vorselin::ReportPlanEntry& entry = plan[i];
                if (entry.AtTop != top) {
                    continue;
                }
                const std::span<const std::byte> key = entry.Key(choices);
                FKey.assign(1, static_cast<char>(i));
                FKey.append(reinterpret_cast<const char*>(key.data()), key.size());
                auto found = FParts.find(FKey);
                if (found == FParts.end()) {
                    FWriter.Clear();
                    entry.Write(FWriter, inputs);
                    FText.clear();
                    FWriter.AppendPlainText(FText, "\n");
                    found = FParts.emplace(FKey, py::str(FText)).first;
                }
                PyObject* part = found->second.ptr();
                length += PyUnicode_GET_LENGTH(part);
                widest = std::max(widest, PyUnicode_MAX_CHAR_VALUE(part));
                FJoined.push_back(part);
            }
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
    // Parts kept before they are all forgotten: random dates of all years make about ten
    // thousand a day; the bound keeps a long run's memory in tens of megabytes.
    static constexpr size_t MostParts = 1u << 16;
    std::unique_ptr<vorselin::PlanDays> FDays;
    std::unordered_map<std::string, py::str> FParts;
    vorselin::PlainReportWriter FWriter;
    std::string FKey;
    std::string FText;
    std::vector<PyObject*> FJoined;
};

template <class T> T Accepted(std::optional<T> answer, std::string_view text) {
    if (!answer) {
        throw py::value_error(vorselin::v1::RejectedDateMessage(text));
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
            static ReportParts* const parts = new ReportParts; // kept to the end of the process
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
