#!/usr/bin/env bash
# SPDX-FileCopyrightText: The klavirun and VOCARINP authors
# SPDX-License-Identifier: GPL-3.0-or-later

# CPU and memory of klavirun in real play beside a bare Qt window that moves one word a line at
# every tick of the same period (bench_typing_window_minimal --play): the floor of this design,
# a window doing the least the game must do. Both run in the same minute, side by side, each on
# a display of its own, so that whatever else the machine does weighs on both alike.
# Goals: CPU at most 1.2x the bare window's, resident memory at most 1.1x.
#   bench/typing/real-play-cpu.sh [BUILD_DIR] [SECONDS] [PERIOD_MS] [SOUND]
#   (defaults: build/release, 60, 1400 = Easy; 700 is Medium, 300 Hard; SOUND on or off, on by
#   default as in the game: the sound library is then loaded at the first tone)
# The same keys go to both, one every 150 ms: the words of the sample word list, each ended
# with a space, sent with xdotool. A process's CPU is the run time of all its threads, counted
# over the SECONDS of keys that start a second after both windows appeared (start-up left
# out); its resident memory is read when the keys end.
# Needs: apt-get install xvfb xdotool
# Nothing the player keeps is touched: HOME and the XDG directories point to a scratch folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/release}
seconds=${2:-60}
period=${3:-1400}
sound=$([[ ${4:-on} == off ]] && echo 0 || echo 1)
klavirun=$build/typing/app/klavirun
bare=$build/bench/bench_typing_window_minimal
wordList=$root/typing/data/KLAVIRUN.DAT
for tool in Xvfb xdotool "$klavirun" "$bare"; do
    command -v "$tool" >/dev/null || {
        echo "missing: $tool" >&2
        exit 2
    }
done

scratch=$(mktemp -d)
pids=()
cleanUp() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap cleanUp EXIT
export HOME=$scratch XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data
mkdir -p "$XDG_CONFIG_HOME/klavirun"
printf '[General]\nDifficulty=%d\nSound=%d\n' "$period" "$sound" >"$XDG_CONFIG_HOME/klavirun/klavirun.conf"

# A display of its own for each program: the first numbers whose socket and lock are free.
# Started in this shell (not in a command substitution), so that cleanUp knows its process.
display=90
startDisplay() {
    while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do
        display=$((display + 1))
    done
    Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do
        [[ -e /tmp/.X11-unix/X$display ]] && break
        sleep 0.1
    done
}
startDisplay
gameDisplay=$display
display=$((display + 1))
startDisplay
bareDisplay=$display

# The keys: the list's words, letters only, each followed by a space.
keys=$(tr -cs 'A-Za-z' ' ' <"$wordList" | cut -c1-$((seconds * 1000 / 150 + 1)))

# The CPU time of a process's threads, in seconds, as the scheduler keeps it to the nanosecond.
# utime+stime are sampled at the clock tick instead, which charges a program woken by a timer in
# step with the tick every tick or none.
cpuSeconds() {
    cat /proc/"$1"/task/*/schedstat | awk '{ ns += $1 } END { printf "%.3f", ns / 1e9 }'
}
residentMb() {
    awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' /proc/"$1"/status
}

# Starts a program on a display and focuses its window; its process id in $started.
startOn() {
    local display=$1 window
    shift
    DISPLAY=:$display QT_QPA_PLATFORM=xcb "$@" >/dev/null 2>&1 &
    started=$!
    pids+=("$started")
    window=$(DISPLAY=:$display xdotool search --sync --onlyvisible --pid "$started" --name '' |
        head -n 1)
    # With no window manager, a click is what gives a window the keyboard.
    DISPLAY=:$display xdotool mousemove --window "$window" 100 100 click 1
}
startOn "$gameDisplay" "$klavirun" "$wordList"
gamePid=$started
startOn "$bareDisplay" "$bare" --play "$period"
barePid=$started
sleep 1

# One key of $keys every 150 ms to both windows, on an absolute schedule.
xKey() {
    local key=$([[ $1 == ' ' ]] && echo space || echo "$1")
    DISPLAY=:$gameDisplay xdotool key --clearmodifiers "$key"
    DISPLAY=:$bareDisplay xdotool key --clearmodifiers "$key"
}
gameBefore=$(cpuSeconds "$gamePid")
bareBefore=$(cpuSeconds "$barePid")
start=${EPOCHREALTIME/./}
for ((i = 0; i < ${#keys}; i++)); do
    xKey "${keys:i:1}"
    wait=$((start + (i + 1) * 150000 - ${EPOCHREALTIME/./}))
    ((wait > 0)) && sleep "$(printf '0.%06d' "$wait")"
done
game=$(awk -v a="$(cpuSeconds "$gamePid")" -v b="$gameBefore" 'BEGIN { printf "%.3f", a - b }')
bareCpu=$(awk -v a="$(cpuSeconds "$barePid")" -v b="$bareBefore" 'BEGIN { printf "%.3f", a - b }')
gameMb=$(residentMb "$gamePid")
bareMb=$(residentMb "$barePid")

awk -v game="$game" -v bare="$bareCpu" -v gameMb="$gameMb" -v bareMb="$bareMb" -v s="$seconds" \
    -v p="$period" -v sound="${4:-on}" 'BEGIN {
    cpu = bare > 0 ? game / bare : 0
    memory = bareMb > 0 ? gameMb / bareMb : 0
    printf "%d s of keys at 150 ms, ticks every %d ms, sound %s:\n", s, p, sound
    printf "  CPU: klavirun %.3f s, bare window %.3f s: %.2fx (goal 1.2x) -> %s\n", game, bare,
           cpu, (bare > 0 && cpu <= 1.2) ? "ok" : "MISSED"
    printf "  resident memory: klavirun %.1f MB, bare window %.1f MB: %.2fx (goal 1.1x) -> %s\n",
           gameMb, bareMb, memory, (bareMb > 0 && memory <= 1.1) ? "ok" : "MISSED"
}'
