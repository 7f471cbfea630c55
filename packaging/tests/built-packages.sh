# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Vorselin developers
#
# Sourced by the checks that read the packages build-packages.sh made.
# built_packages DIR TOOL...: sets $debs to the packages in DIR, $scratch to a new scratch
# directory (removed on exit) and fail() to count $failures; exits 77 (skipped) where DIR holds
# no package or a TOOL is missing.
built_packages() {
  debs=$(ls "$1"/*.deb 2>/dev/null)
  [ -n "$debs" ] || { echo "SKIP: no packages in $1 (packaging.packages builds them)"; exit 77; }
  shift
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
  done
  failures=0
  scratch=$(mktemp -d) || exit 1
  trap 'rm -rf "$scratch"' EXIT INT TERM
}
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
