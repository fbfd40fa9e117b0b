#!/usr/bin/env bash
# Builds the C libraries of the remote for 64-bit Windows, from Debian's own sources, with
# Debian's MinGW-w64, once per machine: http-parser (the HTTP request parser, MIT) and wslay (the
# WebSocket framing, MIT) as static libraries, and libqrencode (the QR codes, LGPL-2.1) as a DLL,
# so that the user may replace it. Prints the folder they are installed in:
# include/http_parser.h, include/wslay/, include/qrencode.h, lib/libhttp_parser.a,
# lib/libwslay.a, lib/libqrencode.dll.a, bin/libqrencode.dll, licenses/. The build is cached
# outside the checkout, in ${TARVIK_CACHE:-~/.cache/tarvik}/libs-mingw64-KEY, where KEY is made
# from the versions and the options below; a folder counts only once its stamp is written.
# Usage: scripts/libs-windows.sh [--fetch]   (messages on standard error, the folder on
#        standard output)
#   --fetch  only the steps that use the package manager (the compilers, the sources), and no
#            output
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/setup.sh
source "$ROOT/scripts/setup.sh"

HTTP_PARSER_VERSION=2.9.4-5
QRENCODE_VERSION=4.1.1-1
WSLAY_VERSION=1.1.1-3
# Built for size, as the toolkit is. http-parser is one C file; of qrencode only the library,
# without its command-line tool (and so without libpng), and without its own tests.
CFLAGS_SIZE=(-Os -ffunction-sections -fdata-sections)
QRENCODE_OPTIONS=(-DBUILD_SHARED_LIBS=YES -DWITH_TOOLS=NO -DWITH_TESTS=NO -DWITHOUT_PNG=YES
    -DCMAKE_BUILD_TYPE=MinSizeRel)
key=$(printf '%s\n' "$HTTP_PARSER_VERSION" "$QRENCODE_VERSION" "$WSLAY_VERSION" "${CFLAGS_SIZE[@]}" \
    "${QRENCODE_OPTIONS[@]}" | sha256sum | cut -c1-12)
CACHE=${TARVIK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvik}
PREFIX="$CACHE/libs-mingw64-$key"
STAMP="$PREFIX/.tarvik-complete"

say() { echo "libs-windows: $*" >&2; }

fetch_only=0
[ "${1:-}" = --fetch ] && fetch_only=1
if [ -f "$STAMP" ]; then
    [ "$fetch_only" = 1 ] || echo "$PREFIX"
    exit 0
fi

install_missing dpkg-dev cmake ninja-build gcc-mingw-w64-x86-64-posix >&2
deb_src_entry || exit 1
work="$CACHE/libs-mingw64-$key.work"
if [ ! -d "$work/src" ]; then
    rm -rf "$work"
    mkdir -p "$work/src.part"
    say "fetching the sources into $work"
    # http-parser with Debian's patches (a fix for request smuggling, CVE-2020-8287, among them).
    # Of qrencode the upstream tarball alone, checked against Debian's description: Debian's
    # two patches change only its configure script's verbosity and its PNG tool, neither built.
    (cd "$work" && apt-get source -qq --download-only "http-parser=$HTTP_PARSER_VERSION" >&2 &&
        dpkg-source -x ./http-parser_*.dsc src.part/http-parser >/dev/null &&
        apt-get source -qq --download-only --dsc-only "qrencode=$QRENCODE_VERSION" >&2 &&
        apt-get source -qq --download-only --tar-only "qrencode=$QRENCODE_VERSION" >&2 &&
        mkdir src.part/qrencode && tar -xjf qrencode_*.orig.tar.bz2 -C src.part/qrencode \
            --strip-components=1 &&
        apt-get source -qq --download-only --dsc-only "wslay=$WSLAY_VERSION" >&2 &&
        apt-get source -qq --download-only --tar-only "wslay=$WSLAY_VERSION" >&2 &&
        mkdir src.part/wslay && tar -xzf wslay_*.orig.tar.gz -C src.part/wslay \
            --strip-components=1 &&
        mv src.part src)
fi
[ "$fetch_only" = 0 ] || exit 0

rm -rf "$PREFIX"
trap 'say "the build did not finish; $PREFIX is not taken as done"' ERR
cc=x86_64-w64-mingw32-gcc-posix
mkdir -p "$PREFIX/include" "$PREFIX/lib" "$PREFIX/bin" "$PREFIX/licenses"

say "building http-parser (a static library)"
# Not strict, as Debian builds its own (the library of the Linux build): the same requests are
# taken on both systems.
"$cc" "${CFLAGS_SIZE[@]}" -DHTTP_PARSER_STRICT=0 -Wall -Wextra -c "$work/src/http-parser/http_parser.c" \
    -o "$work/http_parser.o"
rm -f "$PREFIX/lib/libhttp_parser.a"
x86_64-w64-mingw32-ar rcs "$PREFIX/lib/libhttp_parser.a" "$work/http_parser.o"
cp "$work/src/http-parser/http_parser.h" "$PREFIX/include/"

say "building wslay (a static library)"
# Its five C files, as its own build compiles them for MinGW (winsock2 for the byte order); the
# version header its configure step would write. Of Debian's source the upstream tarball alone:
# Debian's part (its packaging) is not served either, and patches nothing of the library.
wslay="$work/src/wslay/lib"
sed "s/@PACKAGE_VERSION@/${WSLAY_VERSION%-*}/" "$wslay/includes/wslay/wslayver.h.in" \
    >"$wslay/includes/wslay/wslayver.h"
for unit in wslay_event wslay_frame wslay_net wslay_queue wslay_stack; do
    "$cc" "${CFLAGS_SIZE[@]}" -DHAVE_WINSOCK2_H -I"$wslay/includes" -c "$wslay/$unit.c" \
        -o "$work/$unit.o"
done
rm -f "$PREFIX/lib/libwslay.a"
x86_64-w64-mingw32-ar rcs "$PREFIX/lib/libwslay.a" "$work"/wslay_*.o
mkdir -p "$PREFIX/include/wslay"
cp "$wslay/includes/wslay/wslay.h" "$wslay/includes/wslay/wslayver.h" "$PREFIX/include/wslay/"

say "building libqrencode (a DLL)"
toolchain="$work/toolchain.cmake"
cat >"$toolchain" <<'EOF2'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF2
cmake -S "$work/src/qrencode" -B "$work/qrencode" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_C_FLAGS="${CFLAGS_SIZE[*]}" \
    -DCMAKE_SHARED_LINKER_FLAGS="-Wl,--gc-sections" "${QRENCODE_OPTIONS[@]}" \
    >"$work/qrencode.log" 2>&1 || { tail -40 "$work/qrencode.log" >&2; exit 1; }
cmake --build "$work/qrencode" >>"$work/qrencode.log" 2>&1 || { tail -40 "$work/qrencode.log" >&2; exit 1; }
# The library, its import library and its header (the manual page and pkg-config file stay out).
cp "$work/qrencode/libqrencode.dll" "$PREFIX/bin/"
cp "$work/qrencode/libqrencode.dll.a" "$PREFIX/lib/"
cp "$work/src/qrencode/qrencode.h" "$PREFIX/include/"

# The licences, and Debian's descriptions of the sources, with where they can be had.
cp "$work/src/http-parser/LICENSE-MIT" "$PREFIX/licenses/http-parser-LICENSE-MIT.txt"
cp "$work/src/http-parser/debian/copyright" "$PREFIX/licenses/http-parser-copyright.txt"
cp "$work/src/qrencode/COPYING" "$PREFIX/licenses/qrencode-COPYING.txt"
cp "$work/src/wslay/COPYING" "$PREFIX/licenses/wslay-COPYING.txt"
cp "$work"/*.dsc "$PREFIX/licenses/"
printf '%s\n' "$HTTP_PARSER_VERSION" "$QRENCODE_VERSION" "$WSLAY_VERSION" "${CFLAGS_SIZE[@]}" \
    "${QRENCODE_OPTIONS[@]}" >"$STAMP"
trap - ERR
rm -rf "$work"
say "http-parser, wslay and libqrencode for Windows installed in $PREFIX"
echo "$PREFIX"
