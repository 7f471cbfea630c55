# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Vorselin developers
#
# Sourced by the checks that need the packages.
# build_deb CPACK BUILD_DIR CONFIG VERSION: builds the Debian packages into a new scratch
# directory ($scratch, removed on exit, so that parallel runs and the build tree stay apart)
# and sets $debs to the list of them; exits with a message when it cannot.
# deb_of NAME: the package NAME of them, empty when it was not built.
build_deb() {
  scratch=$(mktemp -d) || exit 1
  trap 'rm -rf "$scratch"' EXIT INT TERM
  mkdir "$scratch/debs" || exit 1
  if ! "$1" -G DEB -C "$3" --config "$2/CPackConfig.cmake" -B "$scratch/debs" \
      >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    echo "FAIL: cpack -G DEB" >&2
    exit 1
  fi
  deb_arch=$(dpkg --print-architecture)
  deb_version=$4
  debs=$(ls "$scratch"/debs/*.deb 2>/dev/null)
  [ -n "$debs" ] || { ls "$scratch/debs" >&2; echo "FAIL: cpack made no package" >&2; exit 1; }
}
deb_of() {
  f=$scratch/debs/$1_${deb_version}_$deb_arch.deb
  [ -f "$f" ] && echo "$f"
}
