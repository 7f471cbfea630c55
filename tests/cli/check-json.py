#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""check-json.py REPORT_PROGRAM SCHEMA_DIR DATES_SCRIPT

vorselin-report --format json against the shipped JSON Schemas and against its own other
outputs, on dates chosen afresh (DATES_SCRIPT writes them): every line an object that its
schema accepts, whose texts and numbers are the bytes of --format text, --square and the CSV
of --numbers, naming the input and line it came from, a report's lines naming their parts; a
text that is no date gets the usual message and no object (with --json-errors, an error object
in its place), exit status 2; -o writes the same bytes. Each schema is whole in itself: the
jsonschema command takes it alone, from a folder of its own, and make-schemas.py wrote it."""

import json
import os
import subprocess
import sys
import tempfile

import jsonschema

program, schema_dir, dates_script = sys.argv[1:4]
failures = []


def fail(text):
    failures.append(text)
    print(f"FAIL: {text}", file=sys.stderr)


store = {}
for name in os.listdir(schema_dir):
    if name.endswith(".schema.json"):
        with open(os.path.join(schema_dir, name), encoding="utf-8") as f:
            schema = json.load(f)
        jsonschema.Draft202012Validator.check_schema(schema)
        if not schema["$id"].startswith("https://") or not schema["$id"].endswith("/" + name):
            fail(f"{name}: $id {schema['$id']} is no absolute address of the file")
        store[name] = schema
done = subprocess.run([sys.executable, os.path.join(schema_dir, "make-schemas.py"), "--check"],
                      capture_output=True, text=True)
if done.returncode != 0:
    fail(f"the schemas: {done.stderr.strip()} (run docs/json/make-schemas.py)")


def validator(name):
    # Alone: a reference to another file would fail here.
    return jsonschema.Draft202012Validator(store[name])


def standalone(name, instance):
    """The jsonschema command on one object, in a folder with its schema alone."""
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            json.dump(store[name], f)
        with open(os.path.join(folder, "instance.json"), "w", encoding="utf-8") as f:
            json.dump(instance, f)
        done = subprocess.run([sys.executable, "-m", "jsonschema", "-i", "instance.json", name], cwd=folder,
                              capture_output=True, text=True)
        if done.returncode != 0:
            fail(f"jsonschema -i ... {name} alone: {(done.stdout + done.stderr).strip()[:300]}")


dates = subprocess.run([sys.executable, dates_script, "300"], capture_output=True, text=True,
                       check=True)
print(dates.stderr.strip())
typed = dates.stdout
env = {**os.environ, "LANG": "ru_RU.UTF-8", "LC_ALL": ""}


def run(*args, stdin=typed):
    return subprocess.run([program, *args, "-"], input=stdin.encode(), capture_output=True,
                          env=env)


def objects(done, shape):
    if done.returncode not in (0, 2):
        fail(f"{shape}: exit status {done.returncode}: {done.stderr.decode()}")
    lines = done.stdout.decode().split("\n")
    if lines.pop() != "":
        fail(f"{shape}: the last object has no line feed")
    check = validator(shape)
    found = []
    for i, line in enumerate(lines):
        try:
            o = json.loads(line)
        except json.JSONDecodeError as e:
            fail(f"{shape}: line {i + 1} is no JSON: {e}")
            continue
        for error in check.iter_errors(o):
            fail(f"{shape}: line {i + 1}: {error.message}")
            break
        found.append(o)
    if found:
        standalone(shape, found[0])
    return found


def sources(found, shape):
    """Each object's input and line are the accepted lines' own, in order."""
    accepted = [(n + 1, text) for n, text in enumerate(typed.split("\n")) if text in kept]
    if [(o.get("line"), o.get("input")) for o in found] != accepted:
        fail(f"{shape}: the objects' inputs and lines are not the accepted lines'")
    return [{k: v for k, v in o.items() if k not in ("input", "line")} for o in found]


def csv_rows(*flags):
    header, *rows = run(*flags, "--numbers").stdout.decode().splitlines()
    names = header.split(",")
    return names, [dict(zip(names, [v[0], *map(int, v[1:])]))
                   for v in (row.split(",") for row in rows)]


today = "2031-07-09"
# The lines that are dates, as --numbers' CSV tells them.
kept = set()
for n, text in enumerate(typed.split("\n")):
    one = subprocess.run([program, "--numbers", "--", text], capture_output=True, env=env)
    if one.returncode == 0:
        kept.add(text)
for classical in (False, True):
    flags = ["--classical"] if classical else []
    prefix = "classical-" if classical else ""
    names, rows = csv_rows(*flags)
    if set(store[f"{prefix}numbers.schema.json"]["required"]) - {"input"} != set(names) or \
            set(store["columns.schema.json"]["$defs"]["classical" if classical else "book"]["required"]) \
            != set(names) - {"Date"}:
        fail(f"{prefix}numbers: the schema's columns are not the CSV's: {names}")
    numbers = sources(objects(run(*flags, "--numbers", "--format", "json"), f"{prefix}numbers.schema.json"),
                      f"{prefix}numbers")
    if numbers != rows:
        fail(f"{prefix}numbers: the objects are not the CSV's rows")
    squares = sources(objects(run(*flags, "--square", "--format=json"), f"{prefix}square.schema.json"),
                      f"{prefix}square")
    texts = run(*flags, "--square").stdout.decode().split("\f\n")
    if [{k: v for k, v in o.items() if k != "text"} for o in squares] != rows:
        fail(f"{prefix}square: the numbers are not the CSV's")
    if [o.get("text") for o in squares] != texts:
        fail(f"{prefix}square: the texts are not those of --square")

names, rows = csv_rows()
done = run("--format", "json", "--today", today)
reports = sources(objects(done, "report.schema.json"), "report")
texts = run("--today", today).stdout.decode().split("\f\n")
if [o["text"] for o in reports] != texts:
    fail("report: the texts are not those of --format text")
for o, row in zip(reports, rows):
    if "".join(line["text"] + "\n" for line in o["lines"]) != o["text"]:
        fail(f"report {o['Date']}: the lines do not give the text")
    if {k: o[k] for k in row} != row:
        fail(f"report {o['Date']}: the numbers are not the CSV's")
    parts = {p["part"]: p for p in o["parts"]}
    if len(parts) != len(o["parts"]):
        fail(f"report {o['Date']}: a part's name twice")
    for line in o["lines"]:
        if line["kind"] == "bar" and not line["text"].endswith("*" * line["stars"]):
            fail(f"report {o['Date']}: a bar does not end in its stars: {line}")
        if line["part"] not in parts or parts[line["part"]]["section"] != line["section"]:
            fail(f"report {o['Date']}: a line of no part: {line}")
    # The parts stand in order, each line's after the last's.
    order = [p["part"] for p in o["parts"]]
    seen = [line["part"] for line in o["lines"]]
    if [order.index(part) for part in seen] != sorted(order.index(part) for part in seen):
        fail(f"report {o['Date']}: the lines' parts out of order")
    # What chose a part's text: the life goal's number is the one its line shows.
    goal = parts["lifeNumbers"]["values"]["goal"]
    if not any(f"{goal}" in line["text"] for line in o["lines"] if line["part"] == "lifeNumbers"):
        fail(f"report {o['Date']}: the life goal {goal} is not in its part's lines")
if not any(line["kind"] == "heading" for line in reports[0]["lines"]):
    fail("report: no heading among the lines")

# A text that is no date: its message, no object, the others written, exit status 2; with
# --json-errors an error object in its place instead of the message, for the lines of a stream
# (their numbers) and the operands alike.
stream = "01.01.1990\n\n32.13.1990\n" + "7" * (1 << 21) + "\n02.02.1990\n"  # a line too long
for extra in ([], ["--json-errors"]):
    for shape, flags in (("report", ["--today", today]), ("numbers", ["--numbers"]),
                         ("square", ["--square"])):
        done = subprocess.run([program, "--format", "json", *extra, *flags, "01.01.1990", "x", "-"],
                              input=stream.encode(), capture_output=True, env=env)
        got = [json.loads(line) for line in done.stdout.splitlines()]
        said = [(o.get("input"), o.get("line"), "error" in o) for o in got]
        if extra:
            expected = [("01.01.1990", None, False), ("x", None, True), ("01.01.1990", 1, False),
                        ("32.13.1990", 3, True), (None, 4, True), ("02.02.1990", 5, False)]
            for o in got:
                if "error" in o:
                    for error in validator("error.schema.json").iter_errors(o):
                        fail(f"--json-errors {shape}: {error.message}: {o}")
            if got and "error" in got[1]:
                standalone("error.schema.json", got[1])
        else:
            expected = [("01.01.1990", None, False), ("01.01.1990", 1, False), ("02.02.1990", 5, False)]
        if done.returncode != 2 or said != expected:
            fail(f"{' '.join(extra)} {shape}: exit {done.returncode}, {str(said)[:300]}")
        message = done.stderr.decode()
        if extra and message:
            fail(f"--json-errors {shape}: messages on standard error: {message!r}")
        if not extra and ("дата не распознана: «x»" not in message or "строка 3:" not in message):
            fail(f"{shape}: a rejected date's message {message!r}")
    if extra and "«32.13.1990»" not in got[3]["error"]:
        fail(f"--json-errors: the error object's message {got[3]}")

# -o writes the same UTF-8 bytes.
with tempfile.TemporaryDirectory() as folder:
    for flags in (["--today", today], ["--square"], ["--numbers", "--classical"]):
        path = os.path.join(folder, "out.jsonl")
        to_file = run(*flags, "--format", "json", "-o", path)
        with open(path, "rb") as f:
            if f.read() != run(*flags, "--format", "json").stdout or to_file.stdout:
                fail(f"-o {' '.join(flags)}: not the bytes of standard output")

if failures:
    sys.exit(f"{len(failures)} check(s) failed")
print(f"ok: {len(reports)} reports, squares and numbers as JSON Lines match their schemas")
