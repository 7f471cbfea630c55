#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Vorselin developers
#
# build-packages.sh SOURCE_DIR OUT_DIR
#
# Builds the Debian packages twice with dpkg-buildpackage -us -uc -b, each from its own copy of
# the source as git has it (what a clean clone holds): once under umask 077 from files that keep
# their times, once under umask 022 from files all touched now, in another directory. The two
# sets must be the same bytes: nothing of the builder's umask, path or clock gets in. The first
# set, with its .changes, goes into OUT_DIR for the checks that read the packages. Exits 77
# (skipped) where dpkg-buildpackage or a Build-Depends is missing; `apt-get build-dep ./` or
# scripts/deps package installs those.
set -u
[ $# -eq 2 ] || { echo "usage: $0 SOURCE_DIR OUT_DIR" >&2; exit 2; }
source=$1 out=$2

rm -rf "$out" && mkdir -p "$out" || exit 1
for tool in dpkg-buildpackage dpkg-checkbuilddeps git; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
if ! missing=$(cd "$source" && dpkg-checkbuilddeps 2>&1); then
  echo "SKIP: $missing"
  exit 77
fi

scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT INT TERM
# The tracked files and the new ones not ignored, as they are in the working tree.
(cd "$source" && git ls-files -z --cached --others --exclude-standard) >"$scratch/files" ||
  { echo "FAIL: $source is not a git checkout" >&2; exit 1; }
copy() {
  mkdir -p "$1" &&
    (cd "$source" && tr '\0' '\n' <"$scratch/files" | while IFS= read -r f; do
      [ -e "$f" ] && printf '%s\0' "$f"; done | tar -c --null -T -) | tar -x -C "$1" "$2"
}
copy "$scratch/a/vorselin" --no-same-permissions &&
  copy "$scratch/b/other-place" --touch || { echo "FAIL: copying the source" >&2; exit 1; }

jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
# build DIR UMASK: the packages of DIR's source, into DIR's parent.
build() {
  if ! (umask "$2" && cd "$1" && dpkg-buildpackage -us -uc -b -j"$jobs") >"$1.log" 2>&1; then
    tail -n 60 "$1.log" >&2
    echo "FAIL: dpkg-buildpackage -us -uc -b under umask $2" >&2
    exit 1
  fi
}
build "$scratch/a/vorselin" 077
build "$scratch/b/other-place" 022

failures=0
for deb in "$scratch"/a/*.deb; do
  name=$(basename "$deb")
  other=$scratch/b/$name
  if [ ! -f "$other" ]; then
    echo "FAIL: $name made only under umask 077" >&2
    failures=$((failures + 1))
  elif ! cmp -s "$deb" "$other"; then
    echo "FAIL: $name differs between the two builds:" >&2
    dpkg-deb -c "$deb" >"$scratch/a.list"
    dpkg-deb -c "$other" >"$scratch/b.list"
    diff "$scratch/a.list" "$scratch/b.list" >&2 || true
    failures=$((failures + 1))
  fi
done
[ "$(ls "$scratch"/a/*.deb | wc -l)" = "$(ls "$scratch"/b/*.deb | wc -l)" ] ||
  { echo "FAIL: the builds made different packages" >&2; failures=$((failures + 1)); }
cp "$scratch"/a/*.deb "$scratch"/a/*.changes "$scratch"/a/*.buildinfo "$out/" || exit 1
[ "$failures" -eq 0 ] || exit 1
echo "ok: $(ls "$out"/*.deb | wc -l) packages, the same bytes from both builds"
