#!/usr/bin/env bash
# Installs the built program into a temporary prefix and checks the desktop install:
# the program, the data folder, the menu entry (valid, starting the game in the data
# folder) and the icons; then starts the installed program the way the entry does and
# sees its intro window, dismisses it, and ends it with Escape; started from a folder
# without Config/, it says where the sample quiz is.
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
for file in "$prefix/bin/sagomario" "$prefix/share/sagomario/Config/Config.txt" \
  "$prefix/share/sagomario/Config/intro.jpeg" "$entry" \
  "$prefix/share/icons/hicolor/16x16/apps/sagomario.png" \
  "$prefix/share/icons/hicolor/32x32/apps/sagomario.png" \
  "$prefix/share/icons/hicolor/48x48/apps/sagomario.png"; do
  [ -f "$file" ] || fail "missing after install: ${file#"$prefix"/}"
done
[ -x "$prefix/bin/sagomario" ] || fail "the installed program is not executable"
desktop-file-validate "$entry" || fail "the menu entry does not validate"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
path_line=$(sed -n 's/^Path=//p' "$entry")
[ "$exec_line" = "$prefix/bin/sagomario" ] || fail "Exec= names $exec_line"
[ "$path_line" = "$prefix/share/sagomario" ] || fail "Path= names $path_line"
[ "$(identify -format '%w' "$prefix/share/icons/hicolor/32x32/apps/sagomario.png")" = 32 ] ||
  fail "the 32-pixel icon is not 32 pixels wide"

# The authors' tool sits beside the game and checks the installed quiz with no display.
[ -x "$prefix/bin/sagomario-check" ] || fail "missing after install: bin/sagomario-check"
env -u DISPLAY "$prefix/bin/sagomario-check" "$prefix/share/sagomario" >"$work/check.log" 2>&1 ||
  fail "sagomario-check finds errors in the installed quiz: $(cat "$work/check.log")"

start_xserver
export PULSE_SERVER="unix:$work/no-sound-server"
start_program "$path_line" "$exec_line"
dismiss_intro
quit_with_escape
grep -q "manca la cartella" "$work/program.log" && fail "a hint about a missing Config folder, started in the entry's folder"

# Typed in a terminal elsewhere, the game still starts on nothing, and says on standard
# error, in one line, which folder it looked for and where the sample quiz is.
mkdir "$work/empty"
start_program "$work/empty" "$exec_line"
dismiss_intro
quit_with_escape
hint="sagomario: manca la cartella $work/empty/Config; il quiz di esempio installato è in $prefix/share/sagomario/Config: avvia sagomario da $prefix/share/sagomario"
[ "$(grep -c "manca la cartella" "$work/program.log")" = 1 ] && grep -qxF "$hint" "$work/program.log" ||
  fail "no hint, or not the one expected, without a Config folder: $(cat "$work/program.log")"
rm -rf "$work"
echo "install: 1 passed, 0 failed"
