# shellcheck shell=bash
# Sourced after xsession.sh: a private PulseAudio daemon whose only output is a null sink named
# tarvik_null, with its socket, cookie and state in the scratch folder; stopped on exit.
# `start_pulse` starts another once the last one is gone (the daemon is started by it here);
# PULSE_PID is the daemon's process id.

for tool in pulseaudio pactl parec; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/test.sh installs it)"; exit 1; }
done
export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/native"
start_pulse() {
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-target=stderr \
        --load="module-native-protocol-unix auth-anonymous=1 socket=$XDG_RUNTIME_DIR/native" \
        --load="module-null-sink sink_name=tarvik_null rate=44100 channels=2" >>"$WORK/pulse.log" 2>&1 &
    PULSE_PID=$!
    track $PULSE_PID
    wait_for 100 pactl info || { echo "FAIL: the PulseAudio daemon did not start"; cat "$WORK/pulse.log"; exit 1; }
    pactl set-default-sink tarvik_null
}
start_pulse
