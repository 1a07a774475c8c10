# Sourced by the end-to-end scripts: a private Xvfb on a free display, stopped on exit
# together with the program under test, and a wait for a window by name.
# The caller sets `work` (a temporary folder) and defines `fail`.

start_xserver() {
  local n display=""
  for n in $(seq 90 190); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
      display=":$n"
      break
    fi
  done
  [ -n "$display" ] || fail "no free display number"
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  program_pid=""
  trap stop_xserver EXIT
  export DISPLAY=$display
  for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "Xvfb did not start"
}

stop_xserver() {
  [ -n "${program_pid:-}" ] && kill "$program_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
}

# Waits for a visible window by name; prints its id.
wait_window() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Waits for the program to end and sets exit_status, or fails after about 10 s.
wait_exit() {
  for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$program_pid" 2>/dev/null && fail "the program did not end"
  exit_status=0
  wait "$program_pid" || exit_status=$?
  program_pid=""
}
