#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
source "$(dirname "$0")/setup.sh"
# GoogleTest; for the end-to-end tests an X server, a window manager and X tools; for the sound
# test a PulseAudio daemon and its recorder.
tarvik_setup libgtest-dev xvfb openbox xdotool x11-utils imagemagick pulseaudio pulseaudio-utils
cd "$BUILD"
ctest --output-on-failure --timeout 300
