#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The editor on a copy of the sample quiz, read as a screen reader reads it: under a real X
# server of a laptop's size, with a private session bus and the accessibility bus,
# editor_tree.py walks the window's accessibility tree over the bus, checks its names,
# labels and descriptions, and hears the notifications of a right answer marked, a save
# and a question moved from the keyboard.
# Usage: editor-a11y.sh <sagomario-editor> <data folder holding Config/> [output folder]
set -euo pipefail
editor=$(realpath "$1")
data=$(realpath "$2")
work=$(mktemp -d /tmp/sagomario-editor-a11y.XXXXXX)
out=${3:-$work/out}
mkdir -p "$out" "$work/quiz"

fail() {
  echo "editor a11y e2e: $*" >&2
  describe_screen "$out/failure.png" >&2
  [ -f "$work/program.log" ] && cat "$work/program.log" >&2
  exit 1
}

cp -r "$data/Config" "$work/quiz/"
here=$(dirname "$(realpath "$0")")
source "$here/session.sh"
# The X server comes with a session bus and the accessibility bus of the script's own.
XVFB_SCREEN=1366x768x24 start_xserver
trap 'stop_xserver; rm -rf "$work/quiz"' EXIT
export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export PULSE_SERVER="unix:$work/no-sound-server"

step "starting the editor on the sample quiz"
(cd "$work" && exec "$editor" "$work/quiz") >"$work/program.log" 2>&1 &
program_pid=$!
window=$(wait_window 'quiz — Sagomario') || fail "the editor's window did not appear"
# The preview of the first question is prepared off the window's thread.
sleep 2
step "reading the accessibility tree"
/usr/bin/python3 "$here/editor_tree.py" "$out/tree.txt" "$window" || fail "the tree, in $out/tree.txt:
$(cat "$out/tree.txt")"
import -window root "$out/editor.png"
kill "$program_pid" 2>/dev/null || true
echo "editor a11y e2e: passed"
