# SPDX-License-Identifier: GPL-3.0-or-later
"""The Python module against vorselin-report (VORSELIN_REPORT names it): the same bytes on
dates chosen afresh each run, the command line's message for a text that is no date."""

import datetime
import json
import os
import random
import re
import subprocess

import pytest

import vorselin

REPORT = os.environ["VORSELIN_REPORT"]
# The plans' dates as the Russian locale writes them, here and for the command line.
for name in ("LC_ALL", "LC_TIME"):
    os.environ.pop(name, None)
os.environ["LANG"] = "ru_RU.UTF-8"
RUSSIAN = dict(os.environ)
SEED = int.from_bytes(os.urandom(4), "little")


def typed_dates(count):
    rng = random.Random(SEED)
    dates = []
    for _ in range(count):
        day, month, year = rng.randint(1, 31), rng.randint(1, 12), rng.randint(1890, 9999)
        if rng.random() < 0.2:
            dates.append(f" {day}{rng.choice('.,-/:;')}{month} / {year}")
        else:
            dates.append(f"{day:02}.{month:02}.{year}")
    return dates


def command_line(*args, dates):
    done = subprocess.run([REPORT, *args, "-"], input="\n".join(dates).encode(),
                          capture_output=True, env=RUSSIAN, check=True)
    return done.stdout.decode()


@pytest.fixture(scope="module")
def dates():
    return typed_dates(200)


def test_report_is_the_command_lines(dates):
    today = datetime.date(2024, 3, 15) + datetime.timedelta(days=random.Random(SEED).randint(-9000, 9000))
    expected = command_line("--today", today.isoformat(), dates=dates).split("\f\n")
    got = [vorselin.report(text, today) for text in dates]
    assert got == expected, f"seed {SEED}, today {today}"


def test_reports_on_alternating_todays_keep_each_todays_plans(dates):
    todays = [datetime.date(2024, 3, 15), datetime.date(2031, 7, 2)]
    expected = {t: command_line("--today", t.isoformat(), dates=dates).split("\f\n") for t in todays}
    for i, text in enumerate(dates):
        for today in todays[i % 2:] + todays[:i % 2]:
            assert vorselin.report(text, today) == expected[today][i], f"seed {SEED}, {text!r} on {today}"


def test_report_without_today_plans_from_the_local_date():
    assert vorselin.report("29.12.1975") == vorselin.report("29.12.1975", datetime.date.today())
    assert vorselin.report("29.12.1975", today=None) == vorselin.report("29.12.1975")


def test_report_parts_are_the_json_lines_parts(dates):
    today = datetime.date(2024, 3, 15)
    objects = [json.loads(line) for line in
               command_line("--format", "json", "--today", today.isoformat(), dates=dates).splitlines()]
    for text, expected in zip(dates, objects, strict=True):
        parts = vorselin.report_parts(text, today)
        assert [{k: p[k] for k in ("section", "part", "values")} for p in parts] == expected["parts"]
        lines = [{"kind": line["kind"], "text": line["text"],
                  **({"stars": line["stars"]} if line["kind"] == "bar" else {}),
                  "section": p["section"], "part": p["part"]}
                 for p in parts for line in p["lines"]]
        assert lines == expected["lines"], f"seed {SEED}, {text!r}"
        assert all(line["stars"] == 0 for p in parts for line in p["lines"] if line["kind"] != "bar")


@pytest.mark.parametrize("options", [{}, {"locale": "de_DE.UTF-8"}, {"locale": "C"},
                                     {"write_date": datetime.date.isoformat}])
def test_report_parts_joined_are_the_report(dates, options):
    for i, text in enumerate(dates[:40]):
        # Alternating todays, as the kept plans must follow.
        today = datetime.date(2024, 3, 15) + datetime.timedelta(days=977 * (i % 2))
        parts = vorselin.report_parts(text, today, **options)
        joined = "".join(line["text"] + "\n" for part in parts for line in part["lines"])
        assert joined == vorselin.report(text, today, **options), f"seed {SEED}, {text!r}"


@pytest.mark.parametrize("classical", [False, True])
def test_square_is_the_command_lines(dates, classical):
    flags = ["--classical"] if classical else []
    expected = command_line(*flags, "--square", dates=dates).split("\f\n")
    assert [vorselin.square(text, classical=classical) for text in dates] == expected, f"seed {SEED}"


@pytest.mark.parametrize("classical", [False, True])
def test_numbers_are_the_csv_columns(dates, classical):
    flags = ["--classical"] if classical else []
    header, *lines = command_line(*flags, "--numbers", dates=dates).splitlines()
    names = header.split(",")
    for text, line in zip(dates, lines, strict=True):
        values = line.split(",")
        expected = {names[0]: values[0], **{n: int(v) for n, v in zip(names[1:], values[1:])}}
        got = vorselin.numbers(text, classical=classical)
        assert got == expected, f"seed {SEED}, {text!r}"
        assert list(got) == names
        assert all(type(v) is int for v in list(got.values())[1:])


@pytest.mark.parametrize("text", ["", "32.01.1990", "01.01.1889", "1.13.2000", "x" * 100, "дата"])
@pytest.mark.parametrize("call", [vorselin.report, vorselin.report_parts, vorselin.square, vorselin.numbers])
def test_a_text_that_is_no_date_raises_the_command_lines_message(text, call):
    done = subprocess.run([REPORT, "--square", "--", text], capture_output=True, env=RUSSIAN)
    assert done.returncode == 2
    message = done.stderr.decode().strip().removeprefix("vorselin-report: ")
    with pytest.raises(vorselin.DateError) as raised:
        call(text)
    assert str(raised.value) == message
    assert isinstance(raised.value, ValueError)


@pytest.mark.parametrize("call", [
    lambda birth: vorselin.report(birth, datetime.date(2024, 3, 15)),
    lambda birth: vorselin.report_parts(birth, datetime.date(2024, 3, 15)),
    vorselin.square, vorselin.numbers,
    lambda birth: vorselin.numbers(birth, classical=True),
])
def test_a_birth_date_object_is_its_typed_text(call):
    for birth in [datetime.date(1975, 12, 29), datetime.date(1890, 1, 1), datetime.date(9999, 12, 31),
                  datetime.datetime(2000, 2, 29, 23, 59)]:
        assert call(birth) == call(f"{birth.day:02}.{birth.month:02}.{birth.year}")
    # Years the typed text does not take either.
    for birth in [datetime.date(1889, 12, 31), datetime.date(1, 1, 1)]:
        with pytest.raises(vorselin.DateError, match=f"«{birth.day:02}.{birth.month:02}.{birth.year:04}»"):
            call(birth)
    with pytest.raises(TypeError):
        call(19751229)


def test_write_date_writes_the_plans_dates(dates):
    today = datetime.date(2024, 3, 15)
    plans = {today + datetime.timedelta(days=n) for n in range(31)}

    def as_iso(match):
        date = datetime.date(int(match[3]), int(match[2]), int(match[1]))
        return date.isoformat() if date in plans else match[0]
    russian = command_line("--today", today.isoformat(), dates=dates[:20]).split("\f\n")
    # Alternating writers: each report has its own plans' dates.
    for text, expected in zip(dates[:20], russian):
        iso = re.sub(r"\b(\d\d)\.(\d\d)\.(\d{4})\b", as_iso, expected)
        assert vorselin.report(text, today, write_date=datetime.date.isoformat) == iso
        assert vorselin.report(text, today) == expected
    written = []
    vorselin.report("29.12.1975", today, write_date=lambda d: written.append(d) or "")
    assert set(written) == plans


@pytest.mark.parametrize("lang", ["de_DE.UTF-8", "C", "en_US.UTF-8", "sv_SE", "xx_YY.UTF-8", "ar_EG.UTF-8"])
def test_the_plans_dates_follow_the_locale_as_the_command_lines(lang, dates, monkeypatch):
    today = datetime.date(2024, 3, 5)
    expected = subprocess.run([REPORT, "--today", today.isoformat(), "-"], input="\n".join(dates[:5]).encode(),
                              capture_output=True, env={**RUSSIAN, "LANG": lang}, check=True).stdout.decode()
    expected = expected.split("\f\n")
    assert [vorselin.report(text, today, locale=lang) for text in dates[:5]] == expected
    # The environment's, read on each call.
    monkeypatch.setenv("LANG", lang)
    assert [vorselin.report(text, today) for text in dates[:5]] == expected
    monkeypatch.setenv("LC_TIME", "ru_RU.UTF-8")
    assert vorselin.report(dates[0], today) == vorselin.report(dates[0], today, locale="ru_RU")


def test_a_write_date_that_fails_leaves_the_next_report_whole():
    today = datetime.date(2024, 3, 15)
    def failing(date):
        raise RuntimeError("no")
    with pytest.raises(RuntimeError, match="no"):
        vorselin.report("29.12.1975", today, write_date=failing)
    with pytest.raises(TypeError):
        vorselin.report("29.12.1975", today, write_date=lambda d: 5)
    assert vorselin.report("29.12.1975", today) == command_line("--today", "2024-03-15", dates=["29.12.1975"])


def test_today_must_be_a_date():
    with pytest.raises(TypeError):
        vorselin.report("29.12.1975", "2024-03-15")
    # A datetime is a date: its day counts.
    moment = datetime.datetime(2024, 3, 15, 23, 59)
    assert vorselin.report("29.12.1975", moment) == vorselin.report("29.12.1975", moment.date())


def test_version_is_the_command_lines():
    done = subprocess.run([REPORT, "--version"], capture_output=True, check=True)
    assert done.stdout.decode().splitlines()[0].endswith(" " + vorselin.__version__)


def test_the_stub_names_what_the_module_has():
    import ast
    from vorselin import _vorselin
    stub = os.path.join(os.path.dirname(__file__), "..", "..", "python", "vorselin", "_vorselin.pyi")
    with open(stub, encoding="utf-8") as f:
        tree = ast.parse(f.read())
    named = {n.name for n in tree.body if isinstance(n, (ast.FunctionDef, ast.ClassDef))}
    named |= {n.target.id for n in tree.body if isinstance(n, ast.AnnAssign)}
    public = {n for n in dir(_vorselin) if not n.startswith("_")} | {"__version__"}
    assert named == public
    assert set(vorselin.__all__) == public | {"Numbers", "ClassicalNumbers", "ReportLine", "ReportPart"}
    assert vorselin.DateError.__module__ == "vorselin"


@pytest.mark.parametrize("classical", [False, True])
def test_numbers_keys_are_the_typed_dicts(classical):
    typed = vorselin.ClassicalNumbers if classical else vorselin.Numbers
    got = vorselin.numbers("29.12.1975", classical=classical)
    assert list(got) == list(typed.__annotations__)
    assert all(type(v) is typed.__annotations__[k] for k, v in got.items())
