#!/usr/bin/env bash
# Runs a command beside a private PulseAudio server, for the playback test and benchmark: no sound
# card, one null sink named "velvane" at 44.1 kHz whose monitor source ("velvane.monitor") gives
# back what was played. The server lives in a folder of its own (socket, cookie, state), so it
# touches no user's sound and works as root in CI without a desktop session or --system. The
# command gets PULSE_SERVER and VELVANE_NULL_SINK in its environment; when the server cannot be
# started (pulseaudio missing, or not ready within 5 seconds) the command runs without them. The
# server is stopped when the command ends, however it ends.
set -u

dir=$(mktemp -d /tmp/velvane-pulse.XXXXXX)
pid=
cleanup() {
    if [ -n "$pid" ]; then
        kill -TERM "$pid" 2>/dev/null
        for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkdir -p "$dir/runtime" "$dir/state" "$dir/home"
chmod 700 "$dir" "$dir/runtime"
export HOME="$dir/home" PULSE_RUNTIME_PATH="$dir/runtime" PULSE_STATE_PATH="$dir/state"
server="unix:$dir/native"

if command -v pulseaudio >/dev/null && command -v pactl >/dev/null; then
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
        --disable-shm=yes --realtime=no --high-priority=no --log-target=stderr --log-level=error \
        -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
        -L "module-null-sink sink_name=velvane rate=44100 channels=2" \
        2>"$dir/server.log" &
    pid=$!
    for _ in $(seq 50); do
        PULSE_SERVER=$server pactl info >/dev/null 2>&1 && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if PULSE_SERVER=$server timeout 2 pactl info >/dev/null 2>&1; then
        export PULSE_SERVER=$server VELVANE_NULL_SINK=velvane
    else
        echo "with-pulseaudio: no server ($(head -c 300 "$dir/server.log"))" >&2
    fi
else
    echo "with-pulseaudio: pulseaudio or pactl is not installed" >&2
fi

"$@"
