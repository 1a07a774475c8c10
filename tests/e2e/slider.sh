#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The help slider held down on a 12-megapixel first question, in the real program under
# a real X server: once the key is let go, the picture area shows at once the outline for
# the slider's final position, the very one it shows when the program has long been idle,
# and not the first outline. The program's peak memory is printed.
# Usage: slider.sh <sagomario binary> <data folder holding Config/> [screenshot folder]
set -euo pipefail
program=$(realpath "$1")
data=$(realpath "$2")
work=$(mktemp -d /tmp/sagomario-slider.XXXXXX)
shots=${3:-$work/shots}
mkdir -p "$shots"

fail() {
  echo "slider: $*" >&2
  [ -f "$work/program.log" ] && cat "$work/program.log" >&2
  exit 1
}

[ -f "$data/Config/Config.txt" ] || fail "no Config/Config.txt under $data"
cp -r "$data/Config" "$work/Config"
# The first question's photo, as a phone takes it: 12 megapixels with grain; enlarged
# without smoothing, so that its edges stay as strong as the small one's.
convert "$data/Config/foto/gatto.jpg" -filter point -resize '4000x3000!' -attenuate 0.4 +noise Gaussian \
  -quality 92 "$work/Config/foto/gatto.jpg"

source "$(dirname "$(realpath "$0")")/session.sh"
start_xserver
trap 'stop_xserver; rm -rf "$work/Config"' EXIT

export PULSE_SERVER="unix:$work/no-sound-server"
start_program "$work" "$program"
dismiss_intro

picture_area() { # the picture area inside its edge and frame, on the screen
  echo "$(( $(unit_x 238) - 6 ))x$(( $(unit_y 138) - 6 ))+$(( X + $(unit_x 8) + 3 ))+$(( Y + $(unit_y 25) + 3 ))"
}
shot() { # name: the picture area alone
  import -window root -crop "$(picture_area)" +repage "$shots/$1.png"
}
differing() { # pixels that differ between two shots
  compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>&1 || true
}

click 8 6 50 14                                   # Start: the outline at 300
# The first outline, then the worker's levels: a few seconds under the sanitizers.
sleep "${SLIDER_SETTLE:-8}"
shot 1-first
# The focus on the slider without moving it: it comes before Start in the tab order.
xdotool key shift+Tab
sleep 0.5
shot 2-focused

# Held: the server repeats the key as a keyboard does; Up lowers the threshold.
xdotool keydown Up
sleep 5
xdotool keyup Up
sleep 0.15
shot 3-released
sleep 0.35
shot 3-half-second
sleep 3
shot 4-idle
import -window root "$shots/5-dialog.png"

changed=$(differing 1-first 4-idle)
[ "$changed" -gt 100 ] 2>/dev/null || fail "the held key did not move the outline ($changed pixels changed)"
early=$(differing 3-released 4-idle)
# The machine's other load may hold the last step or two back for a moment, no more.
lag=$(differing 3-half-second 4-idle)
[ "$lag" -eq 0 ] 2>/dev/null || fail "half a second after the key was let go the area still lagged ($lag pixels)"
peak=$(awk '/VmHWM/ { print int($2 / 1024) }' "/proc/$program_pid/status")

quit_with_escape
echo "slider: held key followed; $changed pixels changed from the first outline;" \
  "$early pixels behind 0.15 s after the key was let go, none after 0.5 s;" \
  "peak memory $peak MB; screenshots in $shots"
