#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Vorselin developers
#
# check-lintian.sh DEBS_DIR
#
# Runs lintian on the upload that build-packages.sh made into DEBS_DIR (its .changes: every
# package, the -dbgsym ones, the .buildinfo): not one tag down to pedantic (no error, warning,
# information, pedantic or experimental remark), and no override. Exits 77 (skipped) without
# lintian or without packages.
set -u
[ $# -eq 1 ] || { echo "usage: $0 DEBS_DIR" >&2; exit 2; }
dir=$1

command -v lintian >/dev/null 2>&1 || { echo "SKIP: lintian is not installed"; exit 77; }
changes=$(ls "$dir"/*.changes 2>/dev/null)
[ -n "$changes" ] || { echo "SKIP: no packages in $dir (packaging.packages builds them)"; exit 77; }

log=$(mktemp) || exit 1
err=$(mktemp) || exit 1
trap 'rm -f "$log" "$err"' EXIT INT TERM
# Everything down to pedantic is shown, and any of it fails.
# shellcheck disable=SC2086 # one argument a file
lintian --display-level '>=pedantic' --display-experimental --show-overrides \
  --tag-display-limit 0 $changes >"$log" 2>"$err"
status=$?
cat "$log"
faults=$(grep -E '^[EWIPXO]: ' "$log")
if [ "$status" -ne 0 ] && [ -z "$faults" ]; then
  cat "$err" >&2
  echo "FAIL: lintian exited with $status" >&2
  exit 1
fi
if [ -n "$faults" ]; then
  echo "FAIL: lintian:" >&2
  echo "$faults" >&2
  exit 1
fi
echo "ok: lintian has no remark down to pedantic on $(basename "$changes") and its packages"
