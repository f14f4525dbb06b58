#!/usr/bin/env bash
# Runs a command under a virtual X server of its own, which every window test
# and benchmark starts through this script (C++ tests through x_server.h):
#
#   with_x_server.sh [--screen WxHxD] [--timeout SECONDS] [--start-timeout SECONDS] [SERVER OPTION...]
#                    -- COMMAND [ARG...]
#
# The server (Xvfb) picks a free display itself (-displayfd), so servers
# started side by side never race for a number, and runs with -noreset: it
# keeps its screen when its last client leaves, so a program that opens a
# second window, or a script that starts one program after another, never
# meets a server in the middle of a reset (where SDL reads a 1024x768
# display). It listens on no TCP port. The screen defaults to 1920x1200x24;
# the other words before "--" go to the server as they stand (e.g. -dpi 144).
#
# DISPLAY is exported to the command, and PALVO_X_SERVER_PID, the server's
# process (once it has stopped, the next server may take its display
# number). --timeout kills the command (not this script) with SIGKILL after
# SECONDS, so the server is always stopped after it. The exit status is the
# command's (137 when it was killed), 125 when the server could not start,
# or gave no display number within --start-timeout (60 s by default; the
# server is then killed and the command never runs).
# Terminated itself, the script stops the command with all it started (its
# process group: SIGTERM, SIGKILL three seconds later) and the server; killed
# outright, the server stops as its parent is gone.
set -u

usage() {
  echo "usage: ${0##*/} [--screen WxHxD] [--timeout SECONDS] [--start-timeout SECONDS] [SERVER OPTION...]" \
    "-- COMMAND [ARG...]" >&2
  exit 125
}

screen=1920x1200x24 limit="" start_limit=60 server_options=()
while (($#)); do
  case $1 in
    --screen) (($# >= 2)) || usage; screen=$2; shift 2 ;;
    --timeout) (($# >= 2)) && [[ $2 =~ ^[0-9]+$ ]] || usage; limit=$2; shift 2 ;;
    --start-timeout) (($# >= 2)) && [[ $2 =~ ^[1-9][0-9]*$ ]] || usage; start_limit=$2; shift 2 ;;
    --) shift; break ;;
    *) server_options+=("$1"); shift ;;
  esac
done
(($#)) || usage

work=$(mktemp -d "${TMPDIR:-/tmp}/x-server.XXXXXX") || exit 125
server=""

stop_server() {
  if [[ -n $server ]]; then
    kill -TERM "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    server=""
  fi
  rm -rf "$work"
}

# Stops the process groups the jobs lead: SIGTERM, then SIGKILL to what is
# left a few seconds later (a window blocked in a modal call, or one whose
# SIGTERM only asks it to close, stays).
stop_jobs() { # <pid>...
  local job left
  for job; do kill -TERM -- "-$job" 2>/dev/null || kill -TERM "$job" 2>/dev/null; done
  for _ in $(seq 60); do
    left=0
    for job; do kill -0 -- "-$job" 2>/dev/null && left=1; done
    ((left)) || return 0
    sleep 0.05
  done
  for job; do kill -KILL -- "-$job" 2>/dev/null || kill -KILL "$job" 2>/dev/null; done
}

on_signal() { # <signal number>
  trap - TERM INT HUP
  # Every job of this script but the server, also one started just before
  # the signal came and not noted yet: the last one started ($!) and those
  # the job table holds.
  local job pids=()
  for job in "$!" $(jobs -p); do
    [[ -z $job || $job == "$server" || " ${pids[*]} " == *" $job "* ]] || pids+=("$job")
  done
  ((${#pids[@]} == 0)) || stop_jobs "${pids[@]}"
  stop_server
  exit $((128 + $1))
}
trap 'on_signal 15' TERM
trap 'on_signal 2' INT
trap 'on_signal 1' HUP

# The server writes its display number into the pipe once it takes
# connections, and is sent SIGTERM should this script die without stopping it.
mkfifo "$work/display" || { rm -rf "$work"; exit 125; }
setpriv --pdeathsig TERM -- Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "$screen" "${server_options[@]}" \
  3>"$work/display" </dev/null >"$work/server.log" 2>&1 &
server=$!
display=""
read -r -t "$start_limit" display <"$work/display"
# read's status is above 128 only when its time ran out (at the end of the
# pipe, a server that failed, it is 1).
if (($? > 128)); then
  # A server that hangs before it takes connections may not answer SIGTERM.
  echo "${0##*/}: the X server gave no display number within ${start_limit} s; it was stopped" >&2
  kill -KILL "$server" 2>/dev/null
  stop_server
  exit 125
fi
if [[ ! $display =~ ^[0-9]+$ ]]; then
  echo "${0##*/}: the X server did not start:" >&2
  cat "$work/server.log" >&2
  stop_server
  exit 125
fi
# Nothing of the folder is needed any more (the server writes on into its
# log, unlinked): a script killed outright leaves nothing behind.
rm -rf "$work"
export DISPLAY=":$display" PALVO_X_SERVER_PID=$server

# In the background, so that a signal is handled at once, not once the
# command has ended, and in a process group of its own, which a signal to
# this script stops whole; its standard input stays this script's.
if [[ -n $limit ]]; then
  setsid timeout -s KILL "$limit" "$@" <&0 &
else
  setsid "$@" <&0 &
fi
command=$!
wait "$command" 2>/dev/null
status=$?
if [[ -n $limit && $status -eq 137 ]]; then
  echo "${0##*/}: the command ran past its ${limit} s and was killed: $*" >&2
fi
stop_server
exit "$status"
