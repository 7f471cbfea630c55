#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Vorselin developers
#
# check-deb.sh DEBS_DIR SOURCE_DIR APP_ID "ICON_SIZES"
#
# Checks the Debian packages that build-packages.sh made into DEBS_DIR as apt and dpkg will see
# them: one a package of debian/control, and a -dbgsym beside each that holds a binary, whose
# copy is stripped; the version of debian/changelog; a synopsis each package has alone; the
# dependencies that make each program start on a fresh system, those it merely profits from,
# and none of the GUI stack for the command line; Breaks and Replaces on the earlier single
# package for the files it held; Multi-Arch where Debian wants it; an AppStream release for
# each version of the changelog; xz, every folder and file readable by all whatever the
# builder's umask; their file lists (each file in one package), and the manual pages as
# packaged: every path under /usr that they name is a file of the packages. Exits 77
# (skipped) when no packages were built.
set -u
. "$(cd "$(dirname "$0")" && pwd)/built-packages.sh"
[ $# -eq 4 ] || { echo "usage: $0 DEBS_DIR SOURCE_DIR APP_ID SIZES" >&2; exit 2; }
dir=$1 source=$2 app_id=$3 sizes=$4
built_packages "$dir" dpkg-deb dpkg-parsechangelog file ar

version=$(dpkg-parsechangelog -l "$source/debian/changelog" -SVersion)
arch=$(dpkg --print-architecture)
multiarch=usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null)
deb_of() {
  f=$dir/$1_${version}_$arch.deb
  [ -f "$f" ] && echo "$f"
}
wanted=$(sed -n 's/^Package: *//p' "$source/debian/control")
stem=$(sed -n '1,/^$/s/^Description: *//p' "$source/debian/control")
for name in $wanted; do
  [ -n "$(deb_of "$name")" ] || fail "no package $name"
done
for deb in $debs; do
  name=$(dpkg-deb -f "$deb" Package)
  case $name in *-dbgsym) name=${name%-dbgsym} ;; esac
  echo "$wanted" | grep -qx "$name" || fail "$(basename "$deb") is of no package of debian/control"
done

names() { echo "$1" | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//' | sed '/^$/d'; }
# The GUI stack that the command line must not bring, by Depends or by Recommends.
gui="libqt6gui6 libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins qt6-wayland libqt6opengl6"

: >"$scratch/all-paths"
for deb in $debs; do
  pkg=$(dpkg-deb -f "$deb" Package)
  field() { dpkg-deb -f "$deb" "$1"; }
  [ "$(field Version)" = "$version" ] || fail "$pkg: Version $(field Version), expected $version"
  case $(field Maintainer) in *" <"*@*">") ;; *) fail "$pkg: Maintainer $(field Maintainer) is not 'Name <address>'" ;; esac
  ar t "$deb" | grep -qx 'data\.tar\.xz' || fail "$pkg: data not compressed with xz: $(ar t "$deb" | paste -sd ' ' -)"
  case $pkg in *-dbgsym)
    # A binary's debugging information, found by its build id.
    dpkg-deb -c "$deb" >"$scratch/$pkg.contents" || fail "dpkg-deb -c $pkg"
    grep -q '/usr/lib/debug/\.build-id/.*\.debug$' "$scratch/$pkg.contents" || fail "$pkg holds no .debug file"
    continue ;;
  esac
  long=$(field Description | awk 'length($0) > 80')
  [ -z "$long" ] || fail "$pkg: Description lines wider than 80 columns: $long"
  # One stem, the source's, and what this package is of it.
  synopsis=$(field Description | head -n 1)
  case $synopsis in "$stem" | "$stem ("*")") ;; *) fail "$pkg: synopsis '$synopsis' is not '$stem (...)'" ;; esac
  echo "$synopsis" >>"$scratch/synopses"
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
  # Whatever the umask of the build: folders and programs 755, every other file 644.
  modes=$(awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x|lrwxrwxrwx)$/' "$scratch/$pkg.contents")
  [ -z "$modes" ] || fail "$pkg: modes other than 755 and 644: $modes"
  # Every binary stripped (its debugging information is in the -dbgsym package).
  mkdir "$scratch/root-$pkg" && dpkg-deb -x "$deb" "$scratch/root-$pkg" || fail "dpkg-deb -x $pkg"
  for f in $(find "$scratch/root-$pkg" -type f); do
    kind=$(file -b "$f")
    case $kind in
      ELF*", not stripped"*) fail "$pkg: ${f#"$scratch/root-$pkg"} is not stripped" ;;
      ELF*) [ -n "$(deb_of "$pkg-dbgsym")" ] || fail "$pkg: ${f#"$scratch/root-$pkg"} has no $pkg-dbgsym" ;;
    esac
  done
  # The earlier single vorselin held the command line and its PDF writer: a package with
  # one of their files takes them over from it.
  if grep -qx -e '\./usr/bin/vorselin-report' -e '\./usr/libexec/vorselin/.*' "$scratch/$pkg.paths" &&
      [ "$pkg" != vorselin ]; then
    for relation in Breaks Replaces; do
      field "$relation" | grep -qF 'vorselin (<< 1.9.1~)' ||
        fail "$pkg: $relation lacks vorselin (<< 1.9.1~): $(field "$relation")"
    done
  fi
  grep -q '^\./usr/share/lintian/' "$scratch/$pkg.paths" && fail "$pkg: has lintian overrides"
  awk '$1 !~ /^d/ { print $6 }' "$scratch/$pkg.contents" >>"$scratch/all-paths"
  want_file() { grep -qx "\./$1" "$scratch/$pkg.paths" || fail "$pkg lacks /$1"; }
  want_program() {
    want_file "$1"
    grep -q "^-rwxr-xr-x .* \./$1\$" "$scratch/$pkg.contents" || fail "$pkg: /$1 is not mode 755"
  }
  want_file "usr/share/doc/$pkg/copyright"
  want_file "usr/share/doc/$pkg/changelog.Debian.gz"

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
    libvorselin1)
      [ "$(field Section)" = libs ] || fail "$pkg: Section $(field Section)"
      [ "$(field Multi-Arch)" = same ] || fail "$pkg: Multi-Arch '$(field Multi-Arch)', expected same"
      # The core needs the C++ standard library alone.
      for p in libqt6core6 $gui; do lacks Depends "$depends" "$p"; done
      want_file "$multiarch/libvorselin.so.1"
      # What a program linked with it depends on: the symbols with the version each came in,
      # under the library's version node alone.
      dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./symbols >"$scratch/symbols" 2>/dev/null ||
        fail "$pkg has no symbols file"
      head -n 1 "$scratch/symbols" | grep -qx 'libvorselin\.so\.1 libvorselin1 #MINVER#' ||
        fail "$pkg: symbols file starts '$(head -n 1 "$scratch/symbols")'"
      stray=$(sed -n 's/^ \([^ ]*\) .*/\1/p' "$scratch/symbols" | grep -v '@VORSELIN_1$')
      [ -z "$stray" ] || fail "$pkg exports beyond VORSELIN_1: $stray"
      ;;
    libvorselin-dev)
      [ "$(field Section)" = libdevel ] || fail "$pkg: Section $(field Section)"
      [ "$(field Multi-Arch)" = same ] || fail "$pkg: Multi-Arch '$(field Multi-Arch)', expected same"
      echo "$depends" | grep -qF "libvorselin1 (= $version)" ||
        fail "$pkg: Depends not on libvorselin1 of its own version"
      for p in libqt6core6 $gui; do lacks Depends "$depends" "$p"; done
      want_file usr/include/vorselin/vorselin.h
      want_file "$multiarch/libvorselin.a"
      want_file "$multiarch/libvorselin.so"
      want_file "$multiarch/pkgconfig/vorselin.pc"
      want_file "$multiarch/cmake/Vorselin/VorselinConfig.cmake"
      want_file usr/share/doc/libvorselin-dev/cpp-api.md.gz
      want_file usr/share/doc/libvorselin-dev/examples/cpp/report.cpp
      ;;
    python3-vorselin)
      [ "$(field Section)" = python ] || fail "$pkg: Section $(field Section)"
      has Depends "$depends" python3
      for p in libqt6core6 $gui; do lacks Depends "$depends" "$p"; done
      want_file usr/share/doc/python3-vorselin/README.md
      want_file usr/share/doc/python3-vorselin/examples/example.py
      grep -q '^\./usr/lib/python3/dist-packages/vorselin/_vorselin\.cpython-.*\.so$' "$scratch/$pkg.paths" ||
        fail "$pkg lacks /usr/lib/python3/dist-packages/vorselin/_vorselin.cpython-*.so"
      ;;
  esac
done
twice=$(sort "$scratch/all-paths" | uniq -d)
[ -z "$twice" ] || fail "files in more than one package: $twice"
# The window's AppStream data has a release for each version the changelog tells of.
metainfo=$scratch/root-vorselin/usr/share/metainfo/$app_id.metainfo.xml
for v in $(sed -n 's/^vorselin (\([^)-]*\)\(-[^)]*\)\{0,1\}).*/\1/p' "$source/debian/changelog"); do
  grep -q "<release version=\"$v\"" "$metainfo" 2>/dev/null || fail "no AppStream release $v in vorselin"
done
# apt-cache search and dpkg -l tell the packages apart by the synopsis alone.
same=$(sort "$scratch/synopses" | uniq -d)
[ -z "$same" ] || fail "more than one package says: $same"

# The manual pages as packaged name the paths the packages install.
for deb in $debs; do
  pkg=$(dpkg-deb -f "$deb" Package)
  case $pkg in *-dbgsym) continue ;; esac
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
