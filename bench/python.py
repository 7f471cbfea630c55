#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Python module's speed: a loop of 20,000 vorselin.report() calls, each report's length
read (as bench/web.mjs reads the page's), against `vorselin-report --today ... -` on the same
20,000 dates into a file (process start included); and the same loop with two todays taken in
turn against it with one. Alternately, medians of five rounds. Prints bench/run's rows
(figure, value, floor, ratio, goal, met), tab-separated.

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
OTHER_TODAY = datetime.date(2024, 3, 16)


def dates():
    """Every one distinct, of the accepted years up to now, in a fixed order (as bench/scripts.mjs)."""
    found = []
    for i in range(COUNT):
        k = (i * 7919 + 12345) % (31 * 12 * 136)
        found.append(f"{1 + k % 31:02}.{1 + k // 31 % 12:02}.{1890 + k // 372}")
    return found


def main():
    program, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    texts = dates()
    inputs = os.path.join(work, "python-dates.txt")
    expected = os.path.join(work, "python-cli-reports.txt")
    with open(inputs, "w", encoding="utf-8") as f:
        f.write("\n".join(texts) + "\n")
    # The module writes the plans' dates in the environment's locale, as the command line does.
    os.environ.update(LANG="ru_RU.UTF-8", LC_ALL="ru_RU.UTF-8")
    env = dict(os.environ)

    def command_line():
        with open(inputs, "rb") as stdin, open(expected, "wb") as stdout:
            start = time.perf_counter()
            subprocess.run([program, "--today", TODAY.isoformat(), "-"], stdin=stdin,
                           stdout=stdout, env=env, check=True)
            return time.perf_counter() - start

    def module(todays):
        start = time.perf_counter()
        report = vorselin.report
        made = [len(report(text, todays[i % len(todays)])) for i, text in enumerate(texts)]
        seconds = time.perf_counter() - start
        return seconds if sum(made) > 0 else float("inf")

    ours, floors, alternating = [], [], []
    for _ in range(ROUNDS):
        floors.append(command_line())
        ours.append(module([TODAY]))
        alternating.append(module([TODAY, OTHER_TODAY]))
    with open(expected, encoding="utf-8", newline="") as f:
        if f.read() != "\f\n".join(vorselin.report(text, TODAY) for text in texts):
            raise SystemExit("the module's reports differ from vorselin-report's")
    value, floor = statistics.median(ours) * 1e3, statistics.median(floors) * 1e3
    ratio = value / floor
    print(f"Python: {COUNT} reports, vorselin.report\t{value:.1f} ms\t{floor:.1f} ms\t"
          f"{ratio:.2f}x\t<= 2x vorselin-report - > file\t{'yes' if ratio <= 2 else 'NO'}")
    turns = statistics.median(alternating) * 1e3
    print(f"Python: {COUNT} reports, two todays in turn\t{turns:.1f} ms\t{value:.1f} ms\t"
          f"{turns / value:.2f}x\t<= 1.5x one today\t{'yes' if turns <= 1.5 * value else 'NO'}")


if __name__ == "__main__":
    main()
