#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Vorselin developers
#
# check-manpages.sh CMAKE BUILD_DIR CONFIG HAVE_APP HAVE_CLI
#
# Installs the build into a scratch DESTDIR under /usr and reads the manual pages as man does:
# each program has its page in English and in Russian, man finds it under the installed
# tree, it renders without a single groff warning and has a whatis line, and the page of
# vorselin-report describes every option and format of --help, and no other, and names the
# address --help gives for faults (--help is made from the program's table of options). Exits
# 77 (skipped) without man-db or groff.
set -u
[ $# -eq 5 ] || { echo "usage: $0 CMAKE BUILD_DIR CONFIG HAVE_APP HAVE_CLI" >&2; exit 2; }
cmake=$1 build=$2 config=$3 have_app=$4 have_cli=$5
here=$(cd "$(dirname "$0")" && pwd)
. "$here/install-scratch.sh"
. "$here/help-options.sh"

for tool in man lexgrog nroff gzip; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

install_scratch "$cmake" "$build" "$config"
mandir=$scratch/usr/share/man
export LC_ALL=C.UTF-8 MANWIDTH=80 MANPAGER=cat PAGER=cat

for program in vorselin vorselin-report; do
  case $program in vorselin) wanted=$have_app ;; *) wanted=$have_cli ;; esac
  for lang in en ru; do
    # man -M searches no language subtrees of its own: a language is a tree of its own.
    case $lang in en) tree=$mandir ;; *) tree=$mandir/$lang ;; esac
    page=$tree/man1/$program.1.gz
    if [ "$wanted" != 1 ]; then
      [ -e "$page" ] && fail "$page installed without the program"
      continue
    fi
    [ -f "$page" ] || { fail "${page#"$scratch"} not installed"; continue; }
    gzip -t "$page" || fail "${page#"$scratch"} is not gzip"

    # man finds it by name, as a user types it.
    found=$(man -M "$tree" -w "$program" 2>&1)
    [ "$found" = "$page" ] || fail "man $program finds '$found', expected $page"

    # Rendered as lintian does it: any message of groff is a fault of the page.
    text=$scratch/$program.$lang.txt
    man --warnings -E UTF-8 -l -Tutf8 -Z "$page" >/dev/null 2>"$scratch/warnings" ||
      fail "man -l $page"
    if [ -s "$scratch/warnings" ]; then
      cat "$scratch/warnings" >&2
      fail "groff warnings in ${page#"$scratch"}"
    fi
    man -l "$page" >"$text" 2>/dev/null || fail "man -l $page"
    lexgrog "$page" >/dev/null 2>&1 || fail "${page#"$scratch"} has no whatis line (NAME section)"

    if [ "$program" = vorselin-report ] && [ -x "$scratch/usr/bin/$program" ]; then
      help=$("$scratch/usr/bin/$program" --help)
      for o in $(help_options "$help"); do
        grep -qwF -- "$o" "$text" || fail "$lang page of $program lacks option $o"
      done
      for f in $(help_formats "$help"); do
        grep -qwF -- "$f" "$text" || fail "$lang page of $program lacks --format $f"
      done
      # And it describes no option or format that --help lacks: each option's tag line stands
      # at the first indent, its description after two blanks or on the next line.
      help_opts=$(help_options "$help")
      tags=$(awk '/^       -/ { sub(/^ +/, ""); sub(/  .*/, ""); print }' "$text")
      for o in $(printf '%s\n' "$tags" | awk '{ for (i = 1; i <= NF; i++) { t = $i; sub(/,$/, "", t); if (t ~ /^-/) print t } }'); do
        printf '%s\n' "$help_opts" | grep -qxF -- "$o" || fail "$lang page of $program describes $o, which --help lacks"
      done
      page_formats=$(printf '%s\n' "$tags" | awk '$1 == "--format" { n = split($2, v, "|"); for (i = 1; i <= n; i++) print v[i] }')
      [ "$(printf '%s\n' "$page_formats" | sort)" = "$(help_formats "$help" | sort)" ] ||
        fail "$lang page of $program gives --format $(echo $page_formats | tr ' ' '|'), --help $(help_formats "$help" | paste -sd '|' -)"
      address=$(printf '%s\n' "$help" | tail -n 1 | sed -n 's/.*<\(.*@.*\)>.*/\1/p')
      [ -n "$address" ] || fail "--help names no address for faults"
      grep -qF -- "<$address>" "$text" || fail "$lang page of $program does not name <$address>"
    fi
  done
done

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "ok: manual pages are installed, found and clean"
