#!/usr/bin/env bash
# Builds the Debian package and checks it: lintian finds no error and no warning (its
# whole report goes to the log), its name and fields, dependencies worked out from the
# program's libraries, exactly the files the install rules put under /usr, the game in
# /usr/games, the manual pages, the copyright file and changelog, a valid menu entry and
# AppStream description; then unpacks it into a scratch folder and starts the unpacked
# program on its sample quiz, sees its intro window, dismisses it, and ends it with
# Escape.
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

# What a distribution runs on a package: every tag shown, informational ones too.
echo "package: lintian $(lintian --version | sed 's/^Lintian v//') on $(basename "$deb"):"
lintian --display-info --show-overrides "$deb" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
! grep -E '^[EW]: ' "$work/lintian.log" >/dev/null || fail "lintian finds errors or warnings (above)"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = sagomario ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" != *localhost* ]] || fail "Maintainer: $(field Maintainer)"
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

for file in usr/games/sagomario usr/bin/sagomario-check usr/share/games/sagomario/Config/Config.txt \
  usr/share/man/man6/sagomario.6.gz usr/share/man/man1/sagomario-check.1.gz \
  usr/share/doc/sagomario/copyright usr/share/doc/sagomario/changelog.gz \
  usr/share/applications/sagomario.desktop usr/share/icons/hicolor/48x48/apps/sagomario.png \
  usr/share/metainfo/org.sagomario.sagomario.metainfo.xml; do
  [ -f "$root/$file" ] || fail "missing from the package: $file"
done
entry="$root/usr/share/applications/sagomario.desktop"
desktop-file-validate "$entry" || fail "the menu entry does not validate"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ "$exec_line" = "/usr/games/sagomario /usr/share/games/sagomario" ] || fail "Exec= names $exec_line"
# Every bundled file of the sample quiz has its licence in the copyright file.
for file in $(cd "$root" && find usr/share/games/sagomario -type f); do
  grep -qF "$file" "$root/usr/share/doc/sagomario/copyright" || fail "no licence for $file in the copyright file"
done
appstreamcli validate --no-net "$root/usr/share/metainfo/org.sagomario.sagomario.metainfo.xml" ||
  fail "the AppStream description does not validate"

start_xserver
export PULSE_SERVER="unix:$work/no-sound-server"
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"
(cd "$work" && exec "$root/usr/games/sagomario" "$root/usr/share/games/sagomario") >"$work/program.log" 2>&1 &
program_pid=$!
dismiss_intro
quit_with_escape
rm -rf "$work"
echo "package: 1 passed, 0 failed"
