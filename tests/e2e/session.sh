# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the end-to-end scripts: a private Xvfb on a free display, the program
# started in a folder and led past its intro, clicks on its dialog in dialog units, and
# its end. Everything is stopped on exit. The caller sets `work` (a temporary folder of
# its own) and defines `fail`.
#
# No script hangs: every wait here is bounded in seconds, not in tries (a try takes
# longer on a loaded machine), and says what it waits for; and a watchdog fails the
# whole script E2E_LIMIT seconds after it sourced this file (100 unless set, below
# ctest's limit of 120), naming the step it was in, rather than leaving ctest to kill it
# without a word. A script names its own long steps with `step "what it does"`; a wait
# for anything else is `wait_until SECONDS "what" command...`. A script longer than
# about a minute on an idle machine is split into cases, one ctest test each, by an
# argument that picks the case (as folders.sh and editor.sh), and registered with TIMEOUT
# 120. A script that sets its own EXIT trap calls stop_xserver (or stop_watchdog) in it.

# Tests run side by side: each keeps what the desktop libraries write (settings, caches,
# runtime sockets) in its own folder.
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
export XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache XDG_DATA_HOME=$work/home/.local/share

# Qt and D-Bus keep a few allocations until the process ends: for every program a script
# starts, however it starts it.
export LSAN_OPTIONS="suppressions=$(dirname "$(realpath "${BASH_SOURCE[0]}")")/lsan.supp:print_suppressions=0"
# The suppressions name the library an allocation was made in, which only a whole stack
# shows: the quick unwinder stops short in libraries built without frame pointers, and a
# leak kept by Qt's X11 plugin then seems made by an unknown module.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"

# What the script is doing, for the watchdog's message.
step() { e2e_step=$*; }
e2e_step="starting"

# Fails the script, naming its step, when it runs past the limit. The watchdog signals
# first and then ends the script's children, so that a command that never returns (a
# program, xdotool --sync, a wait) returns, and the signal's trap fails the script.
start_watchdog() {
  local script=$$
  e2e_limit=${E2E_LIMIT:-100}
  trap 'fail "no end after $e2e_limit s, while $e2e_step"' USR1
  (
    trap 'kill "$nap" 2>/dev/null; exit 0' TERM
    sleep "$e2e_limit" &
    nap=$!
    wait "$nap"
    kill -USR1 "$script"
    for pid in $(pgrep -P "$script"); do
      [ "$pid" = "$BASHPID" ] || kill "$pid" 2>/dev/null || true
    done
  ) </dev/null >/dev/null 2>&1 &
  watchdog_pid=$!
}
stop_watchdog() { kill "$watchdog_pid" 2>/dev/null || true; }
start_watchdog
trap stop_watchdog EXIT

# Waits for a command to succeed, for as long as given or 30 s, as long as a loaded
# machine may take: wait_until [SECONDS WHAT] command...
wait_until() {
  local seconds=30 end
  if [[ "${1:-}" =~ ^[0-9]+$ ]]; then
    seconds=$1
    step "waiting for $2"
    shift 2
  fi
  end=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

start_xserver() { # the screen is XVFB_SCREEN, 1024x768x24 unless set
  # The server takes the first display number that no other server holds, which no
  # look at the lock files beforehand can promise, and writes it once it listens. It
  # must not reset when its last client leaves: a program started while it resets has
  # its connection dropped.
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  program_pid=""
  trap stop_xserver EXIT
  wait_until 30 "the X server" display_written || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(cat "$work/display")"
  start_buses
}

# A session bus and an accessibility bus of the script's own, started beside the X
# server: with no session bus set, the D-Bus library would autolaunch one through X11,
# which can hold the server grabbed; and the screen reader's tests read the programs'
# accessible trees on the accessibility bus that the session bus hands out.
start_buses() {
  local out
  step "starting the session bus"
  out=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 </dev/null) || fail "no session bus"
  export DBUS_SESSION_BUS_ADDRESS=${out%%$'\n'*}
  session_bus_pid=${out##*$'\n'}
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
  atspi_launcher_pid=$!
  wait_until 30 "the accessibility bus" accessibility_bus_up || fail "no accessibility bus: $(cat "$work/atspi.log")"
}

accessibility_bus_up() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
}

# The launcher takes its bus and the registry with it.
stop_buses() {
  [ -n "${atspi_launcher_pid:-}" ] && kill "$atspi_launcher_pid" 2>/dev/null && wait "$atspi_launcher_pid" 2>/dev/null || true
  [ -n "${session_bus_pid:-}" ] && kill "$session_bus_pid" 2>/dev/null || true
  atspi_launcher_pid="" session_bus_pid=""
}

display_written() { [ "$(wc -l <"$work/display")" -ge 1 ]; }

stop_xserver() {
  stop_watchdog
  [ -n "${program_pid:-}" ] && kill "$program_pid" 2>/dev/null || true
  stop_buses
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
}

# What the screen held when a script failed, for its message: the visible windows by name,
# the one with the keyboard's focus, and a screenshot into the file given. A no-op before
# the server is up.
describe_screen() { # screenshot
  [ -n "${DISPLAY:-}" ] && [ -n "${xvfb_pid:-}" ] || return 0
  local id
  echo "the screen at the failure (screenshot $1):"
  for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    echo "  window $id: $(xdotool getwindowname "$id" 2>/dev/null)"
  done
  echo "  focus on $(xdotool getwindowfocus 2>/dev/null || echo nothing)"
  import -window root "$1" 2>/dev/null || true
}

# Waits up to 20 s for a visible window by name; prints its id.
wait_window() {
  local id end=$((SECONDS + 20))
  step "waiting for a window named $1"
  while [ "$SECONDS" -lt "$end" ]; do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Waits up to 10 s for the program to end and sets exit_status, or fails.
program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
wait_exit() {
  wait_until 10 "the program to end" program_ended || fail "the program did not end"
  exit_status=0
  wait "$program_pid" || exit_status=$?
  program_pid=""
}

# Starts the program in the folder that holds its Config/; sets program_pid.
start_program() { # folder program
  (cd "$1" && exec "$2") >"$work/program.log" 2>&1 &
  program_pid=$!
}

# Fails unless the intro window stands whole on the screen, centred to a pixel.
expect_intro_centred() {
  local id screen_w screen_h
  id=$(wait_window Orvalen) || fail "the intro window did not appear"
  read -r screen_w screen_h <<<"$(xdotool getdisplaygeometry)"
  for _ in $(seq 20); do  # the window takes its picture's size first
    eval "$(xdotool getwindowgeometry --shell "$id" | sed 's/^/INTRO_/')"
    [ $(( INTRO_X - (screen_w - INTRO_WIDTH) / 2 )) -ge -1 ] && [ $(( INTRO_X - (screen_w - INTRO_WIDTH) / 2 )) -le 1 ] &&
      [ $(( INTRO_Y - (screen_h - INTRO_HEIGHT) / 2 )) -ge -1 ] && [ $(( INTRO_Y - (screen_h - INTRO_HEIGHT) / 2 )) -le 1 ] &&
      return 0
    sleep 0.1
  done
  fail "the intro window stands at $INTRO_X,$INTRO_Y, ${INTRO_WIDTH}x$INTRO_HEIGHT, on a screen of ${screen_w}x$screen_h"
}

intro_standing() { [ -n "$(xdotool search --onlyvisible --name Orvalen 2>/dev/null)" ]; }

# Presses a key in the intro window and waits for the dialog; sets `dialog` and its
# geometry (X, Y, WIDTH, HEIGHT) for unit_x, unit_y and click.
dismiss_intro() {
  wait_window Orvalen >/dev/null || fail "the intro window did not appear"
  # OpenCV's window has an inner window too; the key reaches whichever takes it. A window
  # mapped before its toolkit listens for keys, or before it has the keyboard's focus,
  # drops a key sent to it, as a loaded machine shows: the key is sent again while the
  # intro stands. It is sent to the intro's own windows, never to the dialog, where a
  # space would press the focused button.
  local end=$((SECONDS + 20))
  step "dismissing the intro"
  while intro_standing; do
    [ "$SECONDS" -lt "$end" ] || fail "the intro window took no key in 20 s"
    for id in $(xdotool search --name Orvalen 2>/dev/null); do
      # The toolkit gives a key to the window that has the keyboard's focus: a window
      # manager may not have given it yet.
      xdotool windowfocus "$id" 2>/dev/null || true
      xdotool key --window "$id" space 2>/dev/null || true
    done
    xdotool keyup space 2>/dev/null || true
    sleep 1
  done
  dialog=$(wait_window 'Sagomino!') || fail "the dialog did not appear after the intro"
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
}

# Dialog units to pixels of the dialog as shown: the dialog is 288 × 262 units.
unit_x() { echo $(( ($1) * WIDTH / 288 )); }
unit_y() { echo $(( ($1) * HEIGHT / 262 )); }
click() { # centre of a control given in dialog units: x y cx cy
  xdotool mousemove --window "$dialog" "$(unit_x "$1 + $3 / 2")" "$(unit_y "$2 + $4 / 2")" click 1
}

# The picture area and the result area inside their edges and frames, on the screen.
picture_area() {
  echo "$(( $(unit_x 238) - 6 ))x$(( $(unit_y 138) - 6 ))+$(( X + $(unit_x 8) + 3 ))+$(( Y + $(unit_y 25) + 3 ))"
}
result_area() {
  echo "$(( $(unit_x 18) - 6 ))x$(( $(unit_y 15) - 6 ))+$(( X + $(unit_x 86) + 3 ))+$(( Y + $(unit_y 220) + 3 ))"
}

# The fraction of the area's pixels that are not black; an outline is mostly black, a
# photo or an empty area is not.
lit_fraction() { # screenshot area
  convert "$1" -crop "$2" +repage -colorspace gray -threshold 6% -format "%[fx:mean]" info:
}

# The area's mean red, green and blue, from 0 to 1.
mean_colour() { # screenshot area
  convert "$1" -crop "$2" +repage -format "%[fx:mean.r] %[fx:mean.g] %[fx:mean.b]" info:
}

# GO on the answer chosen, then the verdict must be the right one: OK.JPG is green, NO.JPG
# red. The pause after it is waited out.
go_and_expect_right() { # question screenshot
  local red green blue
  click 241 188 32 14                             # GO
  sleep 0.7
  import -window root "$2"
  read -r red green blue <<<"$(mean_colour "$2" "$(result_area)")"
  awk -v r="$red" -v g="$green" -v b="$blue" 'BEGIN { exit !(g > r + 0.2 && g > b + 0.2) }' ||
    fail "question $1 was not judged right (result area r $red g $green b $blue)"
  sleep 2.0
}

# Escape ends the program; it must exit with code 0.
# After the tenth question, the final message box: a second window titled as the
# dialog. Waits for it, takes a screenshot of the screen into the file given, and closes
# it with Return through the server's keyboard to the focused box, as a key sent to a
# window that its press closes loses its release, which the server would then repeat.
close_final_box() { # screenshot
  local box="" id
  wait_until 30 "the final message" final_box_shown || fail "no final message after the tenth question"
  import -window root "$1"
  for id in $(xdotool search --onlyvisible --name '^Sagomino!$'); do
    [ "$id" = "$dialog" ] || box=$id
  done
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool key Return
  wait_until 30 "the final message to close" final_box_gone || fail "Return did not close the final message"
}
dialog_windows() { xdotool search --onlyvisible --name '^Sagomino!$' 2>/dev/null | wc -l; }
final_box_shown() { [ "$(dialog_windows)" -ge 2 ]; }
final_box_gone() { [ "$(dialog_windows)" -lt 2 ]; }

# The server never resets, so a key left down would repeat into the next program: a key
# sent to a window that its press closes loses its release, which is then sent alone.
quit_with_escape() {
  # The program may end on the key press, before the key's release reaches its window.
  xdotool key --window "$dialog" Escape 2>/dev/null || true
  xdotool keyup Escape 2>/dev/null || true
  wait_exit
  [ "$exit_status" -eq 0 ] || fail "the program ended with exit code $exit_status"
}
