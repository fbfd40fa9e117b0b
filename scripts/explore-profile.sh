#!/usr/bin/env bash
# The differential test's exploring run: the round-trip fuzzer for SECONDS (default 600) from its
# seeds, then Tarvik's INI reader and writer against the platform's own (under Wine) over every
# input it found. An input that shows a difference is printed whole: add it to
# tests/windows/differences/ (and, when the difference is kept on purpose, its row to the table
# of tricky files in tests/windows/profilediff.cpp), so that CI's fixed corpus holds it.
# Usage: scripts/explore-profile.sh [SECONDS]   (after scripts/test.sh has built build-windows)
source "$(dirname "$0")/setup.sh"
install_missing cmake ninja-build clang libclang-rt-14-dev wine wine64
seconds=${1:-600}
CC=clang CXX=clang++ build_tree "$ROOT/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVIK_FUZZ=ON \
    -DFUZZ_SECONDS="$seconds"
(cd "$ROOT/build-fuzz" && ctest -R fuzz_roundtrip --output-on-failure --timeout $((seconds * 2 + 60)))
[ -e "$ROOT/build-windows/profilediff.exe" ] || { echo "no build-windows/profilediff.exe: run scripts/test.sh first" >&2; exit 1; }
TARVIK_WINEPREFIX=$(mktemp -d)
export TARVIK_WINEPREFIX
trap 'rm -rf "$TARVIK_WINEPREFIX"' EXIT
[ "$(id -u)" = 0 ] && chown nobody:nogroup "$TARVIK_WINEPREFIX"
(unset DISPLAY WAYLAND_DISPLAY && "$ROOT/tests/windows/wine.sh" wineboot --init) >/dev/null 2>&1
status=0
"$ROOT/tests/windows/wine.sh" --deployed "Z:${ROOT//\//\\}\\build-windows\\tests\\deployed" \
    "$ROOT/build-windows/profilediff.exe" "Z:$ROOT/build-fuzz/corpus/roundtrip" || status=$?
"$ROOT/tests/windows/wine.sh" stop
exit $status
