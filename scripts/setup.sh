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
                fonts-wqy-microhei python3-fonttools libhttp-parser-dev libwslay-dev qt6-websockets-dev
                libqrencode-dev)

# The package system's locks: dpkg's frontend lock and its own, and apt's for the package lists
# (apt-get update) and for its downloads. Where another program holds one (a second
# scripts/test.sh, a desktop's automatic updates), apt-get fails at once: "Could not get lock
# /var/lib/dpkg/lock-frontend", status 100. Its DPkg::Lock::Timeout waits for dpkg's two only,
# and only in the commands that install, not in apt-get update.
PACKAGE_LOCKS=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock
               /var/cache/apt/archives/lock)

# lock_holder FILE: prints "PID NAME" of the process that holds a lock on FILE as dpkg and apt
# take theirs, with fcntl() (a flock() lock, which they do not see, does not count), and fails
# when none does. The kernel lists the locks in /proc/locks, which any user may read, by the
# device and inode of their file; where the device it gives is not the one stat() gives (btrfs,
# overlayfs), a lock on the same inode counts when its holder has FILE open. An open file
# description's lock (OFDLCK) has no process: "-1".
lock_holder() {
    local file=$1 dev ino id pid place
    read -r dev ino < <(stat -L -c '%d %i' "$file" 2>/dev/null) || return 1
    id=$(printf '%02x:%02x:%s' $(((dev >> 8 & 0xfff) | (dev >> 32 & ~0xfff))) \
        $(((dev & 0xff) | (dev >> 12 & ~0xff))) "$ino")
    while read -r pid place; do
        [ "$place" = "$id" ] || has_open "$pid" "$file" || continue
        echo "$pid $(cat "/proc/$pid/comm" 2>/dev/null || echo "?")"
        return 0
    done < <(awk -v ino="$ino" '($2 == "POSIX" || $2 == "OFDLCK") && $6 ~ (":" ino "$") { print $5, $6 }' /proc/locks)
    return 1
}
# has_open PID FILE: process PID has FILE open (as far as this user may see its files).
has_open() {
    local fd
    for fd in "/proc/$1/fd/"*; do
        [ "$fd" -ef "$2" ] && return 0
    done
    return 1
}

# wait_for_locks SECONDS FILE...: returns as soon as no FILE is locked (lock_holder); while one
# is, says once on standard error that it waits, and fails after SECONDS with a message that
# names the lock and its holder.
wait_for_locks() {
    local bound=$1 file holder="" said=""
    local deadline=$((SECONDS + bound))
    shift
    while :; do
        for file in "$@"; do
            holder=$(lock_holder "$file") && break
        done
        [ -n "$holder" ] || return 0
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "Gave up waiting after $bound s: $file is still locked by ${holder#* } (process ${holder%% *})." \
                "Try again once it has finished; TARVIK_LOCK_WAIT=SECONDS waits longer." >&2
            return 1
        fi
        [ -n "$said" ] || echo "Waiting for another program that installs packages to finish:" \
            "${holder#* } (process ${holder%% *}) holds $file; at most $bound s (TARVIK_LOCK_WAIT)" >&2
        said=1
        sleep 0.2
    done
}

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
    # Each wait for another program's install lasts at most this long, in seconds.
    local wait=${TARVIK_LOCK_WAIT:-600}
    [[ $wait =~ ^[0-9]+$ ]] || { echo "TARVIK_LOCK_WAIT is a number of seconds, not \"$wait\"" >&2; exit 1; }
    # A program that takes a lock between the wait and apt-get's own lock (a matter of
    # milliseconds) still makes apt-get update fail; the install waits for dpkg's locks itself.
    wait_for_locks "$wait" "${PACKAGE_LOCKS[@]}" || exit 1
    "${sudo[@]}" apt-get update -qq
    wait_for_locks "$wait" "${PACKAGE_LOCKS[@]}" || exit 1
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$wait" \
        install -y -qq --no-install-recommends "${missing[@]}"
}

# deb_src_entry: makes sure apt has a deb-src entry, which apt-get source needs, adding one that
# names the archive already configured when there is none (messages on standard error).
deb_src_entry() {
    # shellcheck disable=SC2016 # the format is apt's, not the shell's
    apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q '^Sources$' && return 0
    local sources=/etc/apt/sources.list.d/debian.sources sudo=()
    [ -f "$sources" ] || { echo "no $sources to take a deb-src entry from" >&2; return 1; }
    echo "adding a deb-src entry for the archive in $sources" >&2
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    sed 's/^Types: deb$/Types: deb-src/' "$sources" |
        "${sudo[@]}" tee /etc/apt/sources.list.d/tarvik-deb-src.sources >/dev/null
    wait_for_locks "${TARVIK_LOCK_WAIT:-600}" "${PACKAGE_LOCKS[@]}" || return 1
    "${sudo[@]}" apt-get update -qq >&2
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
