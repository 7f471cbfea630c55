#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""random-dates.py COUNT [SEED]: typed dates of birth, one a line, chosen afresh each run
(the seed is printed on standard error): most DD.MM.YYYY, some in the dialog's looser forms
(other separators, blanks, one-digit days), a few that are no accepted date."""

import os
import random
import sys

count = int(sys.argv[1])
seed = int(sys.argv[2]) if len(sys.argv) > 2 else int.from_bytes(os.urandom(4), "little")
print(f"dates of seed {seed}", file=sys.stderr)
rng = random.Random(seed)
for _ in range(count):
    day, month = rng.randint(1, 31), rng.randint(1, 12)
    year = rng.choice([rng.randint(1890, 1999), rng.randint(2000, 2030), rng.randint(1890, 9999)])
    kind = rng.random()
    if kind < 0.7:
        print(f"{day:02}.{month:02}.{year}")
    elif kind < 0.95:
        sep = rng.choice(".,-/:;")
        print(f" {day}{sep}{month} {sep}{year} ")
    else:
        print(rng.choice([f"{day}.{month}.1889", f"32.{month}.{year}", f"{day}.13.{year}", "x"]))
