#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Plays one question of the real program under a real X server: the intro window comes
# first and a key dismisses it, then the dialog; Start, an answer and GO are clicked,
# screenshots show the outline, the full picture during the pause and the next outline.
# The Istruzioni button then opens the instructions over the game, which show text and
# close with Escape; Stop and Start still work afterwards, and Escape ends the program
# with exit code 0. The intro stands centred on the screen, at twice the scale too.
# Usage: e2e.sh <sagomario binary> <data folder holding Config/> [screenshot folder]
set -euo pipefail
program=$(realpath "$1")
data=$(realpath "$2")
work=$(mktemp -d /tmp/sagomario-e2e.XXXXXX)
shots=${3:-$work/shots}
mkdir -p "$shots"

fail() {
  echo "e2e: $*" >&2
  [ -f "$work/program.log" ] && cat "$work/program.log" >&2
  exit 1
}

[ -f "$data/Config/Config.txt" ] || fail "no Config/Config.txt under $data"
cp -r "$data/Config" "$work/Config"

source "$(dirname "$(realpath "$0")")/session.sh"
start_xserver
trap 'stop_xserver; rm -rf "$work/Config"' EXIT

export PULSE_SERVER="unix:$work/no-sound-server"
start_program "$work" "$program"

wait_window Orvalen >/dev/null || fail "the intro window did not appear"
if xdotool search --onlyvisible --name 'Sagomino!' >/dev/null 2>&1; then
  fail "the dialog showed before the intro was dismissed"
fi
import -window root "$shots/1-intro.png"
expect_intro_centred
dismiss_intro

import -window root "$shots/2-dialog.png"
if grep -Eq 'libLLVM|_dri\.so|libGLX_mesa' "/proc/$program_pid/maps"; then
  fail "the game loaded an OpenGL driver, which it never uses"
fi
click 8 6 50 14                                   # Start
sleep 1.5
import -window root "$shots/3-outline.png"
outline=$(lit_fraction "$shots/3-outline.png" "$(picture_area)")
awk -v f="$outline" 'BEGIN { exit !(f > 0 && f < 0.5) }' ||
  fail "no outline in the picture area after Start (lit fraction $outline)"

click 14 175 49 10                                # Risposta 1
click 241 188 32 14                               # GO: the verdict and a pause of 2 s
sleep 0.8
import -window root "$shots/4-pause.png"
full=$(lit_fraction "$shots/4-pause.png" "$(picture_area)")
awk -v f="$full" 'BEGIN { exit !(f >= 0.5) }' ||
  fail "the full picture is not on screen during the pause (lit fraction $full)"

sleep 2.5
import -window root "$shots/5-next.png"
next=$(lit_fraction "$shots/5-next.png" "$(picture_area)")
awk -v f="$next" 'BEGIN { exit !(f > 0 && f < 0.5) }' ||
  fail "no outline of the next question (lit fraction $next)"

# The fraction of the area's pixels that are dark: text on the white of an edit box.
dark_fraction() {
  convert "$1" -crop "$2" +repage -colorspace gray -threshold 50% -negate -format "%[fx:mean]" info:
}

click 195 7 50 14                                 # Istruzioni
istruzioni=$(wait_window '^Istruzioni$') || fail "the Istruzioni button opened no window titled Istruzioni"
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$istruzioni" | sed 's/^/I_/')"
# Inside the edit box, clear of its border and scroll bars: the dialog is 316 × 226 units,
# the box 302 × 212 at 7, 7. The text comes with the first painting, so a slow one is
# waited for.
text_area="$(( I_WIDTH * 270 / 316 ))x$(( I_HEIGHT * 185 / 226 ))+$(( I_X + I_WIDTH * 12 / 316 ))+$(( I_Y + I_HEIGHT * 12 / 226 ))"
for _ in $(seq 10); do
  import -window root "$shots/6-istruzioni.png"
  text=$(dark_fraction "$shots/6-istruzioni.png" "$text_area")
  awk -v f="$text" 'BEGIN { exit !(f > 0.005 && f < 0.5) }' && break
  sleep 0.3
done
awk -v f="$text" 'BEGIN { exit !(f > 0.005 && f < 0.5) }' ||
  fail "no text in the instructions (dark fraction $text)"
# Through the server's own keyboard to the focused window, not sent to the window: the
# release of a key sent to a window that its press has closed is lost, and the server
# would then repeat Escape into the game.
xdotool windowfocus --sync "$istruzioni" 2>/dev/null || true
xdotool key Escape
closed=""
for _ in $(seq 50); do
  if ! xdotool search --onlyvisible --name '^Istruzioni$' >/dev/null 2>&1; then
    closed=yes
    break
  fi
  sleep 0.1
done
[ -n "$closed" ] || fail "Escape did not close the instructions"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended when the instructions closed"

sleep 0.3
click 67 6 50 14                                  # Stop: the picture area empties
sleep 0.5
import -window root "$shots/7-stopped.png"
stopped=$(lit_fraction "$shots/7-stopped.png" "$(picture_area)")
awk -v f="$stopped" 'BEGIN { exit !(f >= 0.9) }' ||
  fail "Stop after the instructions left the picture area showing something (lit fraction $stopped)"
click 8 6 50 14                                   # Start again
sleep 1.5
import -window root "$shots/8-restarted.png"
restarted=$(lit_fraction "$shots/8-restarted.png" "$(picture_area)")
awk -v f="$restarted" 'BEGIN { exit !(f > 0 && f < 0.5) }' ||
  fail "Start after the instructions showed no outline (lit fraction $restarted)"

quit_with_escape

# On a screen scaled to twice its pixels the intro is twice as large, still centred.
QT_SCALE_FACTOR=2 start_program "$work" "$program"
expect_intro_centred
[ "$INTRO_WIDTH" -gt 600 ] || fail "the intro is ${INTRO_WIDTH} pixels wide at twice the scale"
import -window root "$shots/9-intro-scaled.png"
dismiss_intro
quit_with_escape
echo "e2e: outline $outline, full picture $full, next outline $next, instructions text $text," \
  "stopped $stopped, restarted $restarted; screenshots in $shots"
