# Sourced by the tests of the installed program. start_installed_session
# installs the build into a fresh prefix, gives a fresh user the folders the
# installed setup completes, and starts a virtual X server on a display it
# picks itself (DISPLAY exported), under the openbox window manager when
# asked for, waited for until it manages a window.
# Needs cmake, build, work, limit and fail; sets prefix, xvfb_pid and wm_pid.
# Every process started here, and every one a test starts through
# lives_with_test, ends with the test's shell however that ends (even killed
# outright): nothing is left to hold a display or a lock.
#   start_installed_session [openbox]
start_installed_session() {
  install_for_fresh_user
  start_virtual_display "${1:-}"
}

# Starts a command in the background that the kernel ends (SIGKILL) when
# the test's shell ends: `lives_with_test <command> &` ($! is the command's
# own process: the background shell becomes the command). SIGHUP and SIGINT
# are given their default actions, whether or not the test runs under nohup
# (and a shell without job control starts its background commands with
# SIGINT ignored).
lives_with_test() { exec setpriv --pdeathsig KILL -- env --default-signal=HUP,INT "$@"; }

# The installation into $work/prefix and a fresh user's folders below $work,
# set up by the installed setup.
install_for_fresh_user() {
  prefix=$work/prefix
  "$cmake" --install "$build" --prefix "$prefix" >/dev/null
  export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/share XDG_RUNTIME_DIR=$work/run
  unset VANDREL_REGISTRY_DIR VANDREL_BACKEND WAYLAND_DISPLAY FIREBIRD_LOCK FIREBIRD_TMP
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  "$prefix/bin/vandrel-setup" >/dev/null || fail "the setup"
  # The example scenario database names its lateral-entry files below C:\.
  export VANDREL_DRIVE_ROOT=$XDG_DATA_HOME/Vandrel/scenario/
  # The sanitizer build's leak check would also count what the X and D-Bus
  # client libraries keep until the process ends.
  export ASAN_OPTIONS=detect_leaks=0
}

# A new virtual X server (DISPLAY exported, xvfb_pid set), with openbox when
# asked for (wm_pid set).
start_virtual_display() {
  start_virtual_server
  [[ ${1:-} == openbox ]] || return 0
  lives_with_test openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  # openbox announces itself before it manages windows, and a request that
  # reaches it while it starts can wait unread until another event wakes it.
  # The session is ready once a probe window shows up in its list of managed
  # clients; every look changes a root property, an event openbox reads.
  lives_with_test xmessage -name vandrel-wm-probe -geometry 1x1+0+0 probe &
  local probe_pid=$! look
  for look in $(seq 1 $((limit * 2))); do
    if probe_is_managed; then
      kill "$probe_pid" 2>/dev/null || true
      wait "$probe_pid" 2>/dev/null || true
      xprop -root -remove VANDREL_WM_NUDGE 2>/dev/null || true
      return 0
    fi
    xprop -root -f VANDREL_WM_NUDGE 32c -set VANDREL_WM_NUDGE "$look" 2>/dev/null || true
    sleep 0.5
  done
  kill "$probe_pid" 2>/dev/null || true
  fail "openbox does not manage the screen"
}

# Xvfb on a display number no other X server holds: not by a lock file, a
# socket file or an abstract socket. A server killed outright leaves its lock
# file behind, and two servers that each found it stale and took the number
# over would both run on it, clients reaching the wrong one. Each test's shell
# starts at a number of its own from 5000 on (the C++ screen tests keep below),
# and a number taken meanwhile makes Xvfb end at once: the next is tried.
servers_started=0
start_virtual_server() {
  local first=$((5000 + ($$ * 7 + servers_started * 13) % 4000)) attempt number used
  servers_started=$((servers_started + 1))
  for attempt in $(seq 0 199); do
    used=" $(display_numbers_in_use | tr '\n' ' ') "
    number=$((first + attempt))
    while [[ $used == *" $number "* ]]; do number=$((number + 1)); done
    exec 3< <(exec setpriv --pdeathsig KILL -- Xvfb ":$number" -displayfd 1 -screen 0 1280x1024x24 \
      -nolisten tcp -noreset 2>/dev/null)
    xvfb_pid=$!
    display=
    local status=0
    read -r -t "$limit" display <&3 || status=$?
    if ((status == 0)) && [[ $display == "$number" ]]; then
      export DISPLAY=:$display
      return 0
    fi
    # Above 128: the wait ran out (an end of output is 1: the server ended).
    ((status > 128)) && fail "Xvfb did not report its display within $limit s"
    kill "$xvfb_pid" 2>/dev/null || true
  done
  fail "Xvfb found no free display number"
}

# The display numbers X servers hold, one per line.
display_numbers_in_use() {
  grep -o '/tmp/.X11-unix/X[0-9]*' /proc/net/unix 2>/dev/null | sed 's/.*X//'
  find /tmp -maxdepth 1 -name '.X*-lock' -printf '%f\n' 2>/dev/null | sed 's/^\.X//; s/-lock$//'
  find /tmp/.X11-unix -maxdepth 1 -name 'X*' -printf '%f\n' 2>/dev/null | sed 's/^X//'
}

# Whether the window manager lists the probe window among its clients.
probe_is_managed() {
  local probe id
  probe=$(xdotool search --classname '^vandrel-wm-probe$' 2>/dev/null | tail -1) || return 1
  for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'); do
    [[ $((id)) == "$probe" ]] && return 0
  done
  return 1
}

# What a program's output says of how it ended: the first sanitizer report
# with its first frames (a report's head names the fault), then the last lines.
program_report() {
  grep -m1 -A14 -E 'ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error' "$1" || true
  tail -20 "$1"
}
