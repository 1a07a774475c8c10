#!/usr/bin/env bash
# An author makes a quiz in the real editor under a real X server: a new quiz in an empty
# folder, ten pictures chosen with the file dialog, three answers typed for each and the
# right one marked, saved with Ctrl+S. sagomario-check then finds no error in it, and the
# editor's Gioca starts the game on it, which is played through to its final message.
# Usage: editor.sh <sagomario-editor> <sagomario-check> <data folder holding Config/> [screenshot folder]
set -euo pipefail
editor=$(realpath "$1")
checker=$(realpath "$2")
data=$(realpath "$3")
work=$(mktemp -d /tmp/sagomario-editor-e2e.XXXXXX)
shots=${4:-$work/shots}
mkdir -p "$shots" "$work/foto"

fail() {
  echo "editor e2e: $*" >&2
  [ -f "$work/program.log" ] && cat "$work/program.log" >&2
  exit 1
}

# The author's photos, kept elsewhere, under names with blanks and capitals.
n=0
for picture in foto/gatto.jpg caffe.jpg astronauta.jpg pera.png fotografo.jpg galassie.jpg cavallo.jpg \
  elefante.png razzo.jpg mongolfiera.png; do
  n=$((n + 1))
  cp "$data/Config/$picture" "$work/foto/Foto N. $n.${picture##*.}"
done
originals=$(cd "$work/foto" && sha256sum -- *)

source "$(dirname "$(realpath "$0")")/session.sh"
start_xserver
trap 'stop_xserver; rm -rf "$work/quiz" "$work/foto"' EXIT
export PULSE_SERVER="unix:$work/no-sound-server"

quiz="$work/quiz"
start_program "$work" "$editor"
editor_pid=$program_pid
kill -0 "$editor_pid" 2>/dev/null || fail "the editor did not start"
window=$(wait_window 'editor dei quiz') || fail "the editor's window did not appear"
# A new quiz: Ctrl+N asks for its folder.
mkdir -p "$quiz"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key ctrl+n
chooser=$(wait_window 'Cartella del nuovo quiz') || fail "Ctrl+N opened no folder chooser"
sleep 0.5
xdotool type --delay 20 "$quiz"
xdotool key Return
sleep 1
[ -f "$quiz/Config/intro.jpeg" ] || fail "the new quiz did not get the sample's intro picture"

for n in $(seq 10); do
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  [ "$n" -gt 1 ] && xdotool key ctrl+Return     # a new question, then its picture
  xdotool key ctrl+i
  wait_window 'Immagine della domanda' >/dev/null || fail "question $n: Ctrl+I opened no file dialog"
  sleep 0.4
  xdotool type --delay 10 "$(ls "$work"/foto/"Foto N. $n".*)"
  xdotool key Return
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name 'Immagine della domanda' >/dev/null 2>&1 || break
    sleep 0.1
  done
  sleep 0.8                                       # the copy, then the first answer takes the keys
  xdotool type --delay 10 "Sbagliata $n"
  xdotool key Tab
  xdotool type --delay 10 "Giusta $n"
  xdotool key Tab
  xdotool type --delay 10 "Altra $n"
  # The right one, by its radio button: the window stands at the screen's corner, with
  # no window manager, and its layout follows the fonts of the test hosts.
  xdotool mousemove --window "$window" 350 146 click 1
  sleep 0.2
done
sleep 1.5
import -window root "$shots/1-questions.png"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key ctrl+s
sleep 1
[ -f "$quiz/Config/Config.txt" ] || fail "Ctrl+S wrote no catalogue"
[ "$(grep -c $'\r$' "$quiz/Config/Config.txt")" = 50 ] ||
  fail "the catalogue has not fifty lines ended by CR LF: $(od -c "$quiz/Config/Config.txt" | head)"
[ "$(sed -n '5~5p' "$quiz/Config/Config.txt" | tr -d '\r' | sort -u | head -c 7)" = "Giusta " ] ||
  fail "the correct answers are not the second ones: $(sed -n '5~5p' "$quiz/Config/Config.txt")"
[ "$originals" = "$(cd "$work/foto" && sha256sum -- *)" ] || fail "the author's photos changed"

"$checker" "$quiz" >"$work/check.log" 2>&1 || fail "sagomario-check found errors: $(cat "$work/check.log")"
grep -q '^0 errori' "$work/check.log" || fail "sagomario-check: $(cat "$work/check.log")"

# The findings panel has had its live check by now.
sleep 2
import -window root "$shots/2-saved.png"

# Gioca, with F5: the game on the quiz, played through with the right answers.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key F5
dismiss_intro
click 8 6 50 14                                   # Start
sleep 1.5
import -window root "$shots/3-game.png"
for n in $(seq 10); do
  click 93 175 49 10                              # Risposta 2, the right one
  sleep 0.2
  click 241 188 32 14                             # GO
  sleep 0.7
  import -window root "$shots/4-verdict.png"
  read -r red green blue <<<"$(mean_colour "$shots/4-verdict.png" "$(result_area)")"
  # OK.JPG is green, NO.JPG red.
  awk -v r="$red" -v g="$green" -v b="$blue" 'BEGIN { exit !(g > r + 0.2 && g > b + 0.2) }' ||
    fail "question $n was not judged right (result area r $red g $green b $blue)"
  sleep 2.0
done
close_final_box "$shots/5-final.png"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key Escape
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^Sagomino!$' >/dev/null 2>&1 || break
  sleep 0.1
done

# Ctrl+Q ends the editor, with nothing left to save.
program_pid=$editor_pid
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key ctrl+q
wait_exit
[ "$exit_status" -eq 0 ] || fail "the editor ended with exit code $exit_status"
echo "editor e2e: a quiz of ten questions made, checked with no error and played to the end; screenshots in $shots"
