#!/usr/bin/env bash
# Two users of one machine run Vandrel side by side: while the first user's
# program runs (its database engine started), a second system user, with
# fresh folders of its own completed by the installed setup, starts the
# installed program on the same display, and it shows its main window. Each
# user's database engine keeps its locks in that user's own runtime folder
# (below XDG_RUNTIME_DIR), owned by that user; both end with 0 on SIGTERM.
# The second user is made for the test (useradd) and removed after it, so
# the test needs root; without root it is skipped (status 77) and says so.
#   SecondUserTest.sh <cmake program> <build folder>
set -euo pipefail
cmake=$1
build=$2
if [[ $(id -u) != 0 ]]; then
  echo "skipped: making a second system user needs root"
  exit 77
fi
work=$(mktemp -d)
xvfb_pid= wm_pid= other_pid= user=
cleanup() {
  [[ -n ${vandrel_pid:-} ]] && kill -KILL "$vandrel_pid" 2>/dev/null || true
  [[ -n $other_pid ]] && kill -KILL "$other_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  [[ -n $user ]] && userdel "$user" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
limit=120

source "$(dirname "${BASH_SOURCE[0]}")/InstalledSession.sh"
source "$(dirname "${BASH_SOURCE[0]}")/WindowReports.sh"
# The second user reads the installation below the work folder.
chmod 755 "$work"
start_installed_session

start_program
report frmMain || fail "no main window of the first user: $(program_report "$out")"
first_locks=$XDG_RUNTIME_DIR/vandrel
[[ -e $first_locks/fb_init && $(stat -c %u "$first_locks") == 0 ]] ||
  fail "the first user's engine keeps no locks in $first_locks: $(ls -la "$first_locks" 2>&1)"

user=vandrel-second-$$
useradd --system --no-create-home --shell /usr/sbin/nologin "$user" || fail "cannot make the user $user"
uid=$(id -u "$user")
gid=$(id -g "$user")
second=$work/second
mkdir -p "$second/home" "$second/config" "$second/share" "$second/run"
chown -R "$uid:$gid" "$second"
chmod 700 "$second/run"
# A command as the second user, in that user's environment (one process:
# its id is the program's).
as_second=(setpriv --reuid="$uid" --regid="$gid" --clear-groups --pdeathsig KILL --
  env HOME="$second/home" XDG_CONFIG_HOME="$second/config" XDG_DATA_HOME="$second/share"
  XDG_RUNTIME_DIR="$second/run" VANDREL_DRIVE_ROOT="$second/share/Vandrel/scenario/")
"${as_second[@]}" "$prefix/bin/vandrel-setup" >"$work/second-setup.out" 2>&1 ||
  fail "the second user's setup: $(tail -5 "$work/second-setup.out")"
other_out=$work/second.out
VANDREL_REPORT_WINDOWS=1 "${as_second[@]}" "$prefix/bin/Vandrel" >"$other_out" 2>&1 &
other_pid=$!
shown=
for _ in $(seq 1 $((limit * 4))); do
  grep -q '^window shown: frmMain ' "$other_out" && { shown=1; break; }
  kill -0 "$other_pid" 2>/dev/null || break
  sleep 0.25
done
[[ -n $shown ]] || fail "the second user's program shows no main window: $(program_report "$other_out")"
second_locks=$second/run/vandrel
[[ -e $second_locks/fb_init && $(stat -c %u "$second_locks") == "$uid" ]] ||
  fail "the second user's engine keeps no locks in $second_locks: $(ls -la "$second_locks" 2>&1)"

kill -TERM "$other_pid"
status=0
wait "$other_pid" || status=$?
other_pid=
[[ $status == 0 ]] || fail "the second user's program ended with $status: $(program_report "$other_out")"
kill -0 "$vandrel_pid" 2>/dev/null || fail "the first user's program ended"
kill -TERM "$vandrel_pid"
finish_program
echo "two users ran the program side by side"
