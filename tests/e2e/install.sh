#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the built program into a temporary prefix and checks the desktop install:
# the game in games/, the data folder in share/games/, the menu entry (valid, starting
# the game on the sample quiz, and on a quiz file), the quiz file's type, the icons and
# the manual pages; then starts the
# installed program the way the entry does and sees its intro window, dismisses it, and
# ends it with Escape; started from a folder without Config/, it offers a choice of quiz
# and says on standard error where the sample quiz is.
# Usage: install.sh <build folder>
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d /tmp/sagomario-install.XXXXXX)
here=$(dirname "$(realpath "$0")")

fail() {
  echo "install: $*" >&2
  [ -f "$work/program.log" ] && cat "$work/program.log" >&2
  exit 1
}
source "$here/session.sh"

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "cmake --install failed: $(cat "$work/install.log")"

entry="$prefix/share/applications/sagomario.desktop"
sample="$prefix/share/games/sagomario"
for file in "$prefix/games/sagomario" "$sample/Config/Config.txt" \
  "$sample/Config/intro.jpeg" "$entry" \
  "$prefix/share/man/man6/sagomario.6.gz" "$prefix/share/man/man1/sagomario-check.1.gz" \
  "$prefix/share/icons/hicolor/16x16/apps/sagomario.png" \
  "$prefix/share/icons/hicolor/32x32/apps/sagomario.png" \
  "$prefix/share/icons/hicolor/48x48/apps/sagomario.png"; do
  [ -f "$file" ] || fail "missing after install: ${file#"$prefix"/}"
done
[ -x "$prefix/games/sagomario" ] || fail "the installed program is not executable"
desktop-file-validate "$entry" || fail "the menu entry does not validate"
exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[/ s/^Exec=//p' "$entry")
[ "$exec_line" = "$prefix/games/sagomario %f" ] || fail "Exec= names $exec_line"
[ "$(sed -n '/^\[Desktop Entry\]/,/^\[/ s/^Path=//p' "$entry")" = "$sample" ] || fail "the entry does not start the game in the sample's folder"
grep -qx "MimeType=application/x-sagomario;" "$entry" || fail "the entry does not play quiz files"
for file in "$prefix/share/mime/packages/sagomario.xml" "$prefix/share/icons/hicolor/48x48/mimetypes/application-x-sagomario.png"; do
  [ -f "$file" ] || fail "missing after install: ${file#"$prefix"/}"
done
# The entry's action: the game at full screen, for a whiteboard.
action_line=$(sed -n '/^\[Desktop Action SchermoIntero\]/,/^\[/ s/^Exec=//p' "$entry")
[ "$action_line" = "$prefix/games/sagomario --schermo-intero $sample" ] || fail "the full-screen action runs $action_line"
# The manual pages read as pages, with their names.
for page in man6/sagomario.6.gz man1/sagomario-check.1.gz; do
  MANWIDTH=80 man -l "$prefix/share/man/$page" 2>"$work/man.log" | grep -q "^NOME" ||
    fail "the manual page $page does not read: $(cat "$work/man.log")"
done
[ "$(identify -format '%w' "$prefix/share/icons/hicolor/32x32/apps/sagomario.png")" = 32 ] ||
  fail "the 32-pixel icon is not 32 pixels wide"

# The authors' tool sits beside the game and checks the installed quiz with no display.
[ -x "$prefix/bin/sagomario-check" ] || fail "missing after install: bin/sagomario-check"
env -u DISPLAY "$prefix/bin/sagomario-check" "$sample" >"$work/check.log" 2>&1 ||
  fail "sagomario-check finds errors in the installed quiz: $(cat "$work/check.log")"

# The editor's decoding helper sits beside it and reads a HEIC's size from its file.
helper="$prefix/bin/sagomario-decode"
[ -x "$helper" ] && [ -x "$prefix/bin/sagomario-editor" ] || fail "missing after install: bin/sagomario-decode beside bin/sagomario-editor"
"$helper" heif --size <"$here/../../fuzz/corpus/import_decoders/photo.heic" >"$work/size" ||
  fail "the installed sagomario-decode does not read a HEIC's size"
[ "$(head -c 8 "$work/size")" = Sagomar1 ] || fail "the installed sagomario-decode wrote no size"

# Starts the program in a folder with arguments; sets program_pid.
start_in() { # folder program args...
  local folder=$1
  shift
  (cd "$folder" && exec "$@") >"$work/program.log" 2>&1 &
  program_pid=$!
}

start_xserver
export PULSE_SERVER="unix:$work/no-sound-server"
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"
mkdir "$work/empty"
# The entry's command without a file, in the entry's folder.
start_in "$sample" "$prefix/games/sagomario"
dismiss_intro
quit_with_escape
grep -q "manca la cartella" "$work/program.log" && fail "a hint about a missing Config folder, started by the entry"

# Typed in a terminal elsewhere, the game offers a choice of quiz, and says on standard
# error, in one line, which folder it looked for and where the sample quiz is.
start_in "$work/empty" "$prefix/games/sagomario"
dialog=$(wait_window '^Scegli un quiz$') || fail "no choice of quiz without a Config folder"
quit_with_escape
hint="sagomario: manca la cartella $work/empty/Config; il quiz di esempio è in $sample/Config: avvia sagomario $sample"
[ "$(grep -c "manca la cartella" "$work/program.log")" = 1 ] && grep -qxF "$hint" "$work/program.log" ||
  fail "no hint, or not the one expected, without a Config folder: $(cat "$work/program.log")"
rm -rf "$work"
echo "install: 1 passed, 0 failed"
