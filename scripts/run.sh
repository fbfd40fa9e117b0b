#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tarvik; arguments go to the program
# (the first is the duration in minutes: scripts/run.sh 5).
source "$(dirname "$0")/setup.sh"
# shellcheck disable=SC2119 # nothing to install beyond what building needs
tarvik_setup
exec "$BUILD/app/Tarvik" "$@"
