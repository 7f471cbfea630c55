#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Vorselin developers
#
# check-deb.sh CPACK BUILD_DIR CONFIG HAVE_APP HAVE_CLI APP_ID "ICON_SIZES" VERSION MAINTAINER
#
# Builds the Debian package from the build directory into a scratch directory and checks
# what apt will see: the control fields (name, version, maintainer, the dependencies that make
# the program start on a fresh system and those it merely profits from, a description that
# fits 80 columns) and the file list. Exits 77 (skipped) without dpkg-dev or
# file, which CPack needs to find the libraries the binaries link.
set -u
. "$(cd "$(dirname "$0")" && pwd)/build-deb.sh"
[ $# -eq 9 ] || { echo "usage: $0 CPACK BUILD_DIR CONFIG HAVE_APP HAVE_CLI APP_ID SIZES VERSION MAINTAINER" >&2; exit 2; }
cpack=$1 build=$2 config=$3 have_app=$4 have_cli=$5 app_id=$6 sizes=$7 version=$8 maintainer=$9

for tool in dpkg dpkg-deb dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

build_deb "$cpack" "$build" "$config" "$version"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vorselin ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), expected $version"
[ "$(field Section)" = utils ] || fail "Section: $(field Section)"
[ "$(field Maintainer)" = "$maintainer" ] || fail "Maintainer: $(field Maintainer), expected $maintainer"
case $maintainer in *" <"*@*">") ;; *) fail "Maintainer $maintainer is not 'Name <address>'" ;; esac
long=$(field Description | awk 'length($0) > 80')
[ -z "$long" ] || fail "Description lines wider than 80 columns: $long"

depends=$(field Depends)
recommends=$(field Recommends)
echo "Depends: $depends"
echo "Recommends: $recommends"
names() { echo "$1" | tr ',' '\n' | sed 's/^ *//; s/[ (].*//'; }
has_dep() { names "$depends" | grep -qx "$1" || fail "Depends lacks $1"; }
lacks_dep() { names "$depends" | grep -qx "$1" && fail "Depends has $1"; }
has_rec() { names "$recommends" | grep -qx "$1" || fail "Recommends lacks $1"; }
if [ "$have_app" = 1 ]; then
  for dep in libqt6widgets6 qt6-qpa-plugins fonts-liberation2; do
    has_dep "$dep"
  done
  # The program starts without them: Qt's dialogs in English, XWayland.
  for dep in qt6-translations-l10n qt6-wayland; do
    lacks_dep "$dep"
    has_rec "$dep"
  done
else
  lacks_dep libqt6widgets6
fi
# The PDF of either program is drawn in the metric stand-in for Courier New.
[ "$have_cli" = 1 ] && has_dep libqt6core6 && has_dep fonts-liberation2

# File list: everything under /usr, binaries executable and owned by root.
dpkg-deb -c "$deb" >"$scratch/contents" || fail "dpkg-deb -c"
awk '{ print $6 }' "$scratch/contents" >"$scratch/paths"
stray=$(grep -v -e '^\./$' -e '^\./usr/' "$scratch/paths")
[ -z "$stray" ] && [ -s "$scratch/paths" ] || fail "files outside /usr: $stray"
owners=$(awk '$2 != "root/root"' "$scratch/contents")
[ -z "$owners" ] || fail "files not owned by root: $owners"

want_file() { grep -qx "\./$1" "$scratch/paths" || fail "package lacks /$1"; }
want_program() {
  want_file "usr/bin/$1"
  grep -q "^-rwxr-xr-x .* \./usr/bin/$1\$" "$scratch/contents" || fail "/usr/bin/$1 is not mode 755"
}
[ "$have_app" = 1 ] && want_program vorselin
[ "$have_cli" = 1 ] && want_program vorselin-report
want_file usr/share/doc/vorselin/copyright
want_file usr/share/doc/vorselin/changelog.gz
for p in vorselin vorselin-report; do
  case $p in vorselin) wanted=$have_app ;; *) wanted=$have_cli ;; esac
  if [ "$wanted" = 1 ]; then
    want_file "usr/share/man/man1/$p.1.gz"
    want_file "usr/share/man/ru/man1/$p.1.gz"
  fi
done
[ "$have_cli" = 1 ] && want_file usr/share/bash-completion/completions/vorselin-report
if [ "$have_app" = 1 ]; then
  want_file "usr/share/applications/$app_id.desktop"
  want_file "usr/share/metainfo/$app_id.metainfo.xml"
  want_file usr/share/icons/hicolor/scalable/apps/vorselin.svg
  for n in $sizes; do
    want_file "usr/share/icons/hicolor/${n}x$n/apps/vorselin.png"
  done
fi

[ "$failures" -eq 0 ] || { cat "$scratch/contents"; echo "$failures check(s) failed" >&2; exit 1; }
echo "ok: $(basename "$deb") is complete"
