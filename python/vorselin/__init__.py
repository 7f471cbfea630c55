# SPDX-License-Identifier: GPL-3.0-or-later
"""Vorselin's numerology report, square and numbers, exactly as vorselin-report prints them.

A birth date is a typed text, read as the program's dialog reads it (``"29.12.1975"``,
``"1-2-1990"``), or a ``datetime.date``. A date that cannot be taken raises ``DateError``, a
``ValueError`` whose text is the command line's message.
"""

from typing import Literal, TypedDict

from vorselin._vorselin import DateError, __version__, numbers, report, report_parts, square

__all__ = [
    "ClassicalNumbers", "DateError", "Numbers", "ReportLine", "ReportPart", "numbers", "report",
    "report_parts", "square", "__version__",
]

# The columns of vorselin-report --numbers, under the CSV's names (the functional form: the
# names are the CSV's, not Python's).
Numbers = TypedDict("Numbers", {
    "Date": str, "FirstNumber": int, "SecondNumber": int, "DifferenceNumber": int,
    "ThirdNumber": int, "ThirdNegative": int, "FourthNumber": int,
    "DigitCounts1": int, "DigitCounts2": int, "DigitCounts3": int, "DigitCounts4": int,
    "DigitCounts5": int, "DigitCounts6": int, "DigitCounts7": int, "DigitCounts8": int,
    "DigitCounts9": int, "LivesNumber": int, "LineSums0": int, "LineSums1": int,
    "LineSums2": int, "LineSums3": int, "LineSums4": int, "LineSums5": int,
})

# The columns of vorselin-report --classical --numbers.
ClassicalNumbers = TypedDict("ClassicalNumbers", {
    "Date": str, "FirstNumber": int, "SecondNumber": int, "ThirdNumber": int,
    "FourthNumber": int, "DigitCounts1": int, "DigitCounts2": int, "DigitCounts3": int,
    "DigitCounts4": int, "DigitCounts5": int, "DigitCounts6": int, "DigitCounts7": int,
    "DigitCounts8": int, "DigitCounts9": int, "Row147": int, "Row258": int, "Row369": int,
    "Column123": int, "Column456": int, "Column789": int, "Diagonal159": int,
    "Diagonal357": int,
})


class ReportLine(TypedDict):
    """A line of a report's part as printed: a bar ends in stars green stars (0 for the rest)."""
    text: str
    kind: Literal["line", "heading", "bar"]
    stars: int


class ReportPart(TypedDict):
    """A part of report_parts(): its section and name, the numbers that chose its text by name
    (as the C++ library's StructuredReport and the JSON lines' "parts" name them), its lines."""
    section: str
    part: str
    values: dict[str, int]
    lines: list[ReportLine]
