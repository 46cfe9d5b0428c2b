#!/usr/bin/env bash
# SPDX-FileCopyrightText: The klavirun and VOCARINP authors
# SPDX-License-Identifier: GPL-3.0-or-later

# CPU of klavirun in real play beside typespeed's, one after the other, as a ratio. Goal: at
# most 2x typespeed's.
#   bench/typing/real-play-cpu.sh [KLAVIRUN_BINARY] [SECONDS]    (defaults: release build, 60)
# Each game gets the same keys, one every 150 ms: the words of the sample word list, each
# ended with a space. klavirun runs on its own Xvfb display with the xcb platform and keys
# sent with xdotool; typespeed (English words) runs in a detached tmux with send-keys. A
# process's CPU is the run time of all its threads. For klavirun it is split into start-up
# (from exec until a second after its window appears, the first paint done) and play (the
# SECONDS of keys after that); typespeed's start-up is left out, as it is a moment.
# Needs: apt-get install xvfb xdotool tmux typespeed
# Nothing the player keeps is touched: HOME and the XDG directories point to a scratch folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
klavirun=${1:-$root/build/release/typing/app/klavirun}
seconds=${2:-60}
wordList=$root/typing/data/KLAVIRUN.DAT
typespeed=/usr/games/typespeed
for tool in Xvfb xdotool tmux "$typespeed" "$klavirun"; do
    command -v "$tool" >/dev/null || {
        echo "missing: $tool" >&2
        exit 2
    }
done

scratch=$(mktemp -d)
xvfbPid=
gamePid=
tmuxSocket=real-play-cpu-$$
cleanUp() {
    [[ -n $gamePid ]] && kill "$gamePid" 2>/dev/null
    [[ -n $xvfbPid ]] && kill "$xvfbPid" 2>/dev/null
    tmux -L "$tmuxSocket" kill-server 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanUp EXIT
export HOME=$scratch XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data

# The first display number whose socket and lock are both free.
display=90
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfbPid=$!
for _ in $(seq 50); do
    [[ -e /tmp/.X11-unix/X$display ]] && break
    sleep 0.1
done
export DISPLAY=:$display

# The keys: the list's words, letters only, each followed by a space.
keys=$(tr -cs 'A-Za-z' ' ' <"$wordList" | cut -c1-$((seconds * 1000 / 150 + 1)))

# The CPU time of a process's threads, in seconds, as the scheduler keeps it to the nanosecond.
# utime+stime are sampled at the clock tick instead: a program that wakes for a moment on a
# timer in step with the tick is charged every tick or none, and typespeed's figure then swung
# from 0.02 to 0.22 s between runs of the same minute.
cpuSeconds() {
    cat /proc/"$1"/task/*/schedstat | awk '{ ns += $1 } END { printf "%.3f", ns / 1e9 }'
}

# Sends one key of $keys every 150 ms, on an absolute schedule, through the command "$@" KEY.
sendKeys() {
    local start=${EPOCHREALTIME/./} i key wait
    for ((i = 0; i < ${#keys}; i++)); do
        key=${keys:i:1}
        "$@" "$key"
        wait=$((start + (i + 1) * 150000 - ${EPOCHREALTIME/./}))
        ((wait > 0)) && sleep "$(printf '0.%06d' "$wait")"
    done
}

xKey() { xdotool key --clearmodifiers "$([[ $1 == ' ' ]] && echo space || echo "$1")"; }
tmuxKey() { tmux -L "$tmuxSocket" send-keys -t play -l "$1"; }

QT_QPA_PLATFORM=xcb "$klavirun" "$wordList" >/dev/null 2>&1 &
gamePid=$!
window=$(xdotool search --sync --onlyvisible --pid "$gamePid" --name '^Klavirun' | head -n 1)
sleep 1
startUp=$(cpuSeconds "$gamePid")
xdotool windowfocus --sync "$window"
sendKeys xKey
total=$(cpuSeconds "$gamePid")
kill "$gamePid"
wait "$gamePid" 2>/dev/null || true
gamePid=
play=$(awk -v a="$total" -v b="$startUp" 'BEGIN { printf "%.3f", a - b }')

tmux -L "$tmuxSocket" new-session -d -s play -x 80 -y 25 "$typespeed"
sleep 1
tmux -L "$tmuxSocket" send-keys -t play 1
sleep 0.5
tmux -L "$tmuxSocket" send-keys -t play Down Down Down Enter # English words
sleep 0.5
speedPid=$(pgrep -P "$(tmux -L "$tmuxSocket" display -p -t play '#{pane_pid}')" -x typespeed ||
    tmux -L "$tmuxSocket" display -p -t play '#{pane_pid}')
before=$(cpuSeconds "$speedPid")
sendKeys tmuxKey
after=$(cpuSeconds "$speedPid")
speed=$(awk -v a="$after" -v b="$before" 'BEGIN { printf "%.3f", a - b }')
# Its status line shows whether the game was still on (Misses under 10) when the keys ended.
tmux -L "$tmuxSocket" capture-pane -p -t play | grep -a 'Misses' | tr -s ' ' || true

awk -v play="$play" -v start="$startUp" -v speed="$speed" -v s="$seconds" 'BEGIN {
    printf "%d s of keys at 150 ms: klavirun play %.3f s CPU (start-up %.3f s more), ", s, play, start
    ratio = speed > 0 ? sprintf("%.1fx", play / speed) : "n/a"
    verdict = (speed > 0 && play <= 2 * speed) ? "ok" : "MISSED"
    printf "typespeed %.3f s; ratio %s -> %s\n", speed, ratio, verdict
}'
