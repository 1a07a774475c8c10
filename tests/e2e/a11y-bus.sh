# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by an end-to-end script after session.sh and start_xserver: a private session
# bus of the script's own, started here (never through dbus-launch, whose X11 autolaunch
# can hold the server grabbed), and on it the accessibility bus and its registry, as a
# desktop starts them for a screen reader. Qt's programs then speak to it whether or not
# a desktop setting asks them to. Stopped with the X server.

start_a11y_bus() {
  export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
  # start_xserver has started both buses already (session.sh): they serve.
  if [ -n "${session_bus_pid:-}" ] && accessibility_bus_up; then
    return 0
  fi
  step "starting the session and accessibility buses"
  dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/session-bus" \
    --print-address=3 3>"$work/session-bus.address" >"$work/dbus.log" 2>&1 &
  dbus_pid=$!
  wait_until 20 "the session bus" test -s "$work/session-bus.address" ||
    fail "the session bus did not start: $(cat "$work/dbus.log")"
  export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/session-bus.address")
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
  a11y_pid=$!
  wait_until 20 "the accessibility bus" a11y_bus_up || fail "the accessibility bus did not start: $(cat "$work/at-spi.log")"
  export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
  trap 'stop_a11y_bus; stop_xserver' EXIT
}

a11y_bus_up() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
}

stop_a11y_bus() {
  local helpers=""
  # The accessibility bus's own daemon was started by the launcher; the registry, by that
  # daemon, ends with its bus.
  [ -n "${a11y_pid:-}" ] && helpers=$(pgrep -P "$a11y_pid" 2>/dev/null || true)
  for pid in $helpers ${a11y_pid:-} ${dbus_pid:-}; do
    kill "$pid" 2>/dev/null || true
  done
  # With neither started here, a bare wait would wait for the watchdog too.
  [ -z "${a11y_pid:-}${dbus_pid:-}" ] || wait ${a11y_pid:-} ${dbus_pid:-} 2>/dev/null || true
}
