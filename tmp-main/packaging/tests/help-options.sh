# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Vorselin developers
#
# Sourced by the checks that compare the documentation with the program.
# help_options HELP_TEXT: the options that --help lists, one a line ("-o", "--output", "--").
# help_formats HELP_TEXT: the values that --help gives for --format, one a line.
help_options() {
  printf '%s\n' "$1" | awk '/^  -/ {
    for (i = 1; i <= NF; i++) {
      t = $i; sub(/,$/, "", t)
      if (t !~ /^-/) break
      print t
    } }'
}
help_formats() {
  printf '%s\n' "$1" | awk '/^  --format / { n = split($2, v, "|"); for (i = 1; i <= n; i++) print v[i] }'
}
