#!/usr/bin/env bash
# Builds Qt's base module for 64-bit Windows as DLLs, from Debian's own source of the Qt that
# Tarvik builds with on Linux, with Debian's MinGW-w64, once per machine. Prints the folder it
# is installed in. The build is cached outside the checkout, in
# ${TARVIK_CACHE:-~/.cache/tarvik}/qt-VERSION-mingw64-KEY, where KEY is made from the configure
# options below; a folder counts only once its stamp is written, after a complete install, so an
# interrupted build is begun again, never taken as done.
# Usage: scripts/qt-windows.sh [--fetch]   (messages on standard error, the folder on standard
#        output)
#   --fetch  only the steps that use the package manager (the tools, the source), and no output:
#            a build begun after it asks apt for nothing, so it can run beside other work
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/setup.sh
source "$ROOT/scripts/setup.sh"

QT_VERSION=6.4.2
# What Tarvik does not use is left out, and the rest is built for size: the program reaches
# labels, buttons, check boxes, group boxes, line edits and spin boxes, the message box, the
# colour dialog with its context menus, the Windows styles, accessibility, the Chinese
# translation, BMP/PNG/ICO pictures and plugins (the platform, the style, the sound module).
# Kept though Tarvik never shows them: what the Windows Vista style and the widgets module's
# compatibility code name without asking whether they are there (item views with tables, tab
# bars, text edits, the input dialog, main windows, tool bars and menu bars); and drag and drop,
# whose absence the application object does not build with; and regular expressions, whose
# bundled PCRE2 the core module asks for in any case.
# The rest is what the Windows build of qtbase needs to build from Debian's tarball: it has
# no src/3rdparty/wintab (tablet events off), and the Windows plugin asks for the dynamic
# OpenGL loader whenever it is on. Without Direct2D the DirectWrite font database must go too
# (Qt6Gui builds it only with Direct2D); text is drawn through GDI, as Windows' own dialogs
# draw it, so the bundled FreeType is not needed either; and it is shaped by Qt's own simple
# shaper, as Tarvik's texts (digits, Chinese, plain Latin) need no OpenType shaping (HarfBuzz
# off: the same pixels).
QT_OPTIONS=(
    -DBUILD_SHARED_LIBS=ON -DCMAKE_BUILD_TYPE=Release -DFEATURE_optimize_size=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DINPUT_opengl=no
    -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_opengl_dynamic=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
    -DFEATURE_testlib=ON
    # Core
    -DFEATURE_mimetype=OFF -DFEATURE_xmlstream=OFF -DFEATURE_process=OFF
    -DFEATURE_sharedmemory=OFF -DFEATURE_systemsemaphore=OFF -DFEATURE_filesystemwatcher=OFF
    -DFEATURE_commandlineparser=OFF -DFEATURE_gestures=OFF -DFEATURE_sha3_fast=OFF
    -DFEATURE_jalalicalendar=OFF -DFEATURE_hijricalendar=OFF -DFEATURE_timezone=OFF
    -DFEATURE_datetimeparser=OFF -DFEATURE_future=OFF -DFEATURE_proxymodel=OFF
    -DFEATURE_stringlistmodel=OFF -DFEATURE_processenvironment=OFF
    # Gui
    -DFEATURE_freetype=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_imageformat_jpeg=OFF
    -DFEATURE_imageformat_ppm=OFF -DFEATURE_imageformat_xbm=OFF -DFEATURE_movie=OFF
    -DFEATURE_pdf=OFF -DFEATURE_picture=OFF -DFEATURE_textodfwriter=OFF
    -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF -DFEATURE_raster_fp=OFF
    -DFEATURE_raster_64bit=OFF -DFEATURE_sessionmanager=OFF -DFEATURE_systemtrayicon=OFF
    -DFEATURE_undocommand=OFF -DFEATURE_desktopservices=OFF -DFEATURE_whatsthis=OFF
    -DFEATURE_image_heuristic_mask=OFF -DFEATURE_image_text=OFF
    -DFEATURE_imageio_text_loading=OFF -DFEATURE_filesystemmodel=OFF
    -DFEATURE_cssparser=OFF -DFEATURE_texthtmlparser=OFF -DFEATURE_colornames=OFF
    -DFEATURE_harfbuzz=OFF
    # Widgets
    -DFEATURE_style_fusion=OFF -DFEATURE_style_stylesheet=OFF -DFEATURE_dockwidget=OFF
    -DFEATURE_mdiarea=OFF -DFEATURE_splitter=OFF -DFEATURE_splashscreen=OFF
    -DFEATURE_lcdnumber=OFF -DFEATURE_toolbox=OFF -DFEATURE_statusbar=OFF
    -DFEATURE_progressbar=OFF -DFEATURE_dial=OFF -DFEATURE_scroller=OFF
    -DFEATURE_graphicsview=OFF -DFEATURE_graphicseffect=OFF -DFEATURE_calendarwidget=OFF
    -DFEATURE_datetimeedit=OFF -DFEATURE_keysequenceedit=OFF -DFEATURE_wizard=OFF
    -DFEATURE_commandlinkbutton=OFF -DFEATURE_rubberband=OFF -DFEATURE_sizegrip=OFF
    -DFEATURE_treewidget=OFF -DFEATURE_listwidget=OFF -DFEATURE_tablewidget=OFF
    -DFEATURE_columnview=OFF -DFEATURE_datawidgetmapper=OFF -DFEATURE_fontcombobox=OFF
    -DFEATURE_fontdialog=OFF -DFEATURE_errormessage=OFF -DFEATURE_textbrowser=OFF
    -DFEATURE_syntaxhighlighter=OFF -DFEATURE_completer=OFF -DFEATURE_formlayout=OFF
    -DFEATURE_statustip=OFF -DFEATURE_effects=OFF
    # Network: what the remote's plain-HTTP server on the room's network needs is a TCP server
    # and socket, the machine's addresses (QNetworkInterface) and its name (QHostInfo). No TLS
    # (neither Windows' Schannel nor OpenSSL: the remote speaks plain HTTP, and the certificate-only
    # TLS plugin that is left is never deployed), no DTLS, SCTP, UDP or DNS lookups, no proxies
    # (a server on the LAN goes through none), no HTTP client for QNetworkAccessManager (with
    # HTTP/2) and no authentication (GSSAPI, SSPI), no network-information plugin (the Network
    # List Manager), no disk cache, no local sockets, no public-suffix list.
    -DFEATURE_ssl=OFF -DFEATURE_schannel=OFF -DFEATURE_openssl=OFF -DFEATURE_openssl_runtime=OFF
    -DFEATURE_openssl_linked=OFF -DFEATURE_dtls=OFF -DFEATURE_ocsp=OFF -DFEATURE_sctp=OFF
    -DFEATURE_udpsocket=OFF -DFEATURE_dnslookup=OFF -DFEATURE_networkproxy=OFF
    -DFEATURE_socks5=OFF -DFEATURE_system_proxies=OFF -DFEATURE_libproxy=OFF -DFEATURE_http=OFF
    -DFEATURE_gssapi=OFF -DFEATURE_sspi=OFF -DFEATURE_networklistmanager=OFF
    -DFEATURE_networkdiskcache=OFF -DFEATURE_localserver=OFF -DFEATURE_topleveldomain=OFF
    -DFEATURE_brotli=OFF
)
key=$(printf '%s\n' "$QT_VERSION" "${QT_OPTIONS[@]}" | sha256sum | cut -c1-12)
CACHE=${TARVIK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvik}
PREFIX="$CACHE/qt-$QT_VERSION-mingw64-$key"
STAMP="$PREFIX/.tarvik-complete"

say() { echo "qt-windows: $*" >&2; }

fetch_only=0
[ "${1:-}" = --fetch ] && fetch_only=1
if [ -f "$STAMP" ]; then
    [ "$fetch_only" = 1 ] || echo "$PREFIX"
    exit 0
fi

[ "$fetch_only" = 1 ] ||
    say "no Qt $QT_VERSION for Windows in $PREFIX yet: building it from Debian's source (about 12 minutes on eight cores, once per machine)"
# The host tools (moc, rcc, uic...) are Debian's own of the same version.
# Its messages go to standard error: standard output carries only the folder.
install_missing dpkg-dev cmake ninja-build perl g++-mingw-w64-x86-64-posix qt6-base-dev \
    qt6-base-dev-tools >&2
host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
case "$host_version" in
"$QT_VERSION"+*) ;;
*)
    say "Debian's qt6-base-dev is $host_version, not $QT_VERSION: the host tools would not match"
    exit 1
    ;;
esac

deb_src_entry || exit 1

# The work folder of an interrupted run is taken up again: the build goes on where it stopped,
# and a source unpacked whole is not fetched again (it is unpacked beside, then moved in place).
work="$CACHE/qt-$QT_VERSION-mingw64-$key.work"
if [ ! -d "$work/src" ]; then
    rm -rf "$work"
    mkdir -p "$work"
    say "fetching the source into $work"
    (cd "$work" && apt-get source -qq --download-only qt6-base="$host_version" >&2 &&
        dpkg-source -x ./*.dsc src.part >/dev/null && mv src.part src)
fi
[ "$fetch_only" = 0 ] || exit 0

rm -rf "$PREFIX"
trap 'say "the build did not finish; $PREFIX is not taken as done"' ERR
if [ ! -f "$work/build/build.ninja" ]; then
    toolchain="$work/toolchain.cmake"
    cat >"$toolchain" <<'EOF2'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF2
    say "configuring"
    with_progress "$work/configure.log" "qt-windows: configuring" \
        cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake "${QT_OPTIONS[@]}" ||
        { tail -40 "$work/configure.log" >&2; rm -rf "$work/build"; exit 1; }
fi
say "building (the log is $work/build.log; how far it is, every 30 s)"
with_progress "$work/build.log" "qt-windows: building" cmake --build "$work/build" ||
    { tail -40 "$work/build.log" >&2; exit 1; }
with_progress "$work/install.log" "qt-windows: installing" cmake --install "$work/build" ||
    { tail -40 "$work/install.log" >&2; exit 1; }
mkdir -p "$PREFIX/licenses"
# Qt's LGPL and GPL, Debian's copyright file (which also names the licences of the libraries
# bundled in Qt), and Debian's description of the source package, with where it can be had.
cp "$work/src/LICENSES/LGPL-3.0-only.txt" "$work/src/LICENSES/GPL-3.0-only.txt" \
    "$work/src/LICENSES/GPL-2.0-only.txt" "$PREFIX/licenses/"
cp "$work/src/debian/copyright" "$PREFIX/licenses/qtbase-copyright.txt"
cp "$work"/*.dsc "$PREFIX/licenses/"
printf '%s\n' "$QT_VERSION" "${QT_OPTIONS[@]}" >"$STAMP"
trap - ERR
rm -rf "$work"
say "Qt for Windows installed in $PREFIX"
echo "$PREFIX"
