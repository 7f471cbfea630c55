#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""make-schemas.py [--check]: writes the JSON Schemas of vorselin-report --format json beside
this file, each whole in itself (no reference leaves its file, each $id absolute), so that any
validator takes one alone. The columns and the members the objects share are written here once.
--check: exits 1 where a file is not what this script writes."""

import json
import os
import sys

BASE = "https://github.com/vorselin/vorselin/raw/main/docs/json/"
HERE = os.path.dirname(os.path.abspath(__file__))

INTEGER = {"type": "integer"}
COUNT = {"type": "integer", "minimum": 0}
DIGITS = [f"DigitCounts{d}" for d in range(1, 10)]

BOOK = {
    "FirstNumber": INTEGER, "SecondNumber": INTEGER, "DifferenceNumber": INTEGER,
    "ThirdNumber": INTEGER,
    "ThirdNegative": {"description": "1 when the third number was negative before its sign was dropped",
                      "enum": [0, 1]},
    "FourthNumber": INTEGER,
    **{name: INTEGER for name in DIGITS},
    "LivesNumber": INTEGER,
    **{f"LineSums{i}": INTEGER for i in range(6)},
}
CLASSICAL = {
    "FirstNumber": INTEGER, "SecondNumber": INTEGER,
    "ThirdNumber": {"description": "may be negative", "type": "integer"},
    "FourthNumber": INTEGER,
    **{name: COUNT for name in DIGITS},
    **{name: INTEGER for name in ["Row147", "Row258", "Row369", "Column123", "Column456",
                                  "Column789", "Diagonal159", "Diagonal357"]},
}

SOURCE = {
    "input": {"description": "The text the object came from, as given (bytes that are no UTF-8 as U+FFFD)",
              "type": "string"},
    "line": {"description": "Its line of standard input, from 1; absent for a command-line operand",
             "type": "integer", "minimum": 1},
}
DATE = {"description": "The date of birth as DD.MM.YYYY, the CSV's first column", "type": "string",
        "pattern": "^[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}$"}
NAME = {"type": "string", "pattern": "^[a-z][A-Za-z0-9]*$"}

LINE = {
    "type": "object",
    "properties": {
        "kind": {"enum": ["heading", "bar", "line"]},
        "text": {"description": "The line as printed, without its line feed", "type": "string"},
        "stars": {"description": "A bar's stars, which end its text", "type": "integer", "minimum": 0},
        "section": {**NAME, "description": "The section of the part the line belongs to (as its part's)"},
        "part": {**NAME, "description": "The part the line belongs to: the name of one of parts"},
    },
    "required": ["kind", "text", "section", "part"],
    "additionalProperties": False,
    "if": {"properties": {"kind": {"const": "bar"}}},
    "then": {"required": ["stars"]},
    "else": {"not": {"required": ["stars"]}},
}
PART = {
    "type": "object",
    "properties": {
        "section": {**NAME, "description": "topLine, title, character, harmony, nextLife or dayPlans"},
        "part": {**NAME, "description": "The part's name, one in a report (lives, lifeNumbers, dayPlans, ...)"},
        "values": {"description": "The numbers that chose the part's text, by name (lifeNumbers: goal, task, "
                                  "condition); the same values, the same text on the same today",
                   "type": "object", "additionalProperties": {"type": "integer"}},
    },
    "required": ["section", "part", "values"],
    "additionalProperties": False,
}


def columns_object(columns, description):
    return {"description": description, "type": "object", "properties": columns,
            "required": list(columns)}


def schema(name, title, description, properties, required, defs=None):
    out = {
        "$schema": "https://json-schema.org/draft/2020-12/schema",
        "$comment": "SPDX-License-Identifier: GPL-3.0-or-later. Written by make-schemas.py.",
        "$id": BASE + name,
        "title": title,
        "description": description,
        "type": "object",
        "properties": properties,
        "required": required,
        "additionalProperties": False,
    }
    if defs:
        out["$defs"] = defs
    return out


KEYS = ("Keys: the CSV's columns under the CSV's names (Date, FirstNumber, ...), every member "
        "the program adds in lower camel case (input, line, text, lines, parts, error).")


def with_columns(columns):
    return {**SOURCE, "Date": DATE, **columns}


def schemas():
    made = {}
    for prefix, flag, columns in (("", "", BOOK), ("classical-", "--classical ", CLASSICAL)):
        made[f"{prefix}numbers.schema.json"] = schema(
            f"{prefix}numbers.schema.json", f"A line of vorselin-report {flag}--numbers --format json",
            f"The columns of {flag}--numbers for one date, the numbers as numbers. {KEYS}",
            with_columns(columns), ["input", "Date", *columns])
        made[f"{prefix}square.schema.json"] = schema(
            f"{prefix}square.schema.json", f"A line of vorselin-report {flag}--square --format json",
            f"The columns of {flag}--numbers and the square as {flag}--square prints it. {KEYS}",
            {**with_columns(columns),
             "text": {"description": f"The square exactly as {flag}--square prints it for the date",
                      "type": "string"}},
            ["input", "Date", *columns, "text"])
    made["report.schema.json"] = schema(
        "report.schema.json", "A line of vorselin-report --format json: the report of a date",
        f"The report, its lines with the parts they belong to, the parts with the values that "
        f"chose them, and the columns of --numbers. {KEYS}",
        {**with_columns(BOOK),
         "text": {"description": "The report exactly as --format text prints it for the date, every "
                                 "line ended by a line feed", "type": "string"},
         "lines": {"description": "The report's lines; each one's text followed by a line feed, in "
                                  "order, gives text", "type": "array", "items": {"$ref": "#/$defs/line"}},
         "parts": {"description": "The report's parts in order; a part may have no lines (the next "
                                  "lives from 2000 on)", "type": "array", "items": {"$ref": "#/$defs/part"}}},
        ["input", "Date", "text", "lines", "parts", *BOOK],
        {"line": LINE, "part": PART})
    made["error.schema.json"] = schema(
        "error.schema.json", "A line of vorselin-report --format json --json-errors: a text that is no date",
        "In place of the object of a text that is no date, with --json-errors: what the message on "
        f"standard error would say. {KEYS}",
        {**SOURCE, "error": {"description": "The message, without the program's name and the line",
                             "type": "string"}},
        ["error"])
    made["columns.schema.json"] = {
        "$schema": "https://json-schema.org/draft/2020-12/schema",
        "$comment": "SPDX-License-Identifier: GPL-3.0-or-later. Written by make-schemas.py.",
        "$id": BASE + "columns.schema.json",
        "title": "The numbers of a date, under the names of vorselin-report --numbers' CSV columns",
        "$defs": {
            "date": DATE,
            "book": columns_object(BOOK, "The book's numbers (--numbers), every column but Date; a "
                                         "digit's count may be negative, as the square shows it (−7)"),
            "classical": columns_object(CLASSICAL, "The classical numbers (--classical --numbers), "
                                                   "every column but Date"),
        },
    }
    return {name: json.dumps(s, indent=2, ensure_ascii=False) + "\n" for name, s in made.items()}


def main():
    check = sys.argv[1:] == ["--check"]
    stale = []
    for name, text in schemas().items():
        path = os.path.join(HERE, name)
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(name)
            except FileNotFoundError:
                stale.append(name)
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    if stale:
        sys.exit(f"not as make-schemas.py writes them: {', '.join(stale)}")


if __name__ == "__main__":
    main()
