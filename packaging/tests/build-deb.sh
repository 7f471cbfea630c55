# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Vorselin developers
#
# Sourced by the checks that need the package.
# build_deb CPACK BUILD_DIR CONFIG VERSION: builds the Debian package into a new scratch
# directory ($scratch, removed on exit, so that parallel runs and the build tree stay apart)
# and sets $deb to it; exits with a message when it cannot.
build_deb() {
  scratch=$(mktemp -d) || exit 1
  trap 'rm -rf "$scratch"' EXIT INT TERM
  if ! "$1" -G DEB -C "$3" --config "$2/CPackConfig.cmake" -B "$scratch" \
      >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    echo "FAIL: cpack -G DEB" >&2
    exit 1
  fi
  deb=$scratch/vorselin_$4_$(dpkg --print-architecture).deb
  [ -f "$deb" ] || { ls "$scratch" >&2; echo "FAIL: no $(basename "$deb")" >&2; exit 1; }
}
