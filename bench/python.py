#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Python module's speed: a loop of 20,000 vorselin.report() calls, each report's length
read (as bench/web.mjs reads the page's), against `vorselin-report --today ... -` on the same 20,000 dates into a file (process
start included), alternately, medians of five rounds. Prints bench/run's row (figure, value,
floor, ratio, goal, met), tab-separated.

    PYTHONPATH=BUILD/python python3 bench/python.py REPORT_PROGRAM WORK_DIR
"""

import datetime
import os
import statistics
import subprocess
import sys
import time

import vorselin

COUNT = 20000
ROUNDS = 5
TODAY = datetime.date(2024, 3, 15)


def dates():
    """Spread over the accepted years, months and days, in a fixed order (as bench/web.mjs)."""
    seed = 12345
    found = []

    def step(n):
        nonlocal seed
        seed = (seed * 1103515245 + 12345) % 2147483648
        return seed % n

    for _ in range(COUNT):
        day, month = 1 + step(31), 1 + step(12)
        found.append(f"{day:02}.{month:02}.{1890 + step(136)}")
    return found


def main():
    program, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    texts = dates()
    inputs = os.path.join(work, "python-dates.txt")
    expected = os.path.join(work, "python-cli-reports.txt")
    with open(inputs, "w", encoding="utf-8") as f:
        f.write("\n".join(texts) + "\n")
    env = {**os.environ, "LANG": "ru_RU.UTF-8", "LC_ALL": "ru_RU.UTF-8"}

    def command_line():
        with open(inputs, "rb") as stdin, open(expected, "wb") as stdout:
            start = time.perf_counter()
            subprocess.run([program, "--today", TODAY.isoformat(), "-"], stdin=stdin,
                           stdout=stdout, env=env, check=True)
            return time.perf_counter() - start

    def module():
        start = time.perf_counter()
        report = vorselin.report
        made = [len(report(text, TODAY)) for text in texts]
        seconds = time.perf_counter() - start
        return seconds if sum(made) > 0 else float("inf")

    ours, floors = [], []
    for _ in range(ROUNDS):
        floors.append(command_line())
        ours.append(module())
    with open(expected, encoding="utf-8", newline="") as f:
        if f.read() != "\f\n".join(vorselin.report(text, TODAY) for text in texts):
            raise SystemExit("the module's reports differ from vorselin-report's")
    value, floor = statistics.median(ours) * 1e3, statistics.median(floors) * 1e3
    ratio = value / floor
    print(f"Python: {COUNT} reports, vorselin.report\t{value:.1f} ms\t{floor:.1f} ms\t"
          f"{ratio:.2f}x\t<= 2x vorselin-report - > file\t{'yes' if ratio <= 2 else 'NO'}")


if __name__ == "__main__":
    main()
