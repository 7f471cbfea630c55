#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""check-json.py REPORT_PROGRAM SCHEMA_DIR DATES_SCRIPT

vorselin-report --format json against the shipped JSON Schemas and against its own other
outputs, on dates chosen afresh (DATES_SCRIPT writes them): every line an object that its
schema accepts, whose texts and numbers are the bytes of --format text, --square and the CSV
of --numbers; a text that is no date gets the usual message and no object, exit status 2; -o
writes the same bytes."""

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
        store[schema["$id"]] = schema


def validator(name):
    resolver = jsonschema.RefResolver.from_schema(store[name], store=store)
    return jsonschema.Draft202012Validator(store[name], resolver=resolver)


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
    return found


def csv_rows(*flags):
    header, *rows = run(*flags, "--numbers").stdout.decode().splitlines()
    names = header.split(",")
    return names, [dict(zip(names, [v[0], *map(int, v[1:])]))
                   for v in (row.split(",") for row in rows)]


today = "2031-07-09"
for classical in (False, True):
    flags = ["--classical"] if classical else []
    prefix = "classical-" if classical else ""
    names, rows = csv_rows(*flags)
    if set(validator(f"{prefix}numbers.schema.json").schema["required"]) | set(
            store["columns.schema.json"]["$defs"]["classical" if classical else "book"]["required"]) \
            != set(names):
        fail(f"{prefix}numbers: the schema's columns are not the CSV's: {names}")
    numbers = objects(run(*flags, "--numbers", "--format", "json"), f"{prefix}numbers.schema.json")
    if numbers != rows:
        fail(f"{prefix}numbers: the objects are not the CSV's rows")
    squares = objects(run(*flags, "--square", "--format=json"), f"{prefix}square.schema.json")
    texts = run(*flags, "--square").stdout.decode().split("\f\n")
    if [{k: v for k, v in o.items() if k != "text"} for o in squares] != rows:
        fail(f"{prefix}square: the numbers are not the CSV's")
    if [o.get("text") for o in squares] != texts:
        fail(f"{prefix}square: the texts are not those of --square")

names, rows = csv_rows()
done = run("--format", "json", "--today", today)
reports = objects(done, "report.schema.json")
texts = run("--today", today).stdout.decode().split("\f\n")
if [o["text"] for o in reports] != texts:
    fail("report: the texts are not those of --format text")
for o, row in zip(reports, rows):
    if "".join(line["text"] + "\n" for line in o["lines"]) != o["text"]:
        fail(f"report {o['date']}: the lines do not give the text")
    if o["date"] != row["Date"] or {k: o[k] for k in row if k != "Date"} != \
            {k: v for k, v in row.items() if k != "Date"}:
        fail(f"report {o['date']}: the numbers are not the CSV's")
    for line in o["lines"]:
        if line["kind"] == "bar" and not line["text"].endswith("*" * line["stars"]):
            fail(f"report {o['date']}: a bar does not end in its stars: {line}")
if not any(line["kind"] == "heading" for line in reports[0]["lines"]):
    fail("report: no heading among the lines")

# A text that is no date: its message, no object, the others written, exit status 2.
done = subprocess.run([program, "--format", "json", "--today", today, "01.01.1990", "x", "02.02.1990"],
                      capture_output=True, env=env)
if done.returncode != 2 or [o["date"] for o in map(json.loads, done.stdout.splitlines())] != \
        ["01.01.1990", "02.02.1990"]:
    fail(f"a rejected date among others: exit {done.returncode}, {done.stdout[:200]!r}")
if "дата не распознана: «x»" not in done.stderr.decode():
    fail(f"a rejected date: message {done.stderr.decode()!r}")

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
