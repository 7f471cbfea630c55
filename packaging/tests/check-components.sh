#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Vorselin developers
#
# check-components.sh CMAKE BUILD_DIR CONFIG HAVE_CLI "COMPONENTS"
#
# Installs each install component (one Debian package each) alone under /usr into a scratch
# DESTDIR and checks the split: together they install what the whole install does, no file
# twice; the command line alone links no QtGui, writes its reports, and for a PDF names the
# package that brings the PDF writer (exit 1, nothing written); with that package it writes
# the PDF.
set -u
[ $# -eq 5 ] || { echo "usage: $0 CMAKE BUILD_DIR CONFIG HAVE_CLI COMPONENTS" >&2; exit 2; }
cmake=$1 build=$2 config=$3 have_cli=$4 components=$5

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT INT TERM

# install_into ROOT [COMPONENT]: that component (everything without one) under /usr in ROOT.
install_into() {
  set -- "$1" ${2:+--component "$2"}
  root=$1
  shift
  if ! DESTDIR=$root "$cmake" --install "$build" --config "$config" --prefix /usr "$@" \
      >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log" >&2
    echo "FAIL: cmake --install $*" >&2
    exit 1
  fi
}
files() { (cd "$1" && find . ! -type d | sort); }

echo "components: $components"

install_into "$scratch/whole"
files "$scratch/whole" >"$scratch/whole.files"
: >"$scratch/parts.files"
for c in $components; do
  install_into "$scratch/$c" "$c"
  files "$scratch/$c" >"$scratch/$c.files"
  [ -s "$scratch/$c.files" ] || fail "component $c installs nothing"
  cat "$scratch/$c.files" >>"$scratch/parts.files"
done
twice=$(sort "$scratch/parts.files" | uniq -d)
[ -z "$twice" ] || fail "in more than one component: $twice"
sort -u "$scratch/parts.files" >"$scratch/parts.sorted"
lost=$(comm -23 "$scratch/whole.files" "$scratch/parts.sorted")
[ -z "$lost" ] || fail "in no component: $lost"

if [ "$have_cli" = 1 ]; then
  root=$scratch/report
  exe=$root/usr/bin/vorselin-report
  if command -v readelf >/dev/null 2>&1; then
    readelf -d "$exe" | grep -q 'NEEDED.*libQt6\(Gui\|Widgets\)' && fail "vorselin-report links QtGui"
  fi
  LC_ALL=C.UTF-8 "$exe" --today 2024-03-15 29.12.1975 >"$scratch/report.txt" 2>"$scratch/err" ||
    fail "vorselin-report alone: exit $?: $(cat "$scratch/err")"
  grep -q 'Планы на' "$scratch/report.txt" || fail "vorselin-report alone wrote no report"

  # Without its package a PDF is refused with a message that names the package.
  helper=/usr/libexec/vorselin/vorselin-report-pdf
  (cd "$scratch" && LC_ALL=C.UTF-8 "$exe" --format pdf -o alone.pdf 29.12.1975 2>"$scratch/err")
  status=$?
  [ "$status" -eq 1 ] || fail "--format pdf without the PDF writer: exit $status, expected 1"
  grep -qF 'vorselin-report-pdf' "$scratch/err" && grep -qF "$helper" "$scratch/err" ||
    fail "--format pdf without the PDF writer says: $(cat "$scratch/err")"
  [ -e "$scratch/alone.pdf" ] && fail "--format pdf without the PDF writer left a file"

  install_into "$root" pdf
  (cd "$scratch" && LC_ALL=C.UTF-8 "$exe" --format pdf -o with.pdf 29.12.1975 2>"$scratch/err") ||
    fail "--format pdf with vorselin-report-pdf: $(cat "$scratch/err")"
  [ "$(head -c 5 "$scratch/with.pdf" 2>/dev/null)" = "%PDF-" ] || fail "with vorselin-report-pdf: no PDF"
fi

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "ok: the components split the install, each on its own"
