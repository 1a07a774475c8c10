#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Plays the real program under a real X server on data folders that players really
# make, with every answer given right:
# - a folder made on Windows: a Windows-1252 catalogue with CR LF line ends and a final
#   Ctrl-Z, naming pictures and a folder with accented names (stored as UTF-8 files, as
#   copying to Linux leaves them), the euro sign, and a name with a trailing blank. All
#   ten questions are played; a double click on GO in the second leaves the third on
#   screen, unjudged.
# - a folder whose catalogue a Linux editor wrote: UTF-8 with a byte-order mark.
# Each outline must show (the picture was found), each verdict must be the OK picture.
# Usage: folders.sh <sagomario binary> <data folder holding Config/> <windows|linux>
#                   [screenshot folder]
set -euo pipefail
program=$(realpath "$1")
data=$(realpath "$2")
case=${3:-}
work=$(mktemp -d /tmp/sagomario-folders.XXXXXX)
shots=${4:-$work/shots}
mkdir -p "$shots"

fail() {
  echo "folders: $*" >&2
  [ -f "$work/program.log" ] && cat "$work/program.log" >&2
  exit 1
}

[ -f "$data/Config/Config.txt" ] || fail "no Config/Config.txt under $data"
source "$(dirname "$(realpath "$0")")/session.sh"

# The verdict pictures in plain colours, so that a screenshot tells them apart.
make_folder() { # folder
  mkdir -p "$1/Config"
  cp "$data/Config/intro.jpeg" "$data/Config/OK.wav" "$data/Config/NO.wav" "$1/Config/"
  convert -size 64x64 xc:'#00c000' "$1/Config/OK.JPG"
  convert -size 64x64 xc:'#e00000' "$1/Config/NO.JPG"
  convert -size 64x64 xc:'#0000e0' "$1/Config/WAIT.JPG"
}

# Five lines a question, the right answer first: picture, answers 1 to 3, right answer.
# Printed in UTF-8; the folders convert them as their editors would have saved them.
questions_windows() {
  printf '%s\n' \
    'caffè.jpg' 'Caffè' 'Tè' 'Cioccolata' 'Caffè' \
    'città\gatto.jpg' 'Gatto' 'Volpe' 'Tigre' 'Gatto' \
    'cavallo.jpg ' 'Cavallo' 'Asino' 'Zebra' 'Cavallo' \
    '€uro\razzo.jpg' 'Razzo' 'Aereo' 'Treno' 'Razzo' \
    'astronauta.jpg' 'Astronauta' 'Palombaro' 'Pilota' 'Astronauta' \
    'elefante.png' 'Elefante' 'Rinoceronte' 'Ippopotamo' 'Elefante' \
    'galassie.jpg' 'Galassie' 'Nuvole' 'Onde' 'Galassie' \
    'mongolfiera.png' 'Mongolfiera' 'Dirigibile' 'Aquilone' 'Mongolfiera' \
    'pera.png' 'Pera' 'Mela' 'Cotogna' 'Pera' \
    'fotografo.jpg' 'Perù' 'Cile' 'Bolivia'
  printf '%s' 'Perù'
}

# Sees the question's outline, answers 1, clicks GO (twice, when asked) and checks the
# verdict during the pause; sets `lit` to the outline's lit fraction.
play_question() { # name [double]
  step "playing question $1"
  import -window root "$shots/$1-outline.png"
  lit=$(lit_fraction "$shots/$1-outline.png" "$(picture_area)")
  awk -v f="$lit" 'BEGIN { exit !(f > 0 && f < 0.5) }' ||
    fail "$1: no outline, so the picture was not found (lit fraction $lit)"
  click 14 175 49 10                              # Risposta 1
  sleep 0.2
  if [ "${2:-}" = double ]; then                  # GO, double-clicked
    xdotool mousemove --window "$dialog" "$(unit_x "241 + 16")" "$(unit_y "188 + 7")" \
      click --repeat 2 --delay 120 1
  else
    click 241 188 32 14                           # GO
  fi
  sleep 0.7
  import -window root "$shots/$1-verdict.png"
  read -r red green blue <<<"$(mean_colour "$shots/$1-verdict.png" "$(result_area)")"
  awk -v r="$red" -v g="$green" -v b="$blue" 'BEGIN { exit !(g > 0.5 && r < 0.2 && b < 0.2) }' ||
    fail "$1: the answer was not judged right (result area r $red g $green b $blue)"
  sleep 2.0                                       # the pause, and the next question
}

# The next question stands as it came: its outline, the WAIT picture, no verdict.
expect_unjudged() { # name
  import -window root "$shots/$1-unjudged.png"
  lit=$(lit_fraction "$shots/$1-unjudged.png" "$(picture_area)")
  awk -v f="$lit" 'BEGIN { exit !(f > 0 && f < 0.5) }' ||
    fail "$1: not the next question's outline after a double click on GO (lit fraction $lit)"
  read -r red green blue <<<"$(mean_colour "$shots/$1-unjudged.png" "$(result_area)")"
  awk -v r="$red" -v g="$green" -v b="$blue" 'BEGIN { exit !(b > 0.5 && r < 0.2 && g < 0.2) }' ||
    fail "$1: judged after a double click on GO (result area r $red g $green b $blue)"
}

start_xserver
export PULSE_SERVER="unix:$work/no-sound-server"

# Made on Windows.
play_windows() {
  windows="$work/windows"
  make_folder "$windows"
  mkdir -p "$windows/Config/città" "$windows/Config/€uro"
  cp "$data/Config/caffe.jpg" "$windows/Config/caffè.jpg"
  cp "$data/Config/foto/gatto.jpg" "$windows/Config/città/gatto.jpg"
  cp "$data/Config/razzo.jpg" "$windows/Config/€uro/razzo.jpg"
  for picture in cavallo.jpg astronauta.jpg elefante.png galassie.jpg mongolfiera.png pera.png fotografo.jpg; do
    cp "$data/Config/$picture" "$windows/Config/"
  done
  { questions_windows | iconv -f UTF-8 -t WINDOWS-1252 | sed 's/$/\r/' | head -c -1; printf '\032'; } \
    >"$windows/Config/Config.txt"
  [ "$(tail -c 6 "$windows/Config/Config.txt" | od -An -tx1 | tr -d ' ')" = '0a506572f91a' ] ||
    fail "the Windows catalogue does not end in Windows-1252 \"Perù\" and Ctrl-Z"

  start_program "$windows" "$program"
  dismiss_intro
  click 8 6 50 14                                 # Start
  sleep 1.5
  for n in 1 2 3 4 5 6 7 8 9 10; do
    if [ "$n" = 2 ]; then
      play_question "windows-$n" double
      sleep 0.5                                   # the second click had its chance
      expect_unjudged "windows-3"
    else
      play_question "windows-$n"
    fi
  done
  close_final_box "$shots/windows-final.png"
  sleep 0.3
  quit_with_escape
  rm -rf "$windows"
}

# Written by a Linux editor: UTF-8 with a byte-order mark, LF line ends.
play_linux() {
  linux="$work/linux"
  make_folder "$linux"
  cp "$data/Config/caffe.jpg" "$linux/Config/caffè.jpg"
  cp "$data/Config/cavallo.jpg" "$linux/Config/"
  { printf '\357\273\277'; printf '%s\n' \
      'caffè.jpg' 'Caffè' 'Tè' 'Cioccolata' 'Caffè' \
      'cavallo.jpg' 'Perù' 'Città' 'Łódź' 'Perù'; } >"$linux/Config/Config.txt"

  start_program "$linux" "$program"
  dismiss_intro
  click 8 6 50 14                                 # Start
  sleep 1.5
  play_question linux-1
  play_question linux-2
  quit_with_escape
  rm -rf "$linux"
}

case $case in
  windows) play_windows; said="Windows folder, ten questions right and a double click left unjudged" ;;
  linux) play_linux; said="UTF-8 folder, two questions right" ;;
  *) fail "no case \"$case\": windows or linux" ;;
esac
echo "folders: $said; screenshots in $shots"
