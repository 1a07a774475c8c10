#!/usr/bin/env bash
# Builds the Debian package and checks it: its name and fields, dependencies worked out
# from the program's libraries, exactly the files the install rules put under /usr,
# a valid menu entry and AppStream description; then unpacks it into a scratch folder
# and starts the unpacked program from its data folder, sees its intro window,
# dismisses it, and ends it with Escape.
# Usage: package.sh <build folder> <version>
set -euo pipefail
build=$(realpath "$1")
version=$2
work=$(mktemp -d /tmp/sagomario-package.XXXXXX)
here=$(dirname "$(realpath "$0")")

fail() {
  echo "package: $*" >&2
  [ -f "$work/program.log" ] && cat "$work/program.log" >&2
  exit 1
}
source "$here/session.sh"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
deb="$work/out/sagomario_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$work/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = sagomario ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
depends=$(field Depends)
for library in libqt5widgets5 libopencv-imgcodecs406 libcanberra0 libc6; do
  [[ ", $depends," == *", $library "* ]] || fail "Depends lacks $library: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
# The package holds what the install rules install, no more and no less.
DESTDIR="$work/staged" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$work/install.log")"
(cd "$work/staged" && find . -type f | sort) >"$work/installed.txt"
(cd "$root" && find . -type f | sort) >"$work/packaged.txt"
diff "$work/installed.txt" "$work/packaged.txt" >&2 || fail "the package's files differ from the install rules'"

for file in usr/bin/sagomario usr/share/sagomario/Config/Config.txt \
  usr/share/applications/sagomario.desktop usr/share/icons/hicolor/48x48/apps/sagomario.png \
  usr/share/metainfo/org.sagomario.sagomario.metainfo.xml; do
  [ -f "$root/$file" ] || fail "missing from the package: $file"
done
entry="$root/usr/share/applications/sagomario.desktop"
desktop-file-validate "$entry" || fail "the menu entry does not validate"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
path_line=$(sed -n 's/^Path=//p' "$entry")
[ "$exec_line" = /usr/bin/sagomario ] || fail "Exec= names $exec_line"
[ "$path_line" = /usr/share/sagomario ] || fail "Path= names $path_line"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.sagomario.sagomario.metainfo.xml" ||
  fail "the AppStream description does not validate"

start_xserver
export PULSE_SERVER="unix:$work/no-sound-server"
start_program "$root$path_line" "$root$exec_line"
dismiss_intro
quit_with_escape
rm -rf "$work"
echo "package: 1 passed, 0 failed"
