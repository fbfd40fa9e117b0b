#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
source "$(dirname "$0")/setup.sh"
# GoogleTest; and for the end-to-end tests an X server, a window manager and X tools.
tarvik_setup libgtest-dev xvfb openbox xdotool x11-utils imagemagick
cd "$BUILD"
ctest --output-on-failure --timeout 300
