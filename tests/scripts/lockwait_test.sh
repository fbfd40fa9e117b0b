#!/usr/bin/env bash
# The scripts wait for another program that installs packages (scripts/setup.sh), against locks
# of the test's own, held as dpkg and apt hold theirs, with fcntl() (python3's lockf); no apt
# runs. Free locks are passed at once; a lock held past the bound fails, naming the lock and its
# holder; a wait says so once and ends when the lock is let go; a flock() lock, which dpkg does
# not see, is no lock. install_missing waits before apt-get (a stand-in that logs what it is
# asked) and has apt-get wait for dpkg's locks as long.
# Usage: lockwait_test.sh
source "$(dirname "$0")/../e2e/checks.sh"
source "$(dirname "$0")/../e2e/scratch.sh"
source "$(dirname "$0")/../../scripts/setup.sh"
command -v python3 >/dev/null || { echo "FAIL: python3 is not installed (scripts/test.sh installs it)"; exit 1; }

# hold FILE lockf|flock: a process that locks FILE so until it is stopped, its id in HOLDER once
# the lock is taken.
hold() {
    python3 -c '
import fcntl, os, signal, sys
fd = os.open(sys.argv[1], os.O_RDWR | os.O_CREAT, 0o644)
(fcntl.lockf if sys.argv[2] == "lockf" else fcntl.flock)(fd, fcntl.LOCK_EX)
print("held", flush=True)
signal.pause()' "$1" "$2" >"$1.held" &
    HOLDER=$!
    track "$HOLDER"
    wait_for 50 grep -q held "$1.held" || { echo "FAIL: no lock taken on $1"; exit 1; }
}
release() {
    kill "$HOLDER"
    wait "$HOLDER" 2>/dev/null || true
}
# polled PID N: the waiting process PID has paused between two looks at the locks N times (each
# pause a sleep of its own), as far as the calls have seen.
SEEN=""
polled() {
    local pause
    pause=$(pgrep -P "$1" -x sleep) || return 1
    [[ " $SEEN " == *" $pause "* ]] || SEEN+=" $pause"
    [ "$(wc -w <<<"$SEEN")" -ge "$2" ]
}

frontend="$WORK/lock-frontend" lists="$WORK/lists-lock"
: >"$frontend"
: >"$lists"

free_passes() { wait_for_locks 0 "$frontend" "$lists" 2>"$WORK/free.err" && [ ! -s "$WORK/free.err" ]; }
check "free locks are passed at once, without a word" free_passes
check "a lock file that is not there is no lock" wait_for_locks 0 "$WORK/none"

hold "$lists" lockf
check "a lock held past the bound fails" not wait_for_locks 0 "$frontend" "$lists" 2>"$WORK/bound.err"
check "naming the lock and its holder" \
    grep -qF "$lists is still locked by python3 (process $HOLDER)" "$WORK/bound.err"

wait_for_locks 30 "$frontend" "$lists" 2>"$WORK/wait.err" &
waiter=$!
track "$waiter"
check "a wait says so, naming the holder" wait_for 50 grep -qF \
    "Waiting for another program that installs packages to finish: python3 (process $HOLDER) holds $lists" \
    "$WORK/wait.err"
check "and looks again while it waits" wait_for 50 polled "$waiter" 3
release
check "it ends once the lock is let go" wait "$waiter"
check "having said so once" [ "$(grep -c Waiting "$WORK/wait.err")" = 1 ]

hold "$frontend" flock
check "a flock() lock, which dpkg does not see, is no lock" wait_for_locks 0 "$frontend"
release

# install_missing with stand-ins for apt-get, which logs what it is asked, and for sudo.
mkdir "$WORK/bin"
printf '#!/bin/sh\necho "apt-get $*" >>"%s"\n' "$WORK/apt.log" >"$WORK/bin/apt-get"
printf '#!/bin/sh\nexec "$@"\n' >"$WORK/bin/sudo"
chmod +x "$WORK/bin/apt-get" "$WORK/bin/sudo"
PATH="$WORK/bin:$PATH"
PACKAGE_LOCKS=("$frontend" "$lists")
package=tarvik-no-such-package
# install WAIT ERRORS: install_missing of a package that is not installed, in a subshell (it
# exits when it fails), with TARVIK_LOCK_WAIT=WAIT, its standard error in file ERRORS.
install() { (TARVIK_LOCK_WAIT=$1 install_missing "$package") >/dev/null 2>"$2"; }
hold "$frontend" lockf
check "install_missing fails with a lock held past the bound" not install 0 "$WORK/install.err"
check "saying which" grep -qF "$frontend is still locked by python3" "$WORK/install.err"
check "before apt-get is run" [ ! -e "$WORK/apt.log" ]
release
check "a wait that is not a number is refused" not install ten "$WORK/ten.err"
check "saying so" grep -qF 'TARVIK_LOCK_WAIT is a number of seconds, not "ten"' "$WORK/ten.err"
check "with the locks free install_missing runs apt-get" install 7 "$WORK/free-install.err"
check "which waits for dpkg's locks as long" [ "$(cat "$WORK/apt.log")" = "apt-get update -qq
apt-get -o DPkg::Lock::Timeout=7 install -y -qq --no-install-recommends $package" ]

report lockwait_test
