#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The verdict sounds of the real program, heard on a PulseAudio null sink: a right
# answer plays OK.wav while the game pauses, and with OK.wav gone the next right answer
# still plays the desktop's default sound.
# Usage: sound.sh <sagomario binary> <data folder holding Config/>
set -euo pipefail
program=$(realpath "$1")
data=$(realpath "$2")
work=$(mktemp -d /tmp/sagomario-sound.XXXXXX)
here=$(dirname "$(realpath "$0")")

fail() {
  echo "sound: $*" >&2
  [ -f "$work/program.log" ] && cat "$work/program.log" >&2
  exit 1
}
source "$here/session.sh"
source "$here/soundserver.sh"

cp -r "$data/Config" "$work/Config"
start_soundserver || fail "no sound server"
start_xserver
trap 'stop_xserver; stop_soundserver; rm -rf "$work"' EXIT

# Which of the three answers of record k (from 0) is the right one, 0 to 2.
right_answer() {
  tr -d '\r' <"$work/Config/Config.txt" | awk -v k="$1" '
    NR == 5 * k + 2 || NR == 5 * k + 3 || NR == 5 * k + 4 { answers[NR - 5 * k - 2] = $0 }
    NR == 5 * k + 5 { for (i = 0; i < 3; i++) if (answers[i] == $0) print i }'
}

# Waits up to 2 s, the game's pause, for a stream whose properties match the pattern.
heard() {
  for _ in $(seq 20); do
    pactl list sink-inputs 2>/dev/null | grep -q -- "$1" && return 0
    sleep 0.1
  done
  return 1
}

start_program "$work" "$program"
dismiss_intro
radio_x=(14 93 170)

click 8 6 50 14                                   # Start
sleep 1
click "${radio_x[$(right_answer 0)]}" 175 49 10 # the right answer
click 241 188 32 14                               # GO
heard 'media.filename = ".*/OK.wav"' || fail "no OK.wav stream after a right answer"

sleep 2.5
rm "$work/Config/OK.wav"
click "${radio_x[$(right_answer 1)]}" 175 49 10
click 241 188 32 14
heard 'event.id = "bell"' || fail "no default sound after a right answer without OK.wav"

sleep 2.5                                         # a key given during the pause is discarded
quit_with_escape
echo "sound: 2 passed, 0 failed"
