#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Vorselin developers
#
# check-lintian.sh CPACK BUILD_DIR CONFIG VERSION HARDENED
#
# Builds the Debian package from the build directory and runs lintian on it: no error, no
# warning, and no remark on hardening or stripping at any level. HARDENED is 1 when the build
# took Debian's hardening flags; a sanitizer or debug build cannot pass and is skipped, as is a
# machine without lintian (exit 77).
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

# Everything down to pedantic is shown; what fails is listed below.
lintian --display-level '>=pedantic' --show-overrides --no-tag-display-limit "$deb" \
  >"$scratch/lintian.log" 2>"$scratch/lintian.err"
status=$?
cat "$scratch/lintian.log"
if [ "$status" -ne 0 ] && [ "$status" -ne 2 ]; then
  cat "$scratch/lintian.err" >&2
  echo "FAIL: lintian exited with $status" >&2
  exit 1
fi
faults=$(grep -E -e '^[EW]: ' -e '^[IP]: .*(hardening|unneeded-section|unstripped|override)' \
  "$scratch/lintian.log")
if [ -n "$faults" ]; then
  echo "FAIL: lintian:" >&2
  echo "$faults" >&2
  exit 1
fi
echo "ok: lintian has no error, warning or hardening remark on $(basename "$deb")"
