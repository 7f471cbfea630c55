# SPDX-License-Identifier: GPL-3.0-or-later
# Types of the compiled module: each answer is the text vorselin-report prints.
import datetime
from typing import Callable, Literal, overload

from vorselin import ClassicalNumbers, Numbers, ReportPart

__version__: str

class DateError(ValueError):
    """A birth date that cannot be taken; its text is vorselin-report's message."""

def report(
    birth: str | datetime.date,
    today: datetime.date | None = None,
    *,
    write_date: Callable[[datetime.date], str] | None = None,
    locale: str | None = None,
) -> str:
    """vorselin-report --today TODAY -- BIRTH; DateError for no date.

    The plans' dates as vorselin-report writes them: in the short date of the locale that
    LC_ALL, LC_TIME or LANG names, or of locale ("ru_RU.UTF-8": 15.03.2024), or as
    write_date writes each."""

def report_parts(
    birth: str | datetime.date,
    today: datetime.date | None = None,
    *,
    write_date: Callable[[datetime.date], str] | None = None,
    locale: str | None = None,
) -> list[ReportPart]:
    """report()'s report as its parts, in order; their lines' texts, each with a line feed,
    joined are report()'s text. DateError for no date."""

def square(birth: str | datetime.date, classical: bool = False) -> str:
    """vorselin-report [--classical] --square -- BIRTH; DateError for no date."""

@overload
def numbers(birth: str | datetime.date, classical: Literal[False] = False) -> Numbers: ...
@overload
def numbers(birth: str | datetime.date, classical: Literal[True]) -> ClassicalNumbers: ...
@overload
def numbers(birth: str | datetime.date, classical: bool) -> Numbers | ClassicalNumbers: ...
