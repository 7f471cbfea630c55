#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Vorselin developers
#
# check-consumers.sh CMAKE BUILD_DIR CONFIG REPORT_PROGRAM SOURCE_DIR [PYTHON]
#
# Installs the components "lib", "dev" and "python" into a scratch prefix and uses them from
# outside the tree, as their users do: a program built by CMake (find_package) on the static
# and on the shared library, the same built by a plain c++ call with pkg-config's flags, and
# the same made a shared object of its own on the static library (which must export nothing
# of Vorselin's) answer as vorselin-report does, byte for byte, on dates chosen afresh; the
# installed Python module (where PYTHON, the python3 it is built for, is given) passes its
# tests. Exits 77 (skipped) without pkg-config.
set -u
[ $# -ge 5 ] || { echo "usage: $0 CMAKE BUILD_DIR CONFIG REPORT_PROGRAM SOURCE_DIR [PYTHON]" >&2; exit 2; }
cmake=$1 build=$2 config=$3 report=$4 source=$5 python=${6:-}
here=$source/tests/library
command -v pkg-config >/dev/null 2>&1 || { echo "SKIP: pkg-config is not installed"; exit 77; }

scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT INT TERM
prefix=$scratch/prefix
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

components="lib dev"
[ -n "$python" ] && components="lib dev python"
for component in $components; do
  if ! "$cmake" --install "$build" --config "$config" --prefix "$prefix" --component $component \
      >"$scratch/install-$component.log" 2>&1; then
    cat "$scratch/install-$component.log" >&2
    echo "FAIL: cmake --install --component $component" >&2
    exit 1
  fi
done

# The development files and nothing else of the program (but each package's licence and
# changelog).
(cd "$prefix" && find . -type f | sed 's|^\./||' | sort) >"$scratch/installed"
# Where the prefix's python3 looks: lib/python3/dist-packages under /usr, else lib/python3.X/...
pydir=$(cd "$prefix" && ls -d lib/python3*/*-packages 2>/dev/null | head -n 1)
pyre=$(printf '%s' "$pydir" | sed 's/\./\\./g')
for wanted in 'include/vorselin/vorselin\.h' 'include/vorselin/export\.h' \
    'include/vorselin/version\.h' 'lib.*/libvorselin\.a' 'lib.*/libvorselin\.so\.1\.[0-9.]*' \
    'lib.*/cmake/Vorselin/VorselinConfig\.cmake' 'lib.*/cmake/Vorselin/VorselinConfigVersion\.cmake' \
    'lib.*/cmake/Vorselin/VorselinTargets\.cmake' 'lib.*/cmake/Vorselin/VorselinSharedTargets\.cmake' \
    'lib.*/pkgconfig/vorselin\.pc' \
    ${python:+"$pyre/vorselin/_vorselin\\..*\\.so"} ${python:+"$pyre/vorselin/__init__\\.py"} \
    ${python:+"$pyre/vorselin/_vorselin\\.pyi"} ${python:+"$pyre/vorselin/py\\.typed"} \
    ${python:+"$pyre/vorselin-[0-9.]*\\.dist-info/METADATA"}; do
  grep -qx "$wanted" "$scratch/installed" || fail "not installed: $wanted"
done
extra=$(grep -v -e '^include/vorselin/\(vorselin\|export\|version\)\.h$' \
  -e '^lib.*/libvorselin\.\(a\|so\.1\.[0-9.]*\)$' \
  -e '^lib.*/cmake/Vorselin/' -e '^lib.*/pkgconfig/vorselin\.pc$' \
  -e "^$pyre/vorselin/\\(_vorselin\\..*\\.so\\|__init__\\.py\\|_vorselin\\.pyi\\|py\\.typed\\)\$" \
  -e "^$pyre/vorselin-[0-9.]*\\.dist-info/\\(METADATA\\|INSTALLER\\)\$" \
  -e '^share/doc/\(libvorselin1\|libvorselin-dev\|python3-vorselin\)/\(copyright\|changelog\.gz\)$' \
  "$scratch/installed")
[ -z "$extra" ] || fail "installed beyond the library and the module: $extra"

# The library by its SONAME, the link-time name beside it; only the API exported.
lib=$(find "$prefix" -name 'libvorselin.so.1.*' | head -n 1)
libdir=$(dirname "$lib")
[ -n "$lib" ] && [ "$(readlink "$libdir/libvorselin.so.1")" = "$(basename "$lib")" ] &&
  [ "$(readlink "$libdir/libvorselin.so")" = libvorselin.so.1 ] ||
  fail "libvorselin.so -> libvorselin.so.1 -> $(basename "$lib") is not installed"
[ -n "$lib" ] && readelf -d "$lib" | grep -q 'SONAME.*\[libvorselin\.so\.1\]' ||
  fail "libvorselin.so.1 does not bear its SONAME"
# exported SO: the symbols SO defines for others, demangled.
exported() { nm -D --defined-only "$1" | awk '{ print $NF }' | c++filt; }
[ -n "$lib" ] && exported "$lib" | grep -v -e '^vorselin::v1::' -e '^VORSELIN_1$' \
  >"$scratch/lib-exports"
[ -s "$scratch/lib-exports" ] && fail "libvorselin.so.1 exports more than its API: $(head -n 5 "$scratch/lib-exports")"

# The consumer, built by CMake against the prefix on each library; with the static one, also
# as a shared object of its own and its driver.
for kind in static shared; do
  on=OFF
  [ $kind = shared ] && on=ON
  if ! { "$cmake" -S "$here/consumer" -B "$scratch/cmake-$kind" -DCMAKE_BUILD_TYPE=Release \
           -DCMAKE_PREFIX_PATH="$prefix" -DCONSUMER_SHARED=$on &&
         "$cmake" --build "$scratch/cmake-$kind"; } >"$scratch/cmake-$kind.log" 2>&1; then
    cat "$scratch/cmake-$kind.log" >&2
    fail "the CMake consumer on the $kind library does not build"
  fi
done
readelf -d "$scratch/cmake-static/consumer" 2>/dev/null | grep -q 'NEEDED.*libvorselin' &&
  fail "the consumer of Vorselin::vorselin needs libvorselin.so"
readelf -d "$scratch/cmake-shared/consumer" 2>/dev/null | grep -q 'NEEDED.*\[libvorselin\.so\.1\]' ||
  fail "the consumer of Vorselin::vorselin_shared does not load libvorselin.so.1"
plugin=$(find "$scratch/cmake-static" -name 'libconsumer_plugin.so')
if [ -n "$plugin" ]; then
  leaked=$(exported "$plugin" | grep -i 'vorselin')
  [ -z "$leaked" ] || fail "a consumer's shared object exports Vorselin's: $(echo "$leaked" | head -n 5)"
fi

# The development files alone (no shared library installed): the static target still works,
# and asking for the shared one fails at find_package.
only=$scratch/dev-only
"$cmake" --install "$build" --config "$config" --prefix "$only" --component dev \
  >"$only.log" 2>&1 || fail "cmake --install --component dev alone"
if ! { "$cmake" -S "$here/consumer" -B "$only-static" -DCMAKE_PREFIX_PATH="$only" \
         -DCMAKE_BUILD_TYPE=Release && "$cmake" --build "$only-static"; } >>"$only.log" 2>&1; then
  cat "$only.log" >&2
  fail "the static consumer does not build without the shared library installed"
fi
"$cmake" -S "$here/consumer" -B "$only-shared" -DCMAKE_PREFIX_PATH="$only" -DCONSUMER_SHARED=ON \
  >>"$only.log" 2>&1 && fail "find_package(Vorselin COMPONENTS shared) without the shared library"

# And by a plain c++ call with pkg-config's flags alone: the shared library, found at run time
# through LD_LIBRARY_PATH as an install under another prefix needs.
pc=$(find "$prefix" -name vorselin.pc)
flags=$(PKG_CONFIG_PATH=$(dirname "$pc") pkg-config --cflags --libs vorselin) ||
  fail "pkg-config --cflags --libs vorselin"
# shellcheck disable=SC2086 # the flags are words
c++ -o "$scratch/pc-consumer" "$here/consumer/consumer.cpp" $flags ||
  fail "the pkg-config consumer does not build"
# Installed under /usr, the folders are the system's, which pkg-config leaves out.
DESTDIR=$scratch/root "$cmake" --install "$build" --config "$config" --prefix /usr --component dev \
  >"$scratch/install-usr.log" 2>&1 || fail "cmake --install --prefix /usr --component dev"
# shellcheck disable=SC2046 # its words, without pkg-config's trailing blank
usr_flags=$(echo $(PKG_CONFIG_PATH=$(dirname "$(find "$scratch/root" -name vorselin.pc)") \
  pkg-config --cflags vorselin))
[ "$usr_flags" = "-std=c++20" ] || fail "pkg-config --cflags under /usr gives '$usr_flags'"

"${python:-python3}" "$here/random-dates.py" 300 >"$scratch/dates" || exit 1
today=$("${python:-python3}" -c 'import random; print(f"{random.randint(1990, 2040)}-{random.randint(1, 12):02}-{random.randint(1, 28):02}")')
echo "today $today"
export LD_LIBRARY_PATH="$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
version=$("$report" --version | sed -n '1s/.* //p')
# in_locale LANG COMMAND...: COMMAND with the dates' locale LANG alone ("" for none).
in_locale() {
  lang=$1
  shift
  if [ -n "$lang" ]; then
    env -u LC_ALL -u LC_TIME LANG="$lang" "$@"
  else
    env -u LC_ALL -u LC_TIME -u LANG "$@"
  fi
}
# compare NAME MODE LANG CONSUMER: the consumer's answers in that mode against the command
# line's, both in that locale.
compare() {
  name=$1 mode=$2 lang=$3 consumer=$4
  case $mode in
    report|report-value|report-parts) in_locale "$lang" "$report" --today "$today" - ;;
    report-iso) in_locale sv_SE.UTF-8 "$report" --today "$today" - ;;
    square|square-value) "$report" --square - ;;
    classical-square) "$report" --classical --square - ;;
    numbers) "$report" --numbers - ;;
    classical-numbers) "$report" --classical --numbers - ;;
    numbers-struct) "$report" --numbers - | tail -n +2 ;;
    classical-numbers-struct) "$report" --classical --numbers - | tail -n +2 ;;
  esac <"$scratch/dates" >"$scratch/expected" 2>/dev/null
  in_locale "$lang" "$consumer" "$mode" "$today" <"$scratch/dates" >"$scratch/got" 2>"$scratch/got.err"
  status=$?
  if ! cmp -s "$scratch/expected" "$scratch/got"; then
    fail "$name $mode (LANG=$lang) differs from vorselin-report:"
    diff "$scratch/expected" "$scratch/got" | head -n 20 >&2
  fi
  # The rejected dates get the command line's message.
  if grep -qv -e '^consumer: дата не распознана: «.*» — ожидается ДД.ММ.ГГГГ' \
      -e '^consumer: неверная дата: «.*» — \(день\|месяц\|год\) .* вне диапазона' "$scratch/got.err"; then
    fail "$name $mode: unexpected messages"
    head -n 5 "$scratch/got.err" >&2
  fi
  [ "$status" -eq 0 ] || [ "$status" -eq 2 ] || fail "$name $mode exited $status"
}
for consumer in "$scratch/cmake-static/consumer" "$scratch/cmake-shared/consumer" \
    "$scratch/cmake-static/plugin-consumer" "$scratch/pc-consumer"; do
  [ -x "$consumer" ] || continue
  name=${consumer#"$scratch/"}
  got=$("$consumer" version)
  [ "$got" = "$version $version $version" ] ||
    fail "$name: headers' and library's versions '$got', vorselin-report's $version"
  for mode in report report-value report-parts report-iso square square-value classical-square \
      numbers classical-numbers numbers-struct classical-numbers-struct; do
    compare "$name" $mode ru_RU.UTF-8 "$consumer"
  done
done
# The plans' dates follow the locale as the command line's do, by default.
for lang in de_DE.UTF-8 en_US.UTF-8 ar_EG.UTF-8 bg_BG C.UTF-8 ""; do
  compare cmake-shared/consumer report "$lang" "$scratch/cmake-shared/consumer"
done
# The local date is the command line's today.
before=$(date +%F)
got=$("$scratch/cmake-shared/consumer" today)
after=$(date +%F)
[ "$got" = "$before" ] || [ "$got" = "$after" ] || fail "LocalToday() is $got, the local date $before"

# README's examples, as they stand, print what the command line prints.
in_locale ru_RU.UTF-8 "$report" --today 2024-03-15 29.12.1975 >"$scratch/example-expected"
"${python:-python3}" "$source/tests/readme/program-example" "$source/README.md" cpp \
  >"$scratch/example.cpp" || fail "README has no C++ example"
# shellcheck disable=SC2086
if c++ -o "$scratch/example" "$scratch/example.cpp" $flags; then
  in_locale ru_RU.UTF-8 "$scratch/example" | cmp -s - "$scratch/example-expected" ||
    fail "README's C++ example does not print the command line's report"
else
  fail "README's C++ example does not build"
fi
# The example for the packages, as its comment says to build it.
if { "$cmake" -S "$source/examples/cpp" -B "$scratch/example-build" -DCMAKE_BUILD_TYPE=Release \
       -DCMAKE_PREFIX_PATH="$prefix" && "$cmake" --build "$scratch/example-build"; } \
     >"$scratch/example-build.log" 2>&1; then
  # A day may end between the two runs.
  in_locale de_DE.UTF-8 "$report" 29.12.1975 1.2.1990 >"$scratch/example-before" 2>/dev/null
  in_locale de_DE.UTF-8 "$scratch/example-build/report" 29.12.1975 1.2.1990 >"$scratch/example-got"
  in_locale de_DE.UTF-8 "$report" 29.12.1975 1.2.1990 >"$scratch/example-after" 2>/dev/null
  cmp -s "$scratch/example-got" "$scratch/example-before" ||
    cmp -s "$scratch/example-got" "$scratch/example-after" ||
    fail "examples/cpp/report.cpp does not print the command line's reports"
else
  cat "$scratch/example-build.log" >&2
  fail "examples/cpp does not build"
fi
if [ -n "$python" ]; then
  "$python" "$source/tests/readme/program-example" "$source/README.md" python \
    >"$scratch/example.py" || fail "README has no Python example"
  PYTHONPATH=$prefix/$pydir in_locale ru_RU.UTF-8 "$python" "$scratch/example.py" |
    cmp -s - "$scratch/example-expected" ||
    fail "README's Python example does not print the command line's report"
  # Its metadata, as pip and importlib.metadata read it.
  PYTHONPATH=$prefix/$pydir "$python" -c 'import importlib.metadata as m, vorselin
assert m.version("vorselin") == vorselin.__version__' || fail "the installed module's dist-info"
fi

# The installed module, with the tests of the build's own.
if [ -n "$python" ]; then
  PYTHONPATH=$prefix/$pydir PYTHONDONTWRITEBYTECODE=1 VORSELIN_REPORT=$report \
    "$python" -m pytest -q -p no:cacheprovider "$source/tests/python" ||
    fail "the installed Python module"
fi

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "ok: the library and the module work from an install, as vorselin-report"
