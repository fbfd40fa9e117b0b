# shellcheck shell=bash
# Sourced by the scripts: installs the Debian packages that are missing, and builds.

set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$ROOT/build"

# What building and running Tarvik (and the benchmark's probes) needs. The font that Tarvik
# carries is made from Noto Sans CJK by fontTools; the toolkit's own dialogs draw their Chinese
# (from its translations) with the system's fonts.
BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev qt6-multimedia-dev
                qt6-translations-l10n libx11-dev libxdamage-dev libxcb-screensaver0-dev fonts-noto-cjk
                fonts-wqy-microhei python3-fonttools)

install_missing() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Need root or sudo to install ${missing[*]}" >&2; exit 1; }
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# with_progress LOG WHAT COMMAND...: runs COMMAND with its output in LOG and, every 30 seconds
# while it runs, says on standard error how far it is: the last "[done/total]" step in LOG
# (ninja's), if any, and the time so far. Returns COMMAND's status.
with_progress() {
    local log=$1 what=$2 pid status=0 step
    shift 2
    "$@" >"$log" 2>&1 &
    pid=$!
    local started=$SECONDS
    while kill -0 "$pid" 2>/dev/null; do
        for _ in $(seq 30); do
            kill -0 "$pid" 2>/dev/null || break 2
            sleep 1
        done
        step=$(tail -c 65536 "$log" | grep -ao '^\[[0-9]*/[0-9]*\]' | tail -n1 || true)
        printf '%s: %s%d min %02d s so far\n' "$what" "${step:+$step steps, }" \
            $(((SECONDS - started) / 60)) $(((SECONDS - started) % 60)) >&2
    done
    wait "$pid" || status=$?
    return $status
}

# build_tree FOLDER [cmake options...]: configures and builds one build tree.
build_tree() {
    local folder=$1
    shift
    cmake -S "$ROOT" -B "$folder" -G Ninja "$@" >/dev/null
    cmake --build "$folder"
}

tarvik_setup() {
    install_missing "${BUILD_PACKAGES[@]}" "$@"
    build_tree "$BUILD" -DCMAKE_BUILD_TYPE=Release
}
