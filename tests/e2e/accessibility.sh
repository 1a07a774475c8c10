#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What a screen reader meets in the real game under Xvfb: the program on the bundled
# quiz, with Qt's accessibility bridge on the script's own accessibility bus, read by
# accessibility.py with pyatspi.
#   accessibility.sh <sagomario> <folder holding Config/>
set -euo pipefail

program=$1
data=$2
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
fail() { echo "FAIL: $*" >&2; describe_screen "$work/failure.png" >&2; exit 1; }
source "$here/session.sh"
cleanup() { stop_xserver; [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"; }

start_xserver
trap cleanup EXIT
mkdir "$work/quiz"
cp -r "$data/Config" "$work/quiz/"

export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_program "$work/quiz" "$program"
step "reading the accessible tree"
/usr/bin/python3 "$here/accessibility.py" "$work/quiz/Config/Config.txt" || fail "the accessible tree is not as it should be"
dialog=$(wait_window 'Sagomino!') || fail "no dialog"
quit_with_escape
echo "PASS"
