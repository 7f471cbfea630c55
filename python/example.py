# SPDX-License-Identifier: GPL-3.0-or-later
# The package's example: python3 example.py prints what
# `vorselin-report --today 2024-03-15 -- 29.12.1975` prints in the same locale (LANG).
import datetime

import vorselin

print(vorselin.report("29.12.1975", datetime.date(2024, 3, 15)), end="")
