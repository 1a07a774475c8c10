#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# An author makes a quiz in the real editor under a real X server of a laptop's size,
# 1366 × 768: a new quiz in a folder typed by name, ten photos chosen at once in the file
# dialog, each a question in the order given, three answers typed for each and the right
# one marked from the keyboard, saved with Ctrl+S. sagomario-check then finds no error in
# it; the editor, started again on the quiz, opens it, and its Gioca starts the game on
# it, which is played through to its final message. Two cases, each a test: `make` makes
# and checks the quiz in the folder given, `play` reopens and plays the quiz made there.
# Usage: editor.sh <sagomario-editor> <sagomario-check> <data folder holding Config/>
#                  <make|play> <quiz folder> [screenshot folder]
set -euo pipefail
editor=$(realpath "$1")
checker=$(realpath "$2")
data=$(realpath "$3")
case=$4
quiz=$(realpath -m "$5")
work=$(mktemp -d /tmp/sagomario-editor-e2e.XXXXXX)
shots=${6:-$work/shots}
mkdir -p "$shots" "$work/foto"

fail() {
  echo "editor e2e: $*" >&2
  describe_screen "$shots/failure.png" >&2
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
# The names are typed in the order that the file dialog lists them: once its listing of
# the folder comes in, it may give the files chosen in that order rather than as typed.
order="1 2 3 4 5 6 7 8 9 10"

source "$(dirname "$(realpath "$0")")/session.sh"
XVFB_SCREEN=1366x768x24 start_xserver
trap 'stop_xserver; rm -rf "$work/foto" "$work/quiz"' EXIT
export PULSE_SERVER="unix:$work/no-sound-server"

# The file dialogs are given names in the folder they show, never a path: as a path is
# typed, the dialog selects each folder on the way that exists, and on a loaded machine
# it may keep one selected and take it instead of the path. The editor starts in the
# work folder, where the dialogs open first; the quiz is made there and then copied to
# the folder given, for the next case.
make_quiz() {
  rm -rf "$quiz/Config" "$work/quiz"
  start_program "$work" "$editor"
  editor_pid=$program_pid
  kill -0 "$editor_pid" 2>/dev/null || fail "the editor did not start"
  window=$(wait_window 'editor dei quiz') || fail "the editor's window did not appear"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "$HEIGHT" -le 768 ] && [ "$WIDTH" -le 1366 ] || fail "the window, ${WIDTH}x$HEIGHT, is larger than the screen"

  # A new quiz: Ctrl+N asks for its folder, typed by a name that is not there yet.
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key ctrl+n
  wait_window 'Cartella del nuovo quiz' >/dev/null || fail "Ctrl+N opened no folder chooser"
  sleep 0.5
  xdotool type --delay 20 quiz
  xdotool key Return
  wait_until 20 "the sample's intro picture in the new quiz" test -f "$work/quiz/Config/intro.jpeg" ||
    fail "the new quiz did not get the sample's intro picture: $(ls -R "$work" | head -20)"

  # Ten photos at once: into the photos' folder first, then the names, each in quotes.
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key ctrl+shift+i
  wait_window 'Immagini delle nuove domande' >/dev/null || fail "Ctrl+Shift+I opened no file dialog"
  sleep 0.5
  xdotool type --delay 10 foto/
  xdotool key Return
  sleep 0.5
  names=""
  for n in $order; do
    names="$names \"$(cd "$work/foto" && ls "Foto N. $n".*)\""
  done
  xdotool type --delay 5 "${names# }"
  xdotool key Return
  for _ in $(seq 100); do
    [ "$(ls "$work/quiz/Config" | grep -c '^foto-n-')" = 10 ] && break
    sleep 0.2
  done
  [ "$(ls "$work/quiz/Config" | grep -c '^foto-n-')" = 10 ] || fail "the ten photos were not copied: $(ls "$work/quiz/Config")"
  sleep 0.8

  # The last question is shown; its answers, then the one before, up to the first.
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  for k in $(seq 10 -1 1); do
    n=$(echo "$order" | cut -d' ' -f"$k")
    xdotool type --delay 10 "Sbagliata $n"
    xdotool key Tab
    xdotool type --delay 10 "Giusta $n"
    xdotool key Tab
    xdotool type --delay 10 "Altra $n"
    xdotool key ctrl+2
    [ "$k" -gt 1 ] && xdotool key ctrl+Page_Up
    sleep 0.2
  done
  sleep 0.5
  import -window root "$shots/1-questions.png"
  xdotool key ctrl+s
  # Saved whole or not at all: the catalogue is renamed into place once written.
  catalogue="$work/quiz/Config/Config.txt"
  wait_until 20 "the catalogue that Ctrl+S writes" test -f "$catalogue" || fail "Ctrl+S wrote no catalogue"
  import -window root "$shots/2-saved.png"
  [ "$(grep -c $'\r$' "$catalogue")" = 50 ] ||
    fail "the catalogue has not fifty lines ended by CR LF: $(od -c "$catalogue" | head)"
  expected=""
  for n in $order; do expected="$expected foto-n-$n.*/Giusta $n"; done
  got=""
  for k in $(seq 10); do
    got="$got $(sed -n "$((5 * k - 4))p" "$catalogue" | tr -d '\r' | sed 's/\.[a-z]*$/.*/')/$(sed -n "$((5 * k))p" "$catalogue" | tr -d '\r')"
  done
  [ "$got" = "$expected" ] || fail "the questions are not the photos in their order with the right answers: $got"
  [ "$originals" = "$(cd "$work/foto" && sha256sum -- *)" ] || fail "the author's photos changed"

  step "sagomario-check on the quiz"
  "$checker" "$work/quiz" >"$work/check.log" 2>&1 || fail "sagomario-check found errors: $(cat "$work/check.log")"
  grep -q '^0 errori' "$work/check.log" || fail "sagomario-check: $(cat "$work/check.log")"

  # Ctrl+Q ends the editor, with nothing left to save.
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key ctrl+q
  wait_exit
  [ "$exit_status" -eq 0 ] || fail "the editor ended with exit code $exit_status"
  mkdir -p "$quiz"
  cp -r "$work/quiz/Config" "$quiz/"
  said="a quiz of ten photos chosen at once made and checked with no error"
}

# Started again on the quiz's Config folder, the editor opens the quiz.
play_quiz() {
  [ -f "$quiz/Config/Config.txt" ] || fail "no quiz made in $quiz"
  (cd "$work" && exec "$editor" "$quiz/Config") >"$work/program.log" 2>&1 &
  program_pid=$!
  editor_pid=$program_pid
  window=$(wait_window "^$(basename "$quiz") — ") || fail "the editor did not open the quiz again: $(xdotool search --name . getwindowname %@ 2>/dev/null)"
  sleep 1
  import -window root "$shots/3-reopened.png"

  # Gioca, with F5: the game on the quiz, played through with the right answers.
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key F5
  dismiss_intro
  click 8 6 50 14                                 # Start
  sleep 1.5
  import -window root "$shots/4-game.png"
  for n in $(seq 10); do
    step "playing question $n"
    click 93 175 49 10                            # Risposta 2, the right one
    sleep 0.2
    go_and_expect_right "$n" "$shots/5-verdict.png"
  done
  close_final_box "$shots/6-final.png"
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  xdotool key Escape
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Sagomino!$' >/dev/null 2>&1 || break
    sleep 0.1
  done

  program_pid=$editor_pid
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key ctrl+q
  wait_exit
  [ "$exit_status" -eq 0 ] || fail "the editor ended with exit code $exit_status"
  said="the quiz made reopened and played to the end"
}

case $case in
  make) make_quiz ;;
  play) play_quiz ;;
  *) fail "no case \"$case\": make or play" ;;
esac
echo "editor e2e: $said; screenshots in $shots"
