#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The game on a classroom's whiteboard and on an enlarged desktop, in the real program
# under a real X server with a window manager (openbox), on a copy of the bundled data.
# Case "board", a 1920 × 1080 board: F11 takes the whole screen and lays the dialog out
# again, its picture area at least 900 × 520; Start, the slider's thumb dragged by the
# pointer half way up, which shows more of the outline; an answer and GO; F11 again
# gives the dialog its own size and place back; the window menu's Ingrandisci maximises
# it, laid out again with the outline; then `--schermo-intero` opens at full screen.
# Case "scaled", 1366 × 768 at the desktop's 200 %: the dialog and its instructions stand
# whole on the screen. Escape ends the program with exit code 0 each time.
# Usage: whiteboard.sh <sagomario binary> <data folder holding Config/> board|scaled [screenshot folder]
set -euo pipefail
program=$(realpath "$1")
data=$(realpath "$2")
case=$3
work=$(mktemp -d /tmp/sagomario-whiteboard.XXXXXX)
shots=${4:-$work/shots}
mkdir -p "$shots"

fail() {
  echo "whiteboard: $*" >&2
  [ -f "$work/program.log" ] && cat "$work/program.log" >&2
  describe_screen "$work/failure.png" >&2 || true
  exit 1
}

[ -f "$data/Config/Config.txt" ] || fail "no Config/Config.txt under $data"
cp -r "$data/Config" "$work/Config"

source "$(dirname "$(realpath "$0")")/session.sh"
case $case in
  board) export XVFB_SCREEN=1920x1080x24 ;;
  scaled) export XVFB_SCREEN=1366x768x24 QT_SCALE_FACTOR=2 ;;
  *) fail "no case $case" ;;
esac
start_xserver
trap 'kill "$wm_pid" 2>/dev/null || true; stop_xserver; rm -rf "$work/Config"' EXIT
export PULSE_SERVER="unix:$work/no-sound-server"

# The window manager takes the screen once it names itself on the root window.
openbox --sm-disable >"$work/wm.log" 2>&1 &
wm_pid=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until 30 "the window manager" wm_running || fail "openbox did not start: $(cat "$work/wm.log")"
read -r screen_w screen_h <<<"$(xdotool getdisplaygeometry)"

# Where the server has the dialog's client area; xdotool counts the frame in differently
# as windows come and go.
client_place() { xwininfo -id "$dialog" | awk '/Absolute upper-left/ { printf "%s ", $NF }'; }
geometry() { eval "$(xdotool getwindowgeometry --shell "$dialog")"; }
full_screen() { geometry; [ "$WIDTH" -eq "$screen_w" ] && [ "$HEIGHT" -eq "$screen_h" ]; }
own_size() { geometry; [ "$WIDTH" -eq "$own_w" ] && [ "$HEIGHT" -eq "$own_h" ]; }

# Where the dialog's layout stands in the window laid out again: the template's
# proportions kept and centred, as large as fits.
board_layout() {
  geometry
  read -r layout_w layout_h <<<"$(awk -v w="$WIDTH" -v h="$HEIGHT" -v ow="$own_w" -v oh="$own_h" \
    'BEGIN { s = w / ow < h / oh ? w / ow : h / oh; printf "%d %d\n", ow * s, oh * s }')"
  left=$(( (WIDTH - layout_w) / 2 ))
  top=$(( (HEIGHT - layout_h) / 2 ))
}
board_x() { echo $(( left + ($1) * layout_w / 288 )); }
board_y() { echo $(( top + ($1) * layout_h / 262 )); }
board_click() { # centre of a control given in dialog units: x y cx cy
  xdotool mousemove --window "$dialog" "$(board_x "$1 + $3 / 2")" "$(board_y "$2 + $4 / 2")" click 1
}
board_picture_area() {
  echo "$(( $(board_x 238) - $(board_x 0) - 8 ))x$(( $(board_y 138) - $(board_y 0) - 8 ))+$(( X + $(board_x 8) + 4 ))+$(( Y + $(board_y 25) + 4 ))"
}

play_on_the_board() {
  import -window root "$shots/board-0-dialog.png"
  local own_at
  own_at=$(client_place)
  step "going full screen"
  xdotool key --window "$dialog" F11
  wait_until 10 "the dialog at full screen" full_screen || fail "F11 left the dialog at ${WIDTH}x$HEIGHT"
  sleep 0.5
  board_layout
  import -window root "$shots/board-1-idle.png"
  local area_w=$(( $(board_x 238) - $(board_x 0) )) area_h=$(( $(board_y 138) - $(board_y 0) ))
  [ "$area_w" -ge 900 ] && [ "$area_h" -ge 520 ] || fail "the picture area is ${area_w}x$area_h at full screen"

  step "playing a question on the board"
  board_click 8 6 50 14                           # Start
  sleep 1.5
  import -window root "$shots/board-2-outline.png"
  local at300 dragged
  at300=$(lit_fraction "$shots/board-2-outline.png" "$(board_picture_area)")
  awk -v f="$at300" 'BEGIN { exit !(f > 0 && f < 0.5) }' || fail "no outline on the board after Start (lit $at300)"
  # The thumb stands at the bottom of the slider (300); the pointer takes it half way up.
  local thumb_x thumb_y
  thumb_x=$(board_x "260 + 21 / 2")
  thumb_y=$(( $(board_y "21 + 143") - 30 ))
  xdotool mousemove --window "$dialog" "$thumb_x" "$thumb_y" mousedown 1
  for y in $(seq "$thumb_y" -20 "$(board_y "21 + 143 / 2")"); do
    xdotool mousemove --window "$dialog" "$thumb_x" "$y"
    sleep 0.02
  done
  xdotool mouseup 1
  sleep 1.5
  import -window root "$shots/board-3-dragged.png"
  dragged=$(lit_fraction "$shots/board-3-dragged.png" "$(board_picture_area)")
  awk -v a="$at300" -v b="$dragged" 'BEGIN { exit !(b > a && b < 0.7) }' ||
    fail "the dragged thumb revealed no more of the outline (lit $at300, then $dragged)"
  board_click 14 175 49 10                        # Risposta 1
  board_click 241 188 32 14                       # GO
  sleep 0.8
  import -window root "$shots/board-4-pause.png"
  sleep 2.5
  import -window root "$shots/board-5-next.png"
  local next
  next=$(lit_fraction "$shots/board-5-next.png" "$(board_picture_area)")
  awk -v f="$next" 'BEGIN { exit !(f > 0 && f < 0.5) }' || fail "no outline of the next question on the board (lit $next)"

  step "leaving full screen"
  xdotool key --window "$dialog" F11
  wait_until 10 "the dialog at its own size" own_size || fail "F11 again left the dialog at ${WIDTH}x$HEIGHT"
  sleep 0.5
  [ "$(client_place)" = "$own_at" ] || fail "F11 again left the dialog at $(client_place), not at $own_at"
  import -window root "$shots/board-6-back.png"

  step "maximising from the window menu"
  # A right click on the background: the window manager keeps Alt+Space for its own menu.
  xdotool mousemove --window "$dialog" 3 3 click 3
  sleep 0.5
  xdotool key Down Down Return                    # Riduci a icona, Ingrandisci
  wait_until 10 "the dialog maximised" larger_than_own || fail "Ingrandisci left the dialog at ${WIDTH}x$HEIGHT"
  sleep 1
  board_layout
  import -window root "$shots/board-8-maximised.png"
  local maximised
  maximised=$(lit_fraction "$shots/board-8-maximised.png" "$(board_picture_area)")
  awk -v f="$maximised" 'BEGIN { exit !(f > 0 && f < 0.5) }' || fail "no outline in the maximised dialog (lit $maximised)"
}
larger_than_own() { geometry; [ "$WIDTH" -gt $((own_w * 3 / 2)) ] && [ "$HEIGHT" -gt $((own_h * 3 / 2)) ]; }

# The window and everything on it inside the screen, its frame too: the client's place as
# the server has it, and the frame's sides as the window manager states them.
fits_on_screen() { # window
  local id=$1 left right top bottom
  F_X=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ { print $NF }')
  F_Y=$(xwininfo -id "$id" | awk '/Absolute upper-left Y/ { print $NF }')
  F_WIDTH=$(xwininfo -id "$id" | awk '/Width:/ { print $NF }')
  F_HEIGHT=$(xwininfo -id "$id" | awk '/Height:/ { print $NF }')
  read -r left right top bottom <<<"$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,/ /g')"
  [ $((F_X - ${left:-0})) -ge 0 ] && [ $((F_Y - ${top:-0})) -ge 0 ] &&
    [ $((F_X + F_WIDTH + ${right:-0})) -le "$screen_w" ] && [ $((F_Y + F_HEIGHT + ${bottom:-0})) -le "$screen_h" ]
}

case $case in
  board)
    start_program "$work" "$program"
    dismiss_intro
    own_w=$WIDTH own_h=$HEIGHT
    play_on_the_board
    quit_with_escape
    step "opening at full screen"
    (cd "$work" && exec "$program" --schermo-intero) >"$work/program.log" 2>&1 &
    program_pid=$!
    dismiss_intro
    wait_until 10 "the dialog at full screen" full_screen || fail "--schermo-intero opened at ${WIDTH}x$HEIGHT"
    sleep 0.5
    import -window root "$shots/board-7-command-line.png"
    quit_with_escape
    ;;
  scaled)
    start_program "$work" "$program"
    dismiss_intro
    import -window root "$shots/scaled-1-dialog.png"
    fits_on_screen "$dialog" || fail "the dialog stands at $F_X,$F_Y, ${F_WIDTH}x$F_HEIGHT on ${screen_w}x$screen_h"
    click 195 7 50 14                             # Istruzioni
    istruzioni=$(wait_window '^Istruzioni$') || fail "no instructions"
    sleep 0.5
    import -window root "$shots/scaled-2-istruzioni.png"
    fits_on_screen "$istruzioni" || fail "the instructions stand at $F_X,$F_Y, ${F_WIDTH}x$F_HEIGHT"
    xdotool key --window "$istruzioni" Escape 2>/dev/null || true
    xdotool keyup Escape 2>/dev/null || true
    wait_until 10 "the instructions to close" test -z "$(xdotool search --onlyvisible --name '^Istruzioni$' 2>/dev/null)" ||
      fail "Escape left the instructions open"
    click 8 6 50 14                               # Start
    sleep 1.5
    import -window root "$shots/scaled-3-outline.png"
    outline=$(lit_fraction "$shots/scaled-3-outline.png" "$(picture_area)")
    awk -v f="$outline" 'BEGIN { exit !(f > 0 && f < 0.5) }' || fail "no outline at 200 % (lit $outline)"
    quit_with_escape
    ;;
esac
echo "whiteboard $case: ok"
