#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the whole suite as built for use, the
# whole suite again with AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz targets
# for a bounded time (FUZZ_SECONDS each, 15 by default), and the whole program built for
# Windows, under Wine.
set -euo pipefail

# Run as root, some tests run as the user nobody (root ignores permission bits): they need the
# checkout where nobody can read it. A checkout that nobody cannot reach (in root's home folder,
# or in a folder made by mktemp -d) is tested from a copy in a folder that nobody can read,
# built afresh there, and removed after.
checkout=$(cd "$(dirname "$0")/.." && pwd)
nobody_runs() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
if [ "$(id -u)" = 0 ] && ! nobody_runs test -r "$checkout/CMakeLists.txt"; then
    copy=$(mktemp -d /tmp/tarvik-test.XXXXXX)
    echo "== the user nobody cannot read $checkout: testing a copy of it in $copy"
    tar -C "$checkout" --exclude=./build --exclude='./build-*' -cf - . | tar -C "$copy" -xf -
    chmod -R a+rX "$copy"
    status=0
    bash "$copy/scripts/test.sh" "$@" || status=$?
    rm -rf "$copy"
    exit $status
fi

source "$(dirname "$0")/setup.sh"
# GoogleTest; for the end-to-end tests an X server, a window manager and X tools (xrandr among
# them); for the sound test a PulseAudio daemon and its recorder; for the accessibility test
# D-Bus, the AT-SPI buses
# and a Python client; the desktop's validators and a Windows resource compiler for the install
# tests, and the Debian package tools and lintian for the package's; a headless weston with
# XWayland and Qt's Wayland platform for the Wayland test; clang and its runtimes for the fuzz
# targets; shellcheck for the scripts; heaptrack for the benchmark's smoke run; xssstate (in
# suckless-tools) to read the X server's screen saver; librsvg to render the scalable icon; curl
# and ss (iproute2) to reach and see the remote's socket; Chromium headless with its driver and
# Selenium for the remote's pages; faketime to give the exam board's tests a morning's clock
# from outside.
TEST_PACKAGES=(libgtest-dev xvfb openbox xdotool x11-utils imagemagick pulseaudio pulseaudio-utils
    x11-xserver-utils dbus-daemon dbus-bin at-spi2-core procps python3 python3-gi gir1.2-atspi-2.0
    desktop-file-utils appstream libxml2-utils binutils-mingw-w64-x86-64
    clang libclang-rt-14-dev shellcheck dpkg-dev lintian weston xwayland qt6-wayland heaptrack
    suckless-tools librsvg2-bin curl iproute2 chromium chromium-driver python3-selenium faketime)
# For Windows: MinGW-w64 and Wine; NSIS for the installer, icoutils to read the resources of what
# it makes, osslsigncode and openssl to sign the packages with a throwaway certificate.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix googletest wine wine64 nsis icoutils osslsigncode openssl)
install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"

# Qt for Windows (scripts/qt-windows.sh) is built beside the Linux builds and suites, at the
# lowest priority: on a new machine it is the longest step (12 to 17 minutes on 2 cores), and the
# suites mostly wait on real time, so it takes the processor they leave. Everything that uses
# apt comes first, so that nothing asks apt for anything while the suites read it. The build
# gets a process group of its own (job control, for that one start), stopped if this script ends
# before it, in this script's session: where the kernel shares the processor between sessions
# (autogroups), nice counts only within one.
"$ROOT/scripts/qt-windows.sh" --fetch
"$ROOT/scripts/libs-windows.sh" --fetch
qt_out=$(mktemp) qt_log=$(mktemp)
set -m
nice -n 19 "$ROOT/scripts/qt-windows.sh" >"$qt_out" 2>"$qt_log" </dev/null &
qt_pid=$!
set +m
trap '[ -z "$qt_pid" ] || kill -- -"$qt_pid" 2>/dev/null || true; rm -f "$qt_out" "$qt_log"' EXIT
trap 'exit 130' INT TERM

# shellcheck disable=SC2119 # what it needs is installed above
tarvik_setup

failed=0
echo "== shellcheck"
(cd "$ROOT" && git ls-files -z '*.sh' .ci/run | xargs -0 shellcheck) || failed=1

run_suite() {
    echo "== $1"
    (cd "$2" && ctest --output-on-failure --timeout 600) || failed=1
}

run_suite "Tarvik" "$BUILD"

build_tree "$ROOT/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVIK_SANITIZE=ON
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$ROOT/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
run_suite "Tarvik with AddressSanitizer and UndefinedBehaviorSanitizer" "$ROOT/build-asan"

CC=clang CXX=clang++ build_tree "$ROOT/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVIK_FUZZ=ON \
    -DFUZZ_SECONDS="${FUZZ_SECONDS:-15}"
run_suite "fuzz targets" "$ROOT/build-fuzz"

# Tarvik for Windows: Qt for Windows built from Debian's source once and cached outside the
# checkout (begun above), the whole program built with MinGW-w64 against it and
# deployed (build-windows/deploy); its tests under Wine, in a Wine prefix of its own, as the
# user nobody when this runs as root (tests/windows/wine.sh), in a private X session: the core's
# tests, the differential test (over a fixed corpus, checked in), the windows' suites on
# the Windows platform plugin, the deployed program end to end, and the zip and the installer
# that cpack makes of it.
echo "== Qt for Windows: $(tail -n1 "$qt_log")"
wait "$qt_pid" || { cat "$qt_log" >&2; exit 1; }
qt_pid= # ended: its id is no longer its own
grep -v 'so far$' "$qt_log" || true # what it said, without its progress every 30 s
qt_windows=$(cat "$qt_out")
# The remote's C libraries for Windows (scripts/libs-windows.sh): seconds, once per machine.
libs_windows=$("$ROOT/scripts/libs-windows.sh")
windows_prefixes="$qt_windows;$libs_windows"
# A tree configured with other prefixes (a Qt of other options, under another key) would go on
# using the packages it found there, whatever CMAKE_PREFIX_PATH now says: it is configured anew.
windows_cache="$ROOT/build-windows/CMakeCache.txt"
if [ -f "$windows_cache" ] &&
    ! grep -qxF "CMAKE_PREFIX_PATH:UNINITIALIZED=$windows_prefixes" "$windows_cache"; then
    echo "== Tarvik for Windows: configured with other prefixes before, configured anew"
    rm -rf "$windows_cache" "$ROOT/build-windows/CMakeFiles"
fi
build_tree "$ROOT/build-windows" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_PREFIX_PATH="$windows_prefixes" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DTARVIK_HOST_BUILD="$BUILD"
TARVIK_WINEPREFIX=$(mktemp -d)
export TARVIK_WINEPREFIX
wine_suite() { # in a subshell of its own
    local wine_sh="$ROOT/tests/windows/wine.sh"
    (unset DISPLAY WAYLAND_DISPLAY && "$wine_sh" wineboot --init) >"$ROOT/build-windows/wineboot.log" 2>&1 ||
        { cat "$ROOT/build-windows/wineboot.log"; return 1; }
    "$wine_sh" stop
    echo "== Tarvik for Windows, under Wine"
    "$ROOT/tests/windows/session.sh" ctest --test-dir "$ROOT/build-windows" --output-on-failure \
        --timeout 600 || failed=1
    "$wine_sh" stop
    return $failed
}
as_nobody=()
if [ "$(id -u)" = 0 ]; then
    chown nobody:nogroup "$TARVIK_WINEPREFIX"
    as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
if ! "${as_nobody[@]}" test -r "$ROOT/CMakeLists.txt"; then
    echo "== Tarvik for Windows: the user nobody, who runs it, cannot read $ROOT" >&2
    failed=1
else
    (wine_suite) || failed=1
fi
rm -rf "$TARVIK_WINEPREFIX"

exit $failed
