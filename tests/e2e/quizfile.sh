#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A quiz in one file, with the real programs. `mime`: installed into a temporary prefix,
# the shared-mime-info database made from it gives a .sagomario file the game's own type
# (as gio, and so a file manager, sees it), and the game's and the editor's entries open
# that type. `play`: the game started on a package (its Config inside one top folder,
# names in UTF-8) plays it from a private folder under the runtime folder, mode 0700,
# which goes when Escape ends the game; one left by a game killed meanwhile goes at the
# next start (these two on packages of the other layouts, Config at the root and
# Config's content there in code page 437); a package nobody should trust is told in a box naming the cause, the game
# ends with 2, and nothing is left anywhere. Two cases, each a test.
# Usage: quizfile.sh <build folder> <data folder holding Config/> <mime|play> [screenshot folder]
set -euo pipefail
build=$(realpath "$1")
data=$(realpath "$2")
case=${3:-}
work=$(mktemp -d /tmp/sagomario-quizfile.XXXXXX)
shots=${4:-$work/shots}
mkdir -p "$shots"
program="$build/ui/sagomario"

fail() {
  echo "quizfile: $*" >&2
  [ -f "$work/program.log" ] && cat "$work/program.log" >&2
  exit 1
}
source "$(dirname "$(realpath "$0")")/session.sh"

# The quiz as compressing its folder gives it: Config inside the folder's own name; with
# the top folder "-", Config's content at the root, named in code page 437 as Windows
# names it, the coffee's picture under a name only that code page spells.
make_package() { # package top-folder [extra name]
  python3 - "$data" "$@" <<'PY'
import os, sys, zipfile
data, package, top = sys.argv[1:4]
if top == "-":
    zipfile.ZipInfo._encodeFilenameFlags = lambda self: (self.filename.encode("cp437"), self.flag_bits)
with zipfile.ZipFile(package, "w", zipfile.ZIP_DEFLATED) as z:
    for root, _, files in os.walk(os.path.join(data, "Config")):
        for name in sorted(files):
            path = os.path.join(root, name)
            if top != "-":
                z.write(path, os.path.join(top, os.path.relpath(path, data)))
                continue
            inside = os.path.relpath(path, os.path.join(data, "Config"))
            with open(path, "rb") as f:
                content = f.read()
            if inside == "Config.txt":
                content = content.replace(b"caffe.jpg", b"caff\xe8.jpg")
            z.writestr(inside.replace("caffe.jpg", "caff\u00e8.jpg"), content)
    for extra in sys.argv[4:]:
        z.writestr(extra, b"x")
PY
}

start_in() { # folder program args...
  local folder=$1
  shift
  (cd "$folder" && exec "$@") >"$work/program.log" 2>&1 &
  program_pid=$!
}

private_folders() { find "$XDG_RUNTIME_DIR" -maxdepth 1 -name 'sagomario-unpacked-*' | wc -l; }

mime() {
  step "cmake --install"
  prefix="$work/prefix"
  cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "cmake --install failed: $(cat "$work/install.log")"
  # What the Debian package's triggers run once it is installed.
  export XDG_DATA_DIRS="$prefix/share:/usr/share" PATH="$prefix/bin:$PATH"
  update-mime-database "$prefix/share/mime" || fail "update-mime-database failed"
  update-desktop-database "$prefix/share/applications" || fail "update-desktop-database failed"
  make_package "$work/Quiz città.sagomario" "Quiz città"
  cp "$work/Quiz città.sagomario" "$work/quiz.zip"
  content_type() { gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }
  [ "$(content_type "$work/Quiz città.sagomario")" = application/x-sagomario ] ||
    fail "a quiz file has the type $(content_type "$work/Quiz città.sagomario")"
  [ "$(content_type "$work/quiz.zip")" = application/zip ] || fail "a plain ZIP has the type $(content_type "$work/quiz.zip")"
  [ "$(gio info -a standard::icon "$work/Quiz città.sagomario" | grep -c application-x-sagomario)" = 1 ] ||
    fail "a quiz file has not its icon: $(gio info -a standard::icon "$work/Quiz città.sagomario")"
  # A double click plays it, and "Apri con" offers the editor too.
  gio mime application/x-sagomario >"$work/mime.log" 2>&1 || true
  grep -qx "Default application for “application/x-sagomario”: sagomario.desktop" "$work/mime.log" ||
    fail "the game does not play quiz files: $(cat "$work/mime.log")"
  grep -qx "$(printf '\t')sagomario.editor.desktop" "$work/mime.log" ||
    fail "the editor does not open quiz files: $(cat "$work/mime.log")"
  for entry in sagomario sagomario.editor; do
    desktop-file-validate "$prefix/share/applications/$entry.desktop" || fail "$entry.desktop does not validate"
  done
}

play() {
  start_xserver
  export PULSE_SERVER="unix:$work/no-sound-server"
  mkdir -p "$work/elsewhere"
  make_package "$work/Quiz città.sagomario" "Quiz città"
  start_in "$work/elsewhere" "$program" "$work/Quiz città.sagomario"
  dismiss_intro
  folder=$(readlink "/proc/$program_pid/cwd")
  [ "$(dirname "$folder")" = "$XDG_RUNTIME_DIR" ] || fail "the game plays in $folder, not in the runtime folder"
  [ "$(stat -c %a "$folder")" = 700 ] || fail "the private folder has mode $(stat -c %a "$folder")"
  [ -f "$folder/Config/Config.txt" ] || fail "no Config/Config.txt in the private folder"
  click 8 6 50 14                                 # Start
  sleep 1.5
  import -window root "$shots/quizfile-play.png"
  lit=$(lit_fraction "$shots/quizfile-play.png" "$(picture_area)")
  awk -v f="$lit" 'BEGIN { exit !(f > 0 && f < 0.5) }' || fail "no outline in the picture area (lit fraction $lit)"
  quit_with_escape
  [ ! -e "$folder" ] || fail "the private folder outlived the game"

  # Killed, the game leaves its folder; the next start takes it away. These two play
  # a package with Config at its root, and one with Config's content there, named in
  # code page 437: the coffee's picture comes out under its name.
  make_package "$work/radice.zip" "."
  make_package "$work/windows.zip" "-"
  start_in "$work/elsewhere" "$program" "$work/radice.zip"
  dismiss_intro
  killed=$(readlink "/proc/$program_pid/cwd")
  [ -f "$killed/Config/caffe.jpg" ] || fail "no Config/caffe.jpg unpacked from radice.zip: $(ls "$killed/Config")"
  kill -KILL "$program_pid"
  wait "$program_pid" 2>/dev/null || true
  [ -d "$killed" ] || fail "a killed game left nothing to remove"
  start_in "$work/elsewhere" "$program" "$work/windows.zip"
  dismiss_intro
  [ ! -e "$killed" ] || fail "the folder of a killed game is still there at the next start"
  [ "$(private_folders)" = 1 ] || fail "$(private_folders) private folders while one game plays"
  folder=$(readlink "/proc/$program_pid/cwd")
  [ -f "$folder/Config/caffè.jpg" ] || fail "no Config/caffè.jpg unpacked from windows.zip: $(ls "$folder/Config")"
  quit_with_escape

  # A package nobody should trust: the box names the cause, and the game ends with 2.
  make_package "$work/fuori.sagomario" "Quiz" "Quiz/Config/../../../fuori.txt"
  start_in "$work/elsewhere" "$program" "$work/fuori.sagomario"
  box=$(wait_window '^Sagomario$') || fail "no box for a package that climbs out"
  sleep 0.5
  import -window root "$shots/quizfile-refused.png"
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool key Return
  wait_exit
  [ "$exit_status" = 2 ] || fail "a refused package ended the game with $exit_status"
  grep -qF "sagomario: $work/fuori.sagomario: Il quiz fuori.sagomario non si apre: «Quiz/Config/../../../fuori.txt» esce dalla cartella del quiz." \
    "$work/program.log" || fail "no line on standard error naming the cause"
  [ "$(private_folders)" = 0 ] || fail "a refused package left a private folder"
  [ -z "$(find "$work" "$XDG_RUNTIME_DIR" -name fuori.txt)" ] || fail "a name that climbs out was written"
}

case $case in
  mime) mime ;;
  play) play ;;
  *) fail "no case \"$case\": mime or play" ;;
esac
rm -rf "$work"
echo "quizfile: $case passed"
