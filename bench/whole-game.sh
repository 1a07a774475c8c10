#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A game of ten 12-megapixel questions, photos and fractal noise in turn, played in the
# real program under a real X server, with the program's main thread timed from outside
# (its CPU time in /proc, in nanoseconds) around each move: Start, Home on the slider
# right after a question appears, the slider held, GO through the pause to the next
# question's outline. Prints each move's main-thread milliseconds, the whole process's
# CPU seconds and its peak memory, over the first question and over the game; the program
# is ended at the final message. WHOLE_GAME_PICTURES names a folder of pictures of
# another size, with the same names. WHOLE_GAME_BOARD=1 plays at full screen, F11 pressed
# before Start, under a window manager, on a screen of XVFB_SCREEN (1920x1080x24 then).
# Usage: whole-game.sh <sagomario binary> [environment assignments for the program...]
set -euo pipefail
program=$(realpath "$1")
shift
here=$(dirname "$(realpath "$0")")
data=$(realpath "$here/../data")
work=$(mktemp -d /tmp/sagomario-game.XXXXXX)
pictures=${WHOLE_GAME_PICTURES:-/tmp/sagomario-12mp}

fail() {
  echo "whole-game: $*" >&2
  [ -f "$work/program.log" ] && cat "$work/program.log" >&2
  exit 1
}

# Ten pictures, made once: five bundled photos enlarged with grain, five fractals.
mkdir -p "$pictures"
photos=(foto/gatto.jpg cavallo.jpg astronauta.jpg fotografo.jpg razzo.jpg)
for i in 0 1 2 3 4; do
  [ -f "$pictures/foto$i.jpg" ] ||
    convert "$data/Config/${photos[$i]}" -filter point -resize '4000x3000!' -attenuate 0.4 +noise Gaussian \
      -quality 92 "$pictures/foto$i.jpg"
  [ -f "$pictures/frattale$i.jpg" ] ||
    convert -size 4000x3000 -seed $((i + 3)) plasma:fractal -quality 92 "$pictures/frattale$i.jpg"
done
cp -r "$data/Config" "$work/Config"
cp "$pictures"/*.jpg "$work/Config/"
{
  for i in 0 1 2 3 4; do
    printf 'foto%d.jpg\r\nUno\r\nDue\r\nTre\r\nUno\r\n' "$i"
    printf 'frattale%d.jpg\r\nUno\r\nDue\r\nTre\r\nUno\r\n' "$i"
  done
} >"$work/Config/Config.txt"

source "$here/../tests/e2e/session.sh"
board=${WHOLE_GAME_BOARD:-}
[ -n "$board" ] && export XVFB_SCREEN=${XVFB_SCREEN:-1920x1080x24}
start_xserver
trap 'stop_xserver; rm -rf "$work"' EXIT
if [ -n "$board" ]; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  wait_until 30 "the window manager" wm_running || fail "openbox did not start"
fi

export PULSE_SERVER="unix:$work/no-sound-server"
for assignment in "$@"; do export "${assignment?}"; done
start_program "$work" "$program"
dismiss_intro
if [ -n "$board" ]; then
  # The dialog laid out again at full screen: its template's proportions kept, centred.
  own_w=$WIDTH own_h=$HEIGHT
  xdotool key --window "$dialog" F11
  sleep 2
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  read -r layout_w layout_h <<<"$(awk -v w="$WIDTH" -v h="$HEIGHT" -v ow="$own_w" -v oh="$own_h" \
    'BEGIN { s = w / ow < h / oh ? w / ow : h / oh; printf "%d %d\n", ow * s, oh * s }')"
  left=$(( (WIDTH - layout_w) / 2 )) top=$(( (HEIGHT - layout_h) / 2 ))
  unit_x() { echo $(( left + ($1) * layout_w / 288 )); }
  unit_y() { echo $(( top + ($1) * layout_h / 262 )); }
  echo "full screen: ${WIDTH}x$HEIGHT, the dialog laid out at ${layout_w}x$layout_h"
fi
sleep "${WHOLE_GAME_WAIT:-2}" # the dialog waits for Start

main_ns() { awk '{ print $1 }' "/proc/$program_pid/task/$program_pid/schedstat"; }
process_ticks() { awk '{ print $14 + $15 }' "/proc/$program_pid/stat"; }
# Main-thread milliseconds of a move: its keys or clicks, then time to finish.
timed() { # name settle command...
  local name=$1 settle=$2 before after
  shift 2
  before=$(main_ns)
  "$@"
  sleep "$settle"
  after=$(main_ns)
  printf '%-6s %-9s %8.1f ms\n' "$question" "$name" "$(echo "($after - $before) / 1000000" | bc -l)"
}
keys() { xdotool key --delay 60 "$@"; }
peak_mb() { awk '/VmHWM/ { print int($2 / 1024) }' "/proc/$program_pid/status"; }

rss_mb() { awk '/VmRSS/ { print int($2 / 1024) }' "/proc/$program_pid/status"; }
echo "resident before Start, the first question prepared: $(rss_mb) MB"
start_ticks=$(process_ticks)
for n in $(seq 1 10); do
  question=$([ $((n % 2)) -eq 1 ] && echo foto || echo fract)
  if [ "$n" -eq 1 ]; then
    timed start 0.8 click 8 6 50 14
    keys shift+Tab # Start to the slider
  else
    keys Tab Tab Tab Tab # GO to the slider
  fi
  sleep 0.2
  timed home 0.5 keys Home
  keys End
  sleep 0.3
  xdotool keydown Up
  sleep 2
  xdotool keyup Up
  sleep 0.5
  click 14 175 49 10 # the first answer
  sleep 0.2
  [ "$n" -eq 1 ] && first_peak=$(peak_mb)
  timed go 2.8 click 241 188 32 14
done
ticks=$(( $(process_ticks) - start_ticks ))
echo "whole process: $(echo "$ticks / $(getconf CLK_TCK)" | bc -l | cut -c1-5) s of CPU over the game;" \
  "peak memory $first_peak MB over the first question, $(peak_mb) MB over the game"
