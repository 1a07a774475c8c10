#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# --version of every program, with no display: the program's name and the newest
# release of packaging/releases on the first line, then the project's copyright and
# licence as the header of .reuse/dep5 gives them; nothing on standard error, status 0.
# Usage: version.sh <source folder> <program>...
set -euo pipefail
source_dir=$1
shift
work=$(mktemp -d /tmp/sagomario-version.XXXXXX)
trap 'rm -rf "$work"' EXIT
# A desktop session's runtime folder, without which Qt warns on standard error.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
export LSAN_OPTIONS="suppressions=$(dirname "$(realpath "$0")")/lsan.supp:print_suppressions=0"

fail() {
  echo "version: $*" >&2
  exit 1
}
release=$(grep -m1 -E '^[0-9][0-9.]* [0-9-]+$' "$source_dir/packaging/releases" | cut -d' ' -f1)
header() { grep -m1 "^$1: " "$source_dir/.reuse/dep5" | sed "s/^$1: //"; }
copyright=$(header Copyright)
licence=$(header License)
[ -n "$release" ] && [ -n "$copyright" ] && [ -n "$licence" ] || fail "no release, copyright or licence in the sources"

# REUSE-IgnoreStart: the copyright looked for is the project's, not a statement of this file.
for program in "$@"; do
  name=$(basename "$program")
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version >"$work/out" 2>"$work/err" || status=$?
  [ "$status" = 0 ] || fail "$name --version ended with $status: $(cat "$work/err")"
  [ ! -s "$work/err" ] || fail "$name --version wrote on standard error: $(cat "$work/err")"
  [ "$(head -n1 "$work/out")" = "$name $release" ] || fail "$name --version begins: $(head -n1 "$work/out")"
  grep -qxF "Copyright $copyright" "$work/out" || fail "$name --version names no copyright $copyright: $(cat "$work/out")"
  grep -q "^Licenza $licence " "$work/out" || fail "$name --version names no licence $licence: $(cat "$work/out")"
done
# REUSE-IgnoreEnd
echo "version: $# passed, 0 failed"
