#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# An author puts a phone's photos into a quiz in the real editor under a real X server of
# a small laptop's size, 1280 × 720: on the sample quiz, the first question's picture
# becomes a portrait photo stored on its side with the orientation tag "rotate 90°", as
# phones store them, and far larger than the picture area; the second's a HEIC picture,
# the third's a panorama too large for the game, the fourth's a cut-out PNG with
# transparency. The portrait and the panorama are offered copies shaped to the area, taken
# with Return: the portrait's copy holds the upright photo, scaled evenly, between bands;
# the HEIC comes in as a picture the game reads, the cut-out laid on white; the originals
# stay as they were. Saved, the quiz has no error for sagomario-check ("make", which
# leaves the quiz in the folder given), and the game plays it through to its final
# message ("play"). Two steps, each short enough for its time.
# Usage: photos.sh make <sagomario-editor> <sagomario-check> <data folder holding Config/> <quiz> [screenshots]
#        photos.sh play <sagomario> <quiz> [screenshots]
set -euo pipefail
mode=$1
shift
work=$(mktemp -d /tmp/sagomario-photos-e2e.XXXXXX)
if [ "$mode" = make ]; then
  editor=$(realpath "$1")
  checker=$(realpath "$2")
  data=$(realpath "$3")
  quiz=$(realpath -m "$4")
  shots=${5:-$work/shots}
else
  game=$(realpath "$1")
  quiz=$(realpath "$2")
  shots=${3:-$work/shots}
fi
mkdir -p "$shots" "$work/foto"

fail() {
  echo "photos e2e: $*" >&2
  describe_screen "$shots/failure.png" >&2
  [ -f "$work/program.log" ] && cat "$work/program.log" >&2
  exit 1
}

here=$(dirname "$(realpath "$0")")
# shellcheck source=tests/e2e/session.sh
source "$here/session.sh"
XVFB_SCREEN=1280x720x24 start_xserver
trap 'stop_xserver; rm -rf "$work"' EXIT
export PULSE_SERVER="unix:$work/no-sound-server"
# Qt and D-Bus keep a few allocations until the process ends.
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"
catalogue="$quiz/Config/Config.txt"
line() { sed -n "$1p" "$catalogue" | tr -d '\r'; }

# A picture for the question shown: Ctrl+I, then its name in the dialog, which shows the
# photos' folder, where the editor started. A name, never a path: as a path is typed,
# the dialog selects each folder on the way that exists, and on a loaded machine it may
# keep one selected and take it instead of the path.
choose_picture() { # name in the photos' folder
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key ctrl+i
  wait_window 'Immagine della domanda' >/dev/null || fail "Ctrl+I opened no file dialog"
  sleep 0.5
  xdotool type --delay 10 "\"$1\""
  xdotool key Return
}
config_holds() { [ -f "$quiz/Config/$1" ]; }
shape_offered() { xdotool search --onlyvisible --name "^La forma dell'immagine$" >/dev/null 2>&1; }
cut_out_in() { config_holds ritaglio.png || config_holds ritaglio-bande.png; }
# The editor's own message boxes take its title, which marks a quiz with changes unsaved.
box_shown() { [ "$(xdotool search --onlyvisible --name "^$title" 2>/dev/null | wc -l)" -ge 2 ]; }
titled() { [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$1Sagomario, editor dei quiz" ]; }

make_quiz() {
  # The horse upright, 2250 × 3000, and as the phone stores it: turned a quarter to the
  # left, 3000 × 2250, and tagged to be turned back: more than four times the game's area
  # either way. A HEIC picture of the elephant.
  convert "$data/Config/cavallo.jpg" -resize '2250x3000!' "$work/upright.png"
  convert "$work/upright.png" -rotate -90 -quality 92 "$work/foto/IMG 1024.jpg"
  exiftool -q -overwrite_original -n -Orientation=6 "$work/foto/IMG 1024.jpg"
  [ "$(identify -format '%w %h %[orientation]' "$work/foto/IMG 1024.jpg")" = "3000 2250 RightTop" ] ||
    fail "the portrait photo was not made as a phone stores it"
  # Of the area's shape, near enough, so that only its format is at stake.
  convert "$data/Config/elefante.png" -resize '640x368!' "$work/elefante.png"
  heif-enc -q 90 "$work/elefante.png" -o "$work/foto/Elefante.heic" >/dev/null
  # A panorama with a side the game does not draw, and a red disc cut out of nothing.
  convert "$data/Config/galassie.jpg" -resize '12000x2000!' -quality 90 "$work/foto/Panorama.jpg"
  convert -size 480x276 xc:none -fill '#d02020' -draw 'circle 240,138 240,40' "$work/foto/Ritaglio.png"
  originals=$(cd "$work/foto" && sha256sum -- *)
  rm -rf "$quiz"
  mkdir -p "$quiz"
  cp -r "$data/Config" "$quiz/"

  (cd "$work/foto" && exec "$editor" "$quiz") >"$work/program.log" 2>&1 &
  program_pid=$!
  title="$(basename "$quiz") — "
  window=$(wait_window "^$title") || fail "the editor did not open the quiz"
  sleep 1

  choose_picture "IMG 1024.jpg"
  # The offer of a copy shaped to the area, taken with its default answer.
  wait_window "La forma dell'immagine" >/dev/null || fail "no offer of a copy shaped to the area"
  sleep 1
  import -window root "$shots/1-shape.png"
  xdotool key Return
  wait_until config_holds img-1024-bande.jpg || fail "no shaped copy of the photo: $(ls "$quiz/Config")"
  wait_until 20 "the question to take the copy" titled "$(basename "$quiz")* — " ||
    fail "the quiz shows no change once the copy is made"
  sleep 1
  import -window root "$shots/1-portrait.png"

  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key ctrl+Page_Down
  sleep 0.3
  choose_picture "Elefante.heic"
  # As a JPEG: the sample already holds an elefante.png, which says nothing of the import.
  wait_until config_holds elefante.jpg || fail "the HEIC picture was not put in: $(ls "$quiz/Config")"
  sleep 1
  import -window root "$shots/2-heic.png"

  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key ctrl+Page_Down
  sleep 0.3
  choose_picture "Panorama.jpg"
  wait_window "La forma dell'immagine" >/dev/null || fail "no offer of a copy for the panorama"
  sleep 0.5
  xdotool key Return
  wait_until 30 "the panorama's copy" config_holds panorama-bande.jpg ||
    fail "no copy of the panorama: $(ls "$quiz/Config")"
  sleep 1

  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key ctrl+Page_Down
  sleep 0.3
  choose_picture "Ritaglio.png"
  # Within a tenth of the area's shape on most desktops; a shaped copy where it is not.
  if wait_until 3 "an offer of a shape" shape_offered; then
    sleep 0.5
    xdotool key Return
  fi
  wait_until cut_out_in || fail "the cut-out was not put in: $(ls "$quiz/Config")"
  sleep 1
  import -window root "$shots/2-pictures.png"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key ctrl+s
  # The title loses its mark once the catalogue is renamed into place.
  wait_until 20 "Ctrl+S to save" titled "$(basename "$quiz") — " || fail "Ctrl+S left the quiz unsaved"
  [ "$(line 1)" = img-1024-bande.jpg ] || fail "the first question's picture is $(line 1)"
  heic=$(line 6)
  [ "$heic" = elefante.jpg ] || fail "the second question's picture is $heic"
  [ "$(line 11)" = panorama-bande.jpg ] || fail "the third question's picture is $(line 11)"
  cut=$(line 16)
  case "$cut" in ritaglio.png | ritaglio-bande.png) ;; *) fail "the fourth question's picture is $cut" ;; esac
  # The area's shape, wider than tall, at least the authors' 353 wide; in its middle the
  # upright photo (3 × 4) scaled evenly, the horse where it stands.
  read -r width height < <(identify -format '%w %h\n' "$quiz/Config/img-1024-bande.jpg")
  [ "$width" -ge 353 ] && [ "$width" -gt "$height" ] ||
    fail "the copy is $(identify -format '%w×%h' "$quiz/Config/img-1024-bande.jpg"), not of the area's shape"
  inner=$((height * 3 / 4))
  convert "$work/upright.png" -resize "${inner}x${height}!" "$work/expected.png"
  convert "$quiz/Config/img-1024-bande.jpg" -crop "${inner}x${height}+$(((width - inner) / 2))+0" +repage \
    "$work/middle.png"
  difference=$(compare -metric RMSE "$work/expected.png" "$work/middle.png" null: 2>&1 |
    sed 's/.*(\(.*\))/\1/') || true
  awk -v d="$difference" 'BEGIN { exit !(d < 0.08) }' ||
    fail "the copy's middle is not the upright photo scaled evenly (difference $difference)"
  [ "$(identify -format '%m' "$quiz/Config/$heic")" != HEIC ] || fail "the HEIC picture was put in as it was"
  # The cut-out's transparent corner is white, as the author saw it, not what lay under it.
  corner=$(convert "$quiz/Config/$cut" -crop 4x4+0+0 -scale 1x1! -format '%[fx:int(255*r+0.5)] %[fx:int(255*g+0.5)] %[fx:int(255*b+0.5)]' info:)
  [ "$corner" = "255 255 255" ] || fail "the cut-out's transparent corner is $corner, not white"
  [ "$originals" = "$(cd "$work/foto" && sha256sum -- *)" ] || fail "the author's photos changed"

  "$checker" "$quiz" >"$work/check.log" 2>&1 || fail "sagomario-check found errors: $(cat "$work/check.log")"
  grep -q '^0 errori' "$work/check.log" || fail "sagomario-check: $(cat "$work/check.log")"

  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key ctrl+q
  wait_exit
  [ "$exit_status" -eq 0 ] || fail "the editor ended with exit code $exit_status"
  echo "photos e2e: a portrait phone photo, a HEIC picture, a panorama and a cut-out put in and checked with no error; screenshots in $shots"
}

# The game on the quiz, every question answered right, as the catalogue has it.
play_quiz() {
  [ -f "$catalogue" ] || fail "no quiz in $quiz"
  start_program "$quiz" "$game"
  dismiss_intro
  click 8 6 50 14                                   # Start
  sleep 1.5
  import -window root "$shots/3-game.png"
  radios=("14 175 49 10" "93 175 49 10" "170 174 49 10")
  for n in $(seq 10); do
    right=0
    for k in 1 2 3; do
      [ "$(line $((5 * n - 4 + k)))" = "$(line $((5 * n)))" ] && right=$k
    done
    [ "$right" -gt 0 ] || fail "question $n has no right answer in the catalogue"
    # shellcheck disable=SC2086
    click ${radios[$((right - 1))]}
    sleep 0.2
    go_and_expect_right "$n" "$shots/4-verdict.png"
  done
  close_final_box "$shots/5-final.png"
  quit_with_escape
  echo "photos e2e: the quiz of a phone's photos played to its final message; screenshots in $shots"
}

case "$mode" in
make) make_quiz ;;
play) play_quiz ;;
*) fail "the mode is make or play, not $mode" ;;
esac
