#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Vorselin developers
#
# check-install.sh CMAKE BUILD_DIR CONFIG HAVE_APP HAVE_CLI APP_ID "ICON_SIZES"
#
# Installs the build into a scratch DESTDIR under /usr and checks what a desktop needs: the
# binaries (each installed once; the command-line one without QtGui), the completion, a menu
# entry and AppStream data that the freedesktop validators accept and that agree with each
# other, and the icon at every size the menu entry can ask for. Exits 77 (skipped) when a
# validator is missing.
set -u
[ $# -eq 7 ] || { echo "usage: $0 CMAKE BUILD_DIR CONFIG HAVE_APP HAVE_CLI APP_ID SIZES" >&2; exit 2; }
cmake=$1 build=$2 config=$3 have_app=$4 have_cli=$5 app_id=$6 sizes=$7
here=$(cd "$(dirname "$0")" && pwd)
. "$here/install-scratch.sh"

need="python3"
[ "$have_app" = 1 ] && need="$need desktop-file-validate appstreamcli"
for tool in $need; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

install_scratch "$cmake" "$build" "$config"
root=$scratch/usr

# One rule a file: a file installed twice is a rule too many.
twice=$(sed -n 's/^-- \(Installing\|Up-to-date\): //p' "$scratch/install.log" | sort | uniq -d)
[ -z "$twice" ] || fail "installed more than once: $twice"

for program in vorselin vorselin-report; do
  case $program in vorselin) wanted=$have_app ;; *) wanted=$have_cli ;; esac
  if [ "$wanted" = 1 ]; then
    [ -f "$root/bin/$program" ] && [ -x "$root/bin/$program" ] || fail "bin/$program not installed"
  fi
done
# The command-line program needs no widgets, whatever else is built.
if [ "$have_cli" = 1 ] && [ -f "$root/bin/vorselin-report" ] && command -v readelf >/dev/null 2>&1; then
  readelf -d "$root/bin/vorselin-report" | grep -q 'NEEDED.*libQt6\(Gui\|Widgets\)' &&
    fail "bin/vorselin-report links QtGui"
fi
if [ "$have_cli" = 1 ]; then
  [ -f "$root/share/bash-completion/completions/vorselin-report" ] ||
    fail "share/bash-completion/completions/vorselin-report not installed"
fi

desktop=$root/share/applications/$app_id.desktop
metainfo=$root/share/metainfo/$app_id.metainfo.xml
icons=$root/share/icons/hicolor

if [ "$have_app" != 1 ]; then
  # Without the window program there is nothing for a menu entry to start.
  [ -e "$desktop" ] && fail "menu entry installed without the program"
  [ "$failures" -eq 0 ] || exit 1
  echo "ok: command-line install only"
  exit 0
fi

# Menu entry: errors and warnings fail, hints are only shown.
if [ ! -f "$desktop" ]; then
  fail "share/applications/$app_id.desktop not installed"
else
  report=$(desktop-file-validate "$desktop" 2>&1)
  status=$?
  [ -n "$report" ] && echo "$report"
  if [ "$status" -ne 0 ] || echo "$report" | grep -q -e 'error:' -e 'warning:'; then
    fail "desktop-file-validate"
  fi
  # The entry must start the installed program and name an icon that is installed.
  exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  icon_name=$(sed -n 's/^Icon=//p' "$desktop")
  [ -n "$exec_name" ] && [ -x "$root/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
  [ -n "$icon_name" ] && [ -f "$icons/scalable/apps/$icon_name.svg" ] ||
    fail "Icon=$icon_name has no scalable icon"
fi

# AppStream: --pedantic shows everything; appstreamcli fails only on warnings and errors.
# validate-tree also checks that the launchable names a menu entry that is installed.
if [ ! -f "$metainfo" ]; then
  fail "share/metainfo/$app_id.metainfo.xml not installed"
else
  appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli validate"
  appstreamcli validate-tree --no-net --pedantic "$scratch" || fail "appstreamcli validate-tree"
  [ -f "$desktop" ] && { python3 "$here/desktop-metainfo.py" "$desktop" "$metainfo" ||
    fail "the menu entry and the metainfo disagree"; }
fi

# Icons: the scalable one is well-formed SVG, each PNG is square RGBA of its directory's size.
svg=$icons/scalable/apps/vorselin.svg
if [ -f "$svg" ]; then
  python3 -c 'import sys, xml.dom.minidom as m; m.parse(sys.argv[1])' "$svg" ||
    fail "scalable/apps/vorselin.svg is not well-formed"
else
  fail "scalable/apps/vorselin.svg not installed"
fi
for n in $sizes; do
  png=$icons/${n}x$n/apps/vorselin.png
  if [ ! -f "$png" ]; then
    fail "${n}x$n/apps/vorselin.png not installed"
    continue
  fi
  got=$(python3 "$here/pnginfo.py" "$png") || { fail "${n}x$n/apps/vorselin.png"; continue; }
  [ "$got" = "$n $n rgba8" ] || fail "${n}x$n/apps/vorselin.png is '$got', expected '$n $n rgba8'"
done

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "ok: installed files are complete and valid"
