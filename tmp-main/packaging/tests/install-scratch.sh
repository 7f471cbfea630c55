# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Vorselin developers
#
# Sourced by the checks that read the installed tree.
# install_scratch CMAKE BUILD_DIR CONFIG: installs the build under /usr into a new scratch
# DESTDIR ($scratch, removed on exit), with cmake's log in $scratch/install.log; exits with
# a message when it cannot.
install_scratch() {
  scratch=$(mktemp -d) || exit 1
  trap 'rm -rf "$scratch"' EXIT INT TERM
  if ! DESTDIR=$scratch "$1" --install "$2" --config "$3" --prefix /usr \
      >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log" >&2
    echo "FAIL: cmake --install" >&2
    exit 1
  fi
}
