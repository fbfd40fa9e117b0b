#!/usr/bin/env bash
# Runs every fuzz target for longer: scripts/fuzz.sh [SECONDS_EACH] (default 600). Crashes are
# kept in build-fuzz/tests/fuzz/crash-*; turn each into a fixture test before fixing it.
source "$(dirname "$0")/setup.sh"
install_missing cmake ninja-build clang libclang-rt-14-dev
seconds=${1:-600}
CC=clang CXX=clang++ build_tree "$ROOT/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVIK_FUZZ=ON \
    -DFUZZ_SECONDS="$seconds"
cd "$ROOT/build-fuzz" && ctest --output-on-failure --timeout $((seconds * 2 + 60))
