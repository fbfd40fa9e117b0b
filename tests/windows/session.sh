#!/usr/bin/env bash
# Runs a command in a private X session (Xvfb with openbox), stopped when it ends: the Windows
# suites under Wine need a display for the Windows platform plugin.
# Usage: session.sh COMMAND [ARGUMENTS...]
source "$(dirname "$0")/../e2e/xsession.sh"
chmod 711 "$WORK"
status=0
"$@" || status=$?
exit $status
