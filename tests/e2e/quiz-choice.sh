#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The quiz the player chooses, with the real program under a real X server: --help and
# --version print and end with 0, a wrong option or a folder that does not exist ends
# with 2 and one line; `sagomario FOLDER` started elsewhere plays the quiz of FOLDER
# (or of the Config folder given itself), answered with the keys 1 and Return; started
# in an empty folder it offers a choice, and "Quiz di esempio" plays the sample. Three
# cases, each a test: the command line, a folder given, and the choice.
# Usage: quiz-choice.sh <sagomario binary> <data folder holding Config/>
#                       <command-line|folder|choice> [screenshot folder]
set -euo pipefail
program=$(realpath "$1")
data=$(realpath "$2")
case=${3:-}
work=$(mktemp -d /tmp/sagomario-choice.XXXXXX)
shots=${4:-$work/shots}
mkdir -p "$shots"

fail() {
  echo "quiz-choice: $*" >&2
  [ -f "$work/program.log" ] && cat "$work/program.log" >&2
  exit 1
}
source "$(dirname "$(realpath "$0")")/session.sh"
export LSAN_OPTIONS="suppressions=$(dirname "$(realpath "$0")")/lsan.supp:print_suppressions=0"

# The command line, with no display at all.
expect_exit() { # status expected-output-pattern stream args...
  local status=$1 pattern=$2 stream=$3 got=0
  shift 3
  env -u DISPLAY "$program" "$@" >"$work/out" 2>"$work/err" || got=$?
  [ "$got" = "$status" ] || fail "sagomario $* ended with $got, not $status: $(cat "$work/err")"
  grep -q -- "$pattern" "$work/$stream" || fail "sagomario $* did not say \"$pattern\": $(cat "$work/$stream")"
  if [ "$status" = 2 ]; then
    [ "$(wc -l <"$work/err")" = 1 ] || fail "sagomario $* said more than one line: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "sagomario $* wrote on standard output"
  fi
}

# Starts the program in a folder with arguments; sets program_pid.
start_in() { # folder program args...
  local folder=$1
  shift
  (cd "$folder" && exec "$@") >"$work/program.log" 2>&1 &
  program_pid=$!
}

# The program's working directory is where the game reads its quiz.
expect_playing_in() { # folder
  [ "$(readlink "/proc/$program_pid/cwd")" = "$(realpath "$1")" ] ||
    fail "the game plays in $(readlink "/proc/$program_pid/cwd"), not in $1"
}

expect_outline() { # screenshot
  import -window root "$1"
  local lit
  lit=$(lit_fraction "$1" "$(picture_area)")
  awk -v f="$lit" 'BEGIN { exit !(f > 0 && f < 0.5) }' || fail "no outline in the picture area (lit fraction $lit)"
}

command_line() {
  expect_exit 0 "^Uso: sagomario \[CARTELLA | QUIZ.sagomario\]" out --help
  expect_exit 0 "^sagomario [0-9.]*$" out --version
  expect_exit 2 "opzione sconosciuta: --gioca" err --gioca
  expect_exit 2 "la cartella $work/manca non esiste" err "$work/manca"
}

folder_given() {
  mkdir -p "$work/quiz" "$work/elsewhere"
  cp -r "$data/Config" "$work/quiz/Config"
  for given in "$work/quiz" "$work/quiz/Config"; do
    start_in "$work/elsewhere" "$program" "$given"
    dismiss_intro
    expect_playing_in "$work/quiz"
    click 8 6 50 14                               # Start
    sleep 1.5
    expect_outline "$shots/choice-folder.png"
    # The keyboard: 1 marks the first answer and Return plays GO, showing the full picture.
    xdotool key --window "$dialog" 1 Return
    sleep 0.8
    import -window root "$shots/choice-keys.png"
    full=$(lit_fraction "$shots/choice-keys.png" "$(picture_area)")
    awk -v f="$full" 'BEGIN { exit !(f >= 0.5) }' || fail "Return after 1 did not play GO (lit fraction $full)"
    sleep 2.5
    kill -0 "$program_pid" 2>/dev/null || fail "Return ended the game"
    quit_with_escape
  done
}

choice() {
  # Nothing to play here: the choice, and the sample quiz from it.
  mkdir -p "$work/empty"
  start_in "$work/empty" "$program"
  chooser=$(wait_window '^Scegli un quiz$') || fail "no choice of quiz in an empty folder"
  xdotool search --onlyvisible --name Orvalen >/dev/null 2>&1 && fail "the intro showed before a quiz was chosen"
  sleep 0.3
  import -window root "$shots/choice-chooser.png"
  eval "$(xdotool getwindowgeometry --shell "$chooser" | sed 's/^/C_/')"
  # The chooser is 220 × 80 units; "Quiz di esempio" is 64 × 14 at 80, 58.
  xdotool mousemove --window "$chooser" $(( 112 * C_WIDTH / 220 )) $(( 65 * C_HEIGHT / 80 )) click 1
  dismiss_intro
  expect_playing_in "$data"
  click 8 6 50 14                                 # Start
  sleep 1.5
  expect_outline "$shots/choice-sample.png"
  quit_with_escape
  grep -q "sagomario: manca la cartella $work/empty/Config" "$work/program.log" ||
    fail "no line on standard error about the missing Config folder"

  # Leaving from the choice ends the program at once, with 0.
  start_in "$work/empty" "$program"
  chooser=$(wait_window '^Scegli un quiz$') || fail "no choice of quiz in an empty folder"
  dialog=$chooser
  quit_with_escape
}

export PULSE_SERVER="unix:$work/no-sound-server"
case $case in
  command-line) command_line ;;
  folder) start_xserver; folder_given ;;
  choice) start_xserver; choice ;;
  *) fail "no case \"$case\": command-line, folder or choice" ;;
esac
rm -rf "$work"
echo "quiz-choice: $case passed"
