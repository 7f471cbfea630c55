#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Vorselin developers
#
# check-completion.sh COMPLETION_FILE REPORT_EXE
#
# Runs the bash completion of vorselin-report as bash would on typed command lines, and checks
# that it offers every option and every --format value that the program's --help lists (which
# it reads from the program).
set -u
[ $# -eq 2 ] || { echo "usage: $0 COMPLETION_FILE REPORT_EXE" >&2; exit 2; }
completion=$1 exe=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/help-options.sh"

# shellcheck source=/dev/null
. "$completion" || { echo "FAIL: $completion does not load" >&2; exit 1; }
complete -p vorselin-report >/dev/null 2>&1 || { echo "FAIL: no completion for vorselin-report" >&2; exit 1; }

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT INT TERM
touch "$scratch/report one.txt" "$scratch/report.rtf" "$scratch/other"

# offered WORD...: what the completion offers for the words, the last one being completed
# (as bash splits them: "--format=r" is "--format" "=" "r"); one line, sorted, "|" between.
offered() {
  COMP_WORDS=("$exe" "$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _vorselin_report
  printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | paste -sd '|' -
}

# words (tab-separated) -> expected
while IFS=$'\t' read -r words expected; do
  [ -n "$words" ] || continue
  eval "set -- $words"
  got=$(cd "$scratch" && offered "$@")
  [ "$got" = "$expected" ] || fail "completing [$words]: got '$got', expected '$expected'"
done <<'CASES'
--fo	--format
--nu	--numbers
--cl	--classical
--format ''	json|pdf|rtf|text
--format r	rtf
--format =	json|pdf|rtf|text
--format = p	pdf
--format=t	--format=text
-o report	report one.txt|report.rtf
--output ''	other|report one.txt|report.rtf
--today ''	
29.12.1975 -- --	
--format x	
CASES

# Everything --help lists is offered.
help=$("$exe" --help) || { fail "$exe --help"; help=; }
options=$(help_options "$help")
[ -n "$options" ] || fail "no options found in --help"
all=$(offered - | tr '|' '\n')
for o in $options; do
  printf '%s\n' "$all" | grep -qxF -- "$o" || fail "option $o of --help is not completed"
done
formats=$(offered --format '' | tr '|' '\n')
for f in $(help_formats "$help"); do
  printf '%s\n' "$formats" | grep -qxF -- "$f" || fail "--format $f of --help is not completed"
done

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "ok: completion offers the options and formats of --help"
