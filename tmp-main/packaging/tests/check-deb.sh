#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Vorselin developers
#
# check-deb.sh CPACK BUILD_DIR CONFIG HAVE_APP HAVE_CLI APP_ID "ICON_SIZES" VERSION MAINTAINER
#              HAVE_DEV HAVE_PYTHON
#
# Builds the Debian packages from the build directory into a scratch directory and checks
# what apt will see: the packages there are, their control fields (name, version, maintainer,
# the dependencies that make each program start on a fresh system, those it merely profits
# from, and none of the GUI stack for the command line; a description that fits 80 columns),
# their file lists (each file in one package), and the manual pages as packaged: every path
# under /usr that they name is a file of the packages. Exits 77 (skipped) without dpkg-dev or
# file, which CPack needs to find the libraries the binaries link.
set -u
. "$(cd "$(dirname "$0")" && pwd)/build-deb.sh"
[ $# -eq 11 ] || { echo "usage: $0 CPACK BUILD_DIR CONFIG HAVE_APP HAVE_CLI APP_ID SIZES VERSION MAINTAINER HAVE_DEV HAVE_PYTHON" >&2; exit 2; }
cpack=$1 build=$2 config=$3 have_app=$4 have_cli=$5 app_id=$6 sizes=$7 version=$8 maintainer=$9
have_dev=${10} have_python=${11}

for tool in dpkg dpkg-deb dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

build_deb "$cpack" "$build" "$config" "$version"

# The packages this build makes: the command line and its PDF writer, the window, the library
# and the Python module.
wanted=""
[ "$have_cli" = 1 ] && wanted="vorselin-report vorselin-report-pdf"
[ "$have_app" = 1 ] && wanted="$wanted vorselin"
[ "$have_dev" = 1 ] && wanted="$wanted libvorselin-dev"
[ "$have_python" = 1 ] && wanted="$wanted python3-vorselin"
for name in $wanted; do
  [ -n "$(deb_of "$name")" ] || fail "no package $name"
done
[ "$have_app" = 1 ] || [ -z "$(deb_of vorselin)" ] || fail "package vorselin without the program"

names() { echo "$1" | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//' | sed '/^$/d'; }
# The GUI stack that the command line must not bring, by Depends or by Recommends.
gui="libqt6gui6 libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins qt6-wayland libqt6opengl6"

: >"$scratch/all-paths"
for deb in $debs; do
  pkg=$(dpkg-deb -f "$deb" Package)
  field() { dpkg-deb -f "$deb" "$1"; }
  [ "$(field Version)" = "$version" ] || fail "$pkg: Version $(field Version), expected $version"
  [ "$(field Maintainer)" = "$maintainer" ] || fail "$pkg: Maintainer $(field Maintainer), expected $maintainer"
  case $maintainer in *" <"*@*">") ;; *) fail "Maintainer $maintainer is not 'Name <address>'" ;; esac
  long=$(field Description | awk 'length($0) > 80')
  [ -z "$long" ] || fail "$pkg: Description lines wider than 80 columns: $long"
  depends=$(field Depends) recommends=$(field Recommends)
  echo "$pkg: Depends: $depends"
  echo "$pkg: Recommends: $recommends"
  echo "$pkg: Suggests: $(field Suggests)"
  has() { names "$2" | grep -qx "$3" || fail "$pkg: $1 lacks $3"; }
  lacks() { names "$2" | grep -qx "$3" && fail "$pkg: $1 has $3"; }

  # File list: everything under /usr, owned by root, each file in one package only.
  dpkg-deb -c "$deb" >"$scratch/$pkg.contents" || fail "dpkg-deb -c $pkg"
  awk '{ print $6 }' "$scratch/$pkg.contents" >"$scratch/$pkg.paths"
  stray=$(grep -v -e '^\./$' -e '^\./usr/' "$scratch/$pkg.paths")
  [ -z "$stray" ] && [ -s "$scratch/$pkg.paths" ] || fail "$pkg: files outside /usr: $stray"
  owners=$(awk '$2 != "root/root"' "$scratch/$pkg.contents")
  [ -z "$owners" ] || fail "$pkg: files not owned by root: $owners"
  grep -q '^\./usr/share/lintian/' "$scratch/$pkg.paths" && fail "$pkg: has lintian overrides"
  awk '$1 !~ /^d/ { print $6 }' "$scratch/$pkg.contents" >>"$scratch/all-paths"
  want_file() { grep -qx "\./$1" "$scratch/$pkg.paths" || fail "$pkg lacks /$1"; }
  want_program() {
    want_file "$1"
    grep -q "^-rwxr-xr-x .* \./$1\$" "$scratch/$pkg.contents" || fail "$pkg: /$1 is not mode 755"
  }
  want_file "usr/share/doc/$pkg/copyright"
  want_file "usr/share/doc/$pkg/changelog.gz"

  case $pkg in
    vorselin-report)
      [ "$(field Section)" = utils ] || fail "$pkg: Section $(field Section)"
      has Depends "$depends" libqt6core6
      for p in $gui fonts-liberation2; do
        lacks Depends "$depends" "$p"
        lacks Recommends "$recommends" "$p"
      done
      # The completion is loaded by bash-completion.
      has Recommends "$recommends" bash-completion
      want_program usr/bin/vorselin-report
      want_file usr/share/man/man1/vorselin-report.1.gz
      want_file usr/share/man/ru/man1/vorselin-report.1.gz
      want_file usr/share/bash-completion/completions/vorselin-report
      ;;
    vorselin-report-pdf)
      [ "$(field Section)" = utils ] || fail "$pkg: Section $(field Section)"
      names "$depends" | grep -qx vorselin-report || fail "$pkg: Depends lacks vorselin-report"
      echo "$depends" | grep -qF "vorselin-report (= $version)" ||
        fail "$pkg: Depends not on vorselin-report of its own version"
      # The PDF is drawn in the metric stand-in for Courier New, on the offscreen platform.
      for p in libqt6core6 libqt6gui6 fonts-liberation2; do has Depends "$depends" "$p"; done
      for p in libqt6widgets6 qt6-qpa-plugins; do lacks Depends "$depends" "$p"; done
      want_program usr/libexec/vorselin/vorselin-report-pdf
      ;;
    vorselin)
      [ "$(field Section)" = utils ] || fail "$pkg: Section $(field Section)"
      for p in libqt6widgets6 qt6-qpa-plugins fonts-liberation2; do has Depends "$depends" "$p"; done
      # The program starts without them: Qt's dialogs in English, XWayland.
      for p in qt6-translations-l10n qt6-wayland; do
        lacks Depends "$depends" "$p"
        has Recommends "$recommends" "$p"
      done
      # The window makes its reports itself; without a display it names the command line.
      lacks Depends "$depends" vorselin-report
      has Suggests "$(field Suggests)" vorselin-report
      want_program usr/bin/vorselin
      want_file usr/share/man/man1/vorselin.1.gz
      want_file usr/share/man/ru/man1/vorselin.1.gz
      want_file "usr/share/applications/$app_id.desktop"
      want_file "usr/share/metainfo/$app_id.metainfo.xml"
      want_file usr/share/icons/hicolor/scalable/apps/vorselin.svg
      for n in $sizes; do
        want_file "usr/share/icons/hicolor/${n}x$n/apps/vorselin.png"
      done
      ;;
    libvorselin-dev)
      [ "$(field Section)" = libdevel ] || fail "$pkg: Section $(field Section)"
      # The core needs the C++ standard library alone.
      for p in libqt6core6 $gui; do lacks Depends "$depends" "$p"; done
      multiarch=usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null)
      want_file usr/include/vorselin/vorselin.h
      want_file "$multiarch/libvorselin.a"
      want_file "$multiarch/pkgconfig/vorselin.pc"
      want_file "$multiarch/cmake/Vorselin/VorselinConfig.cmake"
      ;;
    python3-vorselin)
      [ "$(field Section)" = python ] || fail "$pkg: Section $(field Section)"
      has Depends "$depends" python3
      for p in libqt6core6 $gui; do lacks Depends "$depends" "$p"; done
      grep -q '^\./usr/lib/python3/dist-packages/vorselin/_vorselin\.cpython-.*\.so$' "$scratch/$pkg.paths" ||
        fail "$pkg lacks /usr/lib/python3/dist-packages/vorselin/_vorselin.cpython-*.so"
      ;;
  esac
done
twice=$(sort "$scratch/all-paths" | uniq -d)
[ -z "$twice" ] || fail "files in more than one package: $twice"

# The manual pages as packaged name the paths the packages install.
for deb in $debs; do
  pkg=$(dpkg-deb -f "$deb" Package)
  mkdir "$scratch/root-$pkg" && dpkg-deb -x "$deb" "$scratch/root-$pkg" || fail "dpkg-deb -x $pkg"
  for page in $(find "$scratch/root-$pkg/usr/share/man" -name '*.gz' 2>/dev/null); do
    shown=${page#"$scratch/root-$pkg"}
    gzip -dc "$page" | sed 's/\\-/-/g' | grep -o '/usr/[^ ,;:()"]*' | sed 's/[.]$//' | sort -u |
      while read -r path; do
        grep -qx "\\.$path" "$scratch/all-paths" || echo "$shown names $path, which no package installs"
      done >>"$scratch/page-paths"
    if [ "$pkg" = vorselin-report ]; then
      gzip -dc "$page" | sed 's/\\-/-/g' | grep -qF /usr/libexec/vorselin/vorselin-report-pdf ||
        echo "$shown does not name /usr/libexec/vorselin/vorselin-report-pdf" >>"$scratch/page-paths"
    fi
  done
done
if [ -s "$scratch/page-paths" ]; then
  while read -r line; do fail "$line"; done <"$scratch/page-paths"
fi

[ "$failures" -eq 0 ] || { cat "$scratch"/*.contents; echo "$failures check(s) failed" >&2; exit 1; }
echo "ok: $(for d in $debs; do basename "$d"; done | paste -sd ' ' -) are complete"
