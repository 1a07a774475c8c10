#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian packages, the game sagomario and the authors' sagomario-tools, and
# checks them: lintian finds no error and no warning (its whole report goes to the log),
# their names and fields, dependencies worked out from the program's libraries, exactly
# the files the install rules put under /usr between them, the game in /usr/games, the
# manual pages, the copyright files and changelogs, a valid menu entry and AppStream
# description; then unpacks them into a scratch folder and starts the unpacked game on
# its sample quiz, sees its intro window, dismisses it, and ends it with Escape.
# Three cases, each a test: `build` makes the packages in the folder given, `check`
# checks them there and `run` starts the unpacked game.
# Usage: package.sh <build folder> <version> <build|check|run> <packages folder>
set -euo pipefail
build=$(realpath "$1")
version=$2
case=$3
out=$(realpath -m "$4")
work=$(mktemp -d /tmp/sagomario-package.XXXXXX)
here=$(dirname "$(realpath "$0")")

fail() {
  echo "package: $*" >&2
  [ -f "$work/program.log" ] && cat "$work/program.log" >&2
  exit 1
}
source "$here/session.sh"

game="$out/sagomario_${version}_amd64.deb"
tools="$out/sagomario-tools_${version}_amd64.deb"

make_packages() {
  step "cpack"
  rm -f "$game" "$tools"
  cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
  for deb in "$game" "$tools"; do
    [ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$out")"
  done
}

unpack() {
  root="$work/root"
  for deb in "$game" "$tools"; do
    [ -f "$deb" ] || fail "no $(basename "$deb") in $out"
    dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x $(basename "$deb") failed"
  done
}

check_packages() {
  unpack
  # What a distribution runs on a package: every tag shown, informational ones too.
  step "lintian"
  for deb in "$game" "$tools"; do
    echo "package: lintian $(lintian --version | sed 's/^Lintian v//') on $(basename "$deb"):"
    lintian --display-info --show-overrides "$deb" >"$work/lintian.log" 2>&1 || true
    cat "$work/lintian.log"
    ! grep -E '^[EW]: ' "$work/lintian.log" >/dev/null || fail "lintian finds errors or warnings in $(basename "$deb") (above)"
  done

  field() { dpkg-deb -f "$1" "$2"; }
  expect_field() { # deb field value
    [ "$(field "$1" "$2")" = "$3" ] || fail "$(basename "$1"): $2: $(field "$1" "$2")"
  }
  for deb in "$game" "$tools"; do
    expect_field "$deb" Version "$version"
    expect_field "$deb" Architecture amd64
    [[ "$(field "$deb" Maintainer)" != *localhost* ]] || fail "Maintainer: $(field "$deb" Maintainer)"
  done
  expect_field "$game" Package sagomario
  expect_field "$game" Section games
  expect_field "$tools" Package sagomario-tools
  expect_field "$tools" Section utils
  depends=$(field "$game" Depends)
  for library in libqt5widgets5 libopencv-imgcodecs406 libcanberra0 libarchive13 libc6; do
    [[ ", $depends," == *", $library "* ]] || fail "Depends lacks $library: $depends"
  done
  # The packages hold what the install rules install, no more and no less.
  step "the install rules"
  DESTDIR="$work/staged" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"
  (cd "$work/staged" && find . -type f | sort) >"$work/installed.txt"
  (cd "$root" && find . -type f | sort) >"$work/packaged.txt"
  diff "$work/installed.txt" "$work/packaged.txt" >&2 || fail "the packages' files differ from the install rules'"

  in_package() { # deb file
    dpkg-deb -c "$1" | awk '{ print $6 }' | grep -qx "./$2" || fail "missing from $(basename "$1"): $2"
  }
  for file in usr/games/sagomario usr/share/games/sagomario/Config/Config.txt usr/share/man/man6/sagomario.6.gz \
    usr/share/doc/sagomario/copyright usr/share/doc/sagomario/changelog.gz \
    usr/share/applications/sagomario.desktop usr/share/icons/hicolor/48x48/apps/sagomario.png \
    usr/share/metainfo/org.sagomario.sagomario.metainfo.xml; do
    in_package "$game" "$file"
  done
  for file in usr/bin/sagomario-check usr/share/man/man1/sagomario-check.1.gz \
    usr/bin/sagomario-editor usr/bin/sagomario-decode usr/share/man/man1/sagomario-decode.1.gz \
    usr/share/doc/sagomario-tools/copyright usr/share/doc/sagomario-tools/changelog.gz; do
    in_package "$tools" "$file"
  done
  entry="$root/usr/share/applications/sagomario.desktop"
  desktop-file-validate "$entry" || fail "the menu entry does not validate"
  exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[/ s/^Exec=//p' "$entry")
  [ "$exec_line" = "/usr/games/sagomario %f" ] || fail "Exec= names $exec_line"
  [ "$(sed -n '/^\[Desktop Entry\]/,/^\[/ s/^Path=//p' "$entry")" = /usr/share/games/sagomario ] || fail "the entry does not start in the sample's folder"
  in_package "$game" usr/share/mime/packages/sagomario.xml
  in_package "$game" usr/share/icons/hicolor/48x48/mimetypes/application-x-sagomario.png
  desktop-file-validate "$root/usr/share/applications/sagomario.editor.desktop" ||
    fail "the editor's menu entry does not validate"
  grep -q "^MimeType=.*application/x-sagomario;" "$root/usr/share/applications/sagomario.editor.desktop" ||
    fail "the editor's entry does not open quiz files"
  # Every bundled file of the sample quiz has its licence in the copyright file.
  for file in $(cd "$root" && find usr/share/games/sagomario -type f); do
    grep -qF "$file" "$root/usr/share/doc/sagomario/copyright" || fail "no licence for $file in the copyright file"
  done
  appstreamcli validate --no-net "$root/usr/share/metainfo/org.sagomario.sagomario.metainfo.xml" ||
    fail "the AppStream description does not validate"
}

run_game() {
  unpack
  start_xserver
  export PULSE_SERVER="unix:$work/no-sound-server"
  export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"
  (cd "$work" && exec "$root/usr/games/sagomario" "$root/usr/share/games/sagomario") >"$work/program.log" 2>&1 &
  program_pid=$!
  dismiss_intro
  quit_with_escape
}

case $case in
  build) make_packages ;;
  check) check_packages ;;
  run) run_game ;;
  *) fail "no case \"$case\": build, check or run" ;;
esac
rm -rf "$work"
echo "package: $case passed"
