#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Vorselin developers
#
# check-lintian.sh CPACK BUILD_DIR CONFIG VERSION HARDENED
#
# Builds the Debian packages from the build directory and runs lintian on them: not one tag
# down to pedantic (no error, warning, information, pedantic or experimental remark), and no
# override. HARDENED is 1 when the build took Debian's hardening flags; a sanitizer or debug
# build cannot pass and is skipped, as is a machine without lintian (exit 77).
set -u
. "$(cd "$(dirname "$0")" && pwd)/build-deb.sh"
[ $# -eq 5 ] || { echo "usage: $0 CPACK BUILD_DIR CONFIG VERSION HARDENED" >&2; exit 2; }
cpack=$1 build=$2 config=$3 version=$4 hardened=$5

for tool in lintian dpkg dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
if [ "$hardened" != 1 ]; then
  echo "SKIP: this build ($config) has not the hardening flags of dpkg-buildflags"
  exit 77
fi

build_deb "$cpack" "$build" "$config" "$version"

# Everything down to pedantic is shown, and any of it fails.
# shellcheck disable=SC2086 # one argument a package
lintian --display-level '>=pedantic' --display-experimental --show-overrides \
  --tag-display-limit 0 $debs >"$scratch/lintian.log" 2>"$scratch/lintian.err"
status=$?
cat "$scratch/lintian.log"
faults=$(grep -E '^[EWIPXO]: ' "$scratch/lintian.log")
if [ "$status" -ne 0 ] && [ -z "$faults" ]; then
  cat "$scratch/lintian.err" >&2
  echo "FAIL: lintian exited with $status" >&2
  exit 1
fi
if [ -n "$faults" ]; then
  echo "FAIL: lintian:" >&2
  echo "$faults" >&2
  exit 1
fi
names=$(for d in $debs; do basename "$d"; done | paste -sd ' ' -)
echo "ok: lintian has no remark down to pedantic on $names"
