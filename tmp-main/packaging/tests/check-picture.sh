#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Vorselin developers
#
# check-picture.sh FILE WIDTH HEIGHT KIND: the PNG is WIDTH x HEIGHT pixels of KIND with
# 8 bits a sample (KIND rgb: 24-bit colour without alpha, as the About box expects).
set -u
[ $# -eq 4 ] || { echo "usage: $0 FILE WIDTH HEIGHT KIND" >&2; exit 2; }
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

want="$2 $3 ${4}8"
got=$(python3 "$(dirname "$0")/pnginfo.py" "$1") || exit 1
if [ "$got" != "$want" ]; then
  echo "FAIL: $1 is '$got', expected '$want'" >&2
  exit 1
fi
echo "ok: $1 is $got"
