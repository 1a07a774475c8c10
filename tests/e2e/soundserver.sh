# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that need sound: a PulseAudio server of their own that plays
# into a null sink, stopped with stop_soundserver. The caller sets `work`.

start_soundserver() {
  export HOME=$work XDG_RUNTIME_DIR=$work PULSE_RUNTIME_PATH=$work/pulse
  export PULSE_SERVER=unix:$work/pulse/native
  mkdir -p "$PULSE_RUNTIME_PATH"
  # The server refuses to run as root unless told the system-wide mode, which would use
  # the system's folders; as a plain daemon of our own it only warns.
  pulseaudio --daemonize=no --exit-idle-time=-1 --system=false -n \
    -L module-null-sink -L "module-native-protocol-unix socket=$work/pulse/native" \
    --log-target=file:"$work/pulse.log" &
  soundserver_pid=$!
  for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "the sound server did not start:" >&2
  cat "$work/pulse.log" >&2 || true
  return 1
}

stop_soundserver() {
  kill "$soundserver_pid" 2>/dev/null || true
  wait "$soundserver_pid" 2>/dev/null || true
}
