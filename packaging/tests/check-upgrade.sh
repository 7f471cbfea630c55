#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Vorselin developers
#
# check-upgrade.sh DEBS_DIR
#
# Installs the packages that build-packages.sh made into DEBS_DIR over the earlier single
# package vorselin 1.9.0 (which held the window, the command line and its PDF writer), in a
# minimal Debian 12 made by debootstrap, as an administrator would with apt-get: the command
# line, its PDF writer, the window and the library each first, then the others, and all of
# them at once. Each order must end with every new package installed, its files as packaged
# (dpkg --verify), the command line writing a report and a PDF for an ordinary user, and the
# Python package's example the same report. The earlier package is stood in for by one that
# holds every path the window's, the command line's and the PDF writer's packages hold. Also
# prints what each package brings to a minimal system, as the README quotes it. Exits 77
# (skipped), saying why, where no such system can be made: not root, no debootstrap, or no
# way to Debian's mirror.
set -u
. "$(cd "$(dirname "$0")" && pwd)/built-packages.sh"
[ $# -eq 1 ] || { echo "usage: $0 DEBS_DIR" >&2; exit 2; }
dir=$1
[ "$(id -u)" -eq 0 ] || { echo "SKIP: a chroot needs root"; exit 77; }
built_packages "$dir" debootstrap dpkg-deb chroot timeout unshare setpriv
root=$scratch/root
arch=$(dpkg --print-architecture)

# The mirror is debootstrap's own; a system that cannot reach it skips the check.
if ! timeout 900 debootstrap --variant=minbase --arch="$arch" bookworm "$root" \
    >"$scratch/debootstrap.log" 2>&1; then
  echo "SKIP: debootstrap cannot make a minimal Debian 12: $(tail -n 1 "$scratch/debootstrap.log")"
  exit 77
fi
# With a /proc of its own (programs find their files from /proc/self/exe), gone when it ends.
in_root() {
  timeout 900 unshare --fork --pid --mount-proc="$root/proc" chroot "$root" \
    env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 "$@"
}
in_root apt-get update -qq >"$scratch/update.log" 2>&1 ||
  { echo "SKIP: apt-get update in the chroot: $(tail -n 1 "$scratch/update.log")"; exit 77; }

mkdir "$root/debs" && cp $debs "$root/debs/" || exit 1
new() { for p in "$@"; do ls "$root"/debs/"$p"_*.deb | sed "s|^$root||"; done; }
packages=$(for d in $debs; do dpkg-deb -f "$d" Package; done | grep -v -- '-dbgsym$')

# The stand-in for the earlier vorselin: stubs at every path of the three packages.
old=$scratch/old
mkdir -p "$old/DEBIAN" "$old/usr/share/doc/vorselin"
for p in vorselin vorselin-report vorselin-report-pdf; do
  dpkg-deb -c "$dir/${p}_"*.deb | awk '$1 !~ /^d/ { print $6 }' | grep -v '^\./usr/share/doc/'
done | while read -r path; do
  mkdir -p "$old/$(dirname "$path")" && echo stub >"$old/$path"
done
echo stub >"$old/usr/share/doc/vorselin/copyright"
cat >"$old/DEBIAN/control" <<CONTROL
Package: vorselin
Version: 1.9.0
Architecture: $arch
Maintainer: The Vorselin developers <author@vorselin.example>
Description: numerology calculator with a Russian interface
 The earlier single package.
CONTROL
dpkg-deb --root-owner-group --build "$old" "$root/vorselin_1.9.0.deb" >/dev/null || exit 1

# What each package brings to the minimal system, as apt counts it, without installing.
# brings "PACKAGE..." [APT_OPTION]
brings() {
  # shellcheck disable=SC2046,SC2086 # one argument a file
  in_root apt-get install --assume-no ${2:-} $(new $1) 2>&1 |
    awk '/newly installed/ { n = $3 } /additional disk space/ { s = $4 " " $5 }
         END { print n " packages, " s }'
}
for set in vorselin-report "vorselin-report vorselin-report-pdf" vorselin; do
  echo "brings: $set: $(brings "$set"), $(brings "$set" --no-install-recommends) without Recommends"
done

# install ORDER...: each word a step; a step's packages joined by "+".
install() {
  in_root dpkg --purge $packages vorselin >/dev/null 2>&1
  in_root dpkg -i /vorselin_1.9.0.deb >"$scratch/step.log" 2>&1 ||
    { cat "$scratch/step.log" >&2; fail "the earlier vorselin does not install"; return; }
  for step in "$@"; do
    # shellcheck disable=SC2046 # one argument a file
    if ! in_root apt-get install -y -q --no-install-recommends $(new $(echo "$step" | tr + ' ')) \
        >"$scratch/step.log" 2>&1; then
      tail -n 20 "$scratch/step.log" >&2
      fail "over vorselin 1.9.0, in the order $*: apt-get install of $step failed"
      return
    fi
  done
  version=$(dpkg-deb -f "$dir/vorselin_"*.deb Version)
  for p in $packages; do
    got=$(in_root dpkg-query -W -f '${Status} ${Version}' "$p" 2>/dev/null)
    [ "$got" = "install ok installed $version" ] || fail "order $*: $p is '$got'"
  done
  in_root dpkg --verify $packages >"$scratch/verify.log" 2>&1 ||
    fail "order $*: files not as packaged: $(cat "$scratch/verify.log")"
  in_root dpkg -S /usr/bin/vorselin-report 2>&1 | grep -q '^vorselin-report:' ||
    fail "order $*: /usr/bin/vorselin-report belongs to $(in_root dpkg -S /usr/bin/vorselin-report 2>&1)"
  # An ordinary user runs the command line, its PDF writer and the Python package's example,
  # which prints the command line's report.
  in_root setpriv --reuid=nobody --regid=nogroup --clear-groups env LC_ALL=ru_RU.UTF-8 sh -c \
      'cd /tmp && vorselin-report --today 2024-03-15 29.12.1975 >report.txt &&
       vorselin-report --format pdf -o report.pdf 29.12.1975 && head -c 5 report.pdf &&
       python3 /usr/share/doc/python3-vorselin/examples/example.py | cmp - report.txt' \
      >"$scratch/run.log" 2>&1 && grep -q '%PDF-' "$scratch/run.log" ||
    fail "order $*: as nobody: $(cat "$scratch/run.log")"
  rm -f "$root/tmp/report.txt" "$root/tmp/report.pdf"
  echo "ok: over vorselin 1.9.0, in the order $*"
}

# rest PACKAGE...: the others, joined by "+".
rest() {
  others=$packages
  for p in "$@"; do others=$(echo "$others" | grep -vx -e "$p"); done
  echo "$others" | paste -sd + -
}
all=$(echo "$packages" | paste -sd + -)
# The PDF writer comes with the command line it is a part of, at the same version.
install vorselin-report "$(rest vorselin-report)"
install vorselin-report-pdf+vorselin-report "$(rest vorselin-report-pdf vorselin-report)"
install vorselin "$(rest vorselin)"
install libvorselin-dev+libvorselin1 "$(rest libvorselin-dev libvorselin1)"
install "$all"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "ok: every order installs over the earlier vorselin"
