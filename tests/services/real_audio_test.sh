#!/usr/bin/env bash
# The table's sound for real: plays a cue through GameAudio into a private PulseAudio daemon
# with a null sink and records the sink's monitor. With the switch on the recording must hold
# the cue; with the stored switch off it must be silent; with no sound server at all the game
# must still carry on. The daemon is ours alone (private runtime folder) and is stopped by its
# pid file however the script ends.
#
#   real_audio_test.sh <real_audio_probe> <folder holding assets/>
set -euo pipefail

probe=$1
assets=$2
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config HOME=$work/home
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
# Clients never start a daemon of their own: only the one below may run.
printf 'autospawn = no\n' >"$work/client.conf"
export PULSE_CLIENTCONFIG=$work/client.conf
unset PULSE_SERVER

keep=""
rec=""

stop_pid() {
    local pid=$1
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
}

cleanup() {
    [[ -n $rec ]] && stop_pid "$rec"
    [[ -n $keep ]] && stop_pid "$keep"
    if [[ -f $XDG_RUNTIME_DIR/pulse/pid ]]; then
        stop_pid "$(cat "$XDG_RUNTIME_DIR/pulse/pid")"
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    echo "real audio: $*" >&2
    if [[ -f $XDG_RUNTIME_DIR/pa.log ]]; then tail -n 20 "$XDG_RUNTIME_DIR/pa.log" >&2; fi
    exit 1
}

peak_of() {
    sox "$1" -n stat 2>&1 | awk '/^Maximum amplitude/ { print $3 }'
}

# Seconds from the first to the last sample above the threshold of $2 (of full scale).
sounding_seconds() {
    sox "$1" "$work/trimmed.wav" silence 1 0.005 "$2" reverse silence 1 0.005 "$2" reverse
    soxi -D "$work/trimmed.wav"
}

# Records the sink while the probe plays the suit bell, into $1.
record_cue() {
    local out=$1
    parecord --device=test.monitor --latency-msec=10 --file-format=wav "$out" &
    rec=$!
    sleep 0.3
    timeout 20 "$probe" "$assets" suit || fail "the probe failed or hung (status $?)"
    sleep 0.3
    kill -INT "$rec"
    for _ in $(seq 50); do
        kill -0 "$rec" 2>/dev/null || break
        sleep 0.1
    done
    stop_pid "$rec"
    rec=""
    [[ -s $out ]] || fail "nothing was recorded"
}

# No sound server at all: every cue is silent and nothing waits for one.
PULSE_SERVER=unix:$work/no-server timeout 20 "$probe" "$assets" suit ||
    fail "the game failed or hung without a sound server (status $?)"

timeout 20 pulseaudio -D -n --exit-idle-time=-1 --disallow-exit --system=false \
    --load=module-native-protocol-unix --load="module-null-sink sink_name=test" \
    --log-target="file:$XDG_RUNTIME_DIR/pa.log" || fail "the sound server did not start"
timeout 10 bash -c 'until pactl info >/dev/null 2>&1; do sleep 0.1; done' ||
    fail "the sound server does not answer"

# Without a client the null sink works in 2 s blocks; a silent low-latency stream keeps it
# quick enough to record a short cue.
pacat --playback --device=test --latency-msec=10 --raw --format=s16le --rate=44100 \
    --channels=2 /dev/zero &
keep=$!
timeout 10 bash -c 'until pactl list sinks | awk "/Latency:/ && \$2 < 50000 { ok = 1 } END { exit !ok }"; do sleep 0.1; done' ||
    fail "the null sink stays in high latency"

record_cue "$work/on.wav"
on=$(peak_of "$work/on.wav")
echo "real audio: switch on, peak $on"
awk -v p="$on" 'BEGIN { exit !(p > 0.05) }' || fail "the cue did not reach the sound server"
# The server drops the end of a short sound; the cue's silent tail must take that loss, so the
# bell is heard as long as it rings in its file.
heard=$(sounding_seconds "$work/on.wav" 0.2%)
sox -v 0.58 "$assets/assets/audio/suit.wav" "$work/suit.wav"
rings=$(sounding_seconds "$work/suit.wav" 0.2%)
echo "real audio: the bell rang for $heard s of its $rings s"
awk -v h="$heard" -v r="$rings" 'BEGIN { exit !(h > r - 0.04 && h < r + 0.1) }' ||
    fail "the cue was cut short or stretched"

mkdir -p "$XDG_CONFIG_HOME/Orvika Tech Solutions LTD"
printf '[General]\ngame_sound_enabled=false\n' >"$XDG_CONFIG_HOME/Orvika Tech Solutions LTD/TAVUMO.conf"
record_cue "$work/off.wav"
off=$(peak_of "$work/off.wav")
echo "real audio: switch off, peak $off"
awk -v p="$off" 'BEGIN { exit !(p < 0.001) }' || fail "a muted game was heard"
