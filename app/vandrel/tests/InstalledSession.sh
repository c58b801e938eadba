# Sourced by the tests of the installed program. start_installed_session
# installs the build into a fresh prefix, gives a fresh user the folders the
# installed setup completes, and starts a virtual X server on a display it
# picks itself (DISPLAY exported), under the openbox window manager when
# asked for, waited for until it manages the screen.
# Needs cmake, build, work, limit and fail; sets prefix, xvfb_pid and wm_pid.
#   start_installed_session [openbox]
start_installed_session() {
  prefix=$work/prefix
  "$cmake" --install "$build" --prefix "$prefix" >/dev/null
  export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/share XDG_RUNTIME_DIR=$work/run
  unset VANDREL_REGISTRY_DIR VANDREL_BACKEND WAYLAND_DISPLAY
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  "$prefix/bin/vandrel-setup" >/dev/null || fail "the setup"
  # The example scenario database names its lateral-entry files below C:\.
  export VANDREL_DRIVE_ROOT=$XDG_DATA_HOME/Vandrel/scenario/
  # The sanitizer build's leak check would also count what the X and D-Bus
  # client libraries keep until the process ends.
  export ASAN_OPTIONS=detect_leaks=0

  exec 3< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
  xvfb_pid=$!
  read -r -t "$limit" display <&3 || fail "Xvfb did not start"
  export DISPLAY=:$display
  [[ ${1:-} == openbox ]] || return 0
  openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  local _
  for _ in $(seq 1 $((limit * 2))); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.5
  done
  fail "openbox does not manage the screen"
}

# What a program's output says of how it ended: the first sanitizer report
# with its first frames (a report's head names the fault), then the last lines.
program_report() {
  grep -m1 -A14 -E 'ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error' "$1" || true
  tail -20 "$1"
}
