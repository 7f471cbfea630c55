# SPDX-License-Identifier: GPL-3.0-or-later
# Types of the module vorselin: each answer is the text vorselin-report prints.
import datetime

__version__: str

def report(text: str, today: datetime.date | None = None) -> str:
    """vorselin-report --today TODAY -- TEXT under LANG=ru_RU.UTF-8; ValueError for no date."""

def square(text: str, classical: bool = False) -> str:
    """vorselin-report [--classical] --square -- TEXT; ValueError for no date."""

def numbers(text: str, classical: bool = False) -> dict[str, str | int]:
    """vorselin-report [--classical] --numbers -- TEXT as a dict under the CSV's column names."""
