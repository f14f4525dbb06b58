#!/usr/bin/env bash
# Window benchmark, run by hand: the launcher's window against a minimal
# SDL2 + ImGui program opening the same 1100 x 880 window, both under Xvfb
# with Mesa's software OpenGL. For each program it measures, over RUNS runs,
# the time from process start to the first presented frame (median of the
# runs) and the frame time (median and 95th percentile of all frames, with
# the loop kept busy so it never idles in its event wait).
#
# Usage: bench/window/run_window_bench.sh [build dir]   (default build/bench)
# Environment: RUNS (default 5), BENCH_FRAMES (default 300).
# Targets: launcher first frame within 1.5 x the minimal program's; launcher
# frame time 95th percentile under 8 ms, on the dashboard and on the online
# lobby browser with 200 lobbies and a full players panel (the "netplay" row).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/bench}
runs=${RUNS:-5}
export BENCH_FRAMES=${BENCH_FRAMES:-300}

"$root/scripts/deps.sh" test
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPALVO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target bench_minimal_imgui bench_launcher_host qvds_launcher >/dev/null

work=$(mktemp -d /tmp/palvo-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
cp -r "$build/release/assets" "$work/assets"

run_one() { # <label> <program> [args...]: prints the program's [bench] line
  local out
  out=$(cd "$work" && env BENCH_T0_NS="$(date +%s%N)" LIBGL_ALWAYS_SOFTWARE=1 PALVO_MESSAGEBOX_STDERR_ONLY=1 \
        timeout -s KILL 120 "${@:2}" 2>/dev/null | grep '^\[bench\]')
  echo "$out"
}

# One X server for every run, so its start-up is not counted.
display_file="$work/display"
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [[ -s $display_file ]] && break; sleep 0.1; done
export DISPLAY=":$(cat "$display_file")"

declare -A lines
for ((i = 0; i < runs; i++)); do
  lines[minimal]+="$(run_one minimal "$build/bench/window/bench_minimal_imgui")"$'\n'
  lines[launcher]+="$(run_one launcher "$build/bench/window/bench_launcher_host" "$work")"$'\n'
  lines[netplay]+="$(run_one netplay env BENCH_CASE=netplay "$build/bench/window/bench_launcher_host" "$work")"$'\n'
  lines[settings]+="$(BENCH_VIEW=settings run_one settings "$build/bench/window/bench_launcher_host" "$work")"$'\n'
done

summary() { # <label>: median first frame, median of the runs' frame medians and p95s
  printf '%s' "${lines[$1]}" | python3 -c '
import re, statistics, sys
rows = [dict(re.findall(r"(\w+)=([-\d.]+)", l)) for l in sys.stdin if l.strip()]
med = lambda k: statistics.median(float(r[k]) for r in rows)
print("%.1f %.2f %.2f %d" % (med("first_frame_ms"), med("frame_median_ms"), med("frame_p95_ms"), len(rows)))'
}

read -r m_first m_median m_p95 m_runs <<<"$(summary minimal)"
read -r l_first l_median l_p95 l_runs <<<"$(summary launcher)"
read -r n_first n_median n_p95 n_runs <<<"$(summary netplay)"
read -r s_first s_median s_p95 s_runs <<<"$(summary settings)"
printf '%-10s %16s %16s %14s %5s\n' program first_frame_ms frame_median_ms frame_p95_ms runs
printf '%-10s %16s %16s %14s %5s\n' minimal "$m_first" "$m_median" "$m_p95" "$m_runs"
printf '%-10s %16s %16s %14s %5s\n' launcher "$l_first" "$l_median" "$l_p95" "$l_runs"
printf '%-10s %16s %16s %14s %5s\n' settings "$s_first" "$s_median" "$s_p95" "$s_runs"
printf '%-10s %16s %16s %14s %5s\n' netplay "$n_first" "$n_median" "$n_p95" "$n_runs"
python3 - "$m_first" "$l_first" "$l_p95" "$s_p95" "$n_p95" <<'PY'
import sys
m_first, l_first, l_p95, s_p95, n_p95 = map(float, sys.argv[1:])
ratio = l_first / m_first
print(f"first frame ratio {ratio:.2f} (target <= 1.5): {'ok' if ratio <= 1.5 else 'MISSED'}")
print(f"frame p95 {l_p95:.2f} ms (target < 8): {'ok' if l_p95 < 8 else 'MISSED'}")
print(f"settings view frame p95 {s_p95:.2f} ms (target < 8): {'ok' if s_p95 < 8 else 'MISSED'}")
print(f"netplay browser frame p95 {n_p95:.2f} ms (target < 8): {'ok' if n_p95 < 8 else 'MISSED'}")
PY
