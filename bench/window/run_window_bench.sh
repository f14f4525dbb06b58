#!/usr/bin/env bash
# Window benchmark, run by hand: the launcher's window against a bare SDL2 +
# ImGui program that opens the same 1100 x 880 window and is paced the same
# way (60 frames a second), both under one virtual X server with Mesa's
# software OpenGL, every case measured against the bare program in the same
# run: 1. first frame, without a game image and with a 256 MiB default image:
# when the first frame was presented, whether it showed anything (a frame of
# one flat colour shows nothing), when the first frame that did came (then
# also: when the verdict came and whether its frame showed anything, frames
# drawn while the image was hashed); 2. frame intervals while the PlayStation
# 2 background or a job's progress bar animates (median, and CPU per frame);
# 3. frame time with the loop kept busy (no pacing, an event queued every
# frame) on the dashboard, the settings view and the online lobby browser with
# 200 lobbies, 200 players online and the server chat (median and 95th
# percentile); then the lobby browser's frame time with 10 and with 1,000
# lobbies, runs alternated; 4. heap allocations made while each frame is
# built, at rest, in the online lobby browser and in a lobby room (mean and
# most in a frame); 5. peak memory at rest: each program started on its first
# view (the launcher with a 256 MiB image, identified at start) and, once
# ready (the launcher: its verdict shown) and SETTLE_SECONDS later, left at
# rest for REST_SECONDS; the start's peak is printed beside it; 6. CPU over 10
# s at rest on the dashboard, settings and mods views, with llvmpipe's default
# threads and with LP_NUM_THREADS=0; 7. file-system calls in 200 frames at
# rest on each of those views (strace -f; skipped when strace is missing).
#
# Usage: bench/window/run_window_bench.sh [build dir]   (default build/bench)
# Environment: RUNS (first frames and memory, default 5), ANIM_RUNS (default
#              3), BUSY_RUNS (default 5), IDLE_SECONDS (default 10),
#              REST_SECONDS (default 5), SETTLE_SECONDS (default 1), CASES
#              (the sections to run, of "first animate busy lobby allocs
#              memory idle strace"; default all).
# Targets: the first frame with content with the image within 1.10 x the
# bare program's first frame, the first frame presented showing content, the
# verdict after it and its frame showing content, no frame of one flat
# colour presented up to the verdict; animated frame intervals within 10 %
# of the bare program's; busy frame time's 95th percentile under 8 ms on
# each view; the lobby browser's frame with 1,000 lobbies within 1.05 x its
# frame with 10; no heap allocation in a frame of the lobby room at rest;
# peak memory at rest at most 1.05 x the bare program's; CPU at rest at most
# 1.5 x the bare program's; no file-system call in frames at rest.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
# Every run below under one X server, so its start-up is not counted.
if [[ -z ${PALVO_BENCH_X_SERVER:-} ]]; then
  export PALVO_BENCH_X_SERVER=1
  exec "$root/tests/support/with_x_server.sh" --screen 1920x1200x24 -- "$BASH" "$0" "$@"
fi
build=${1:-$root/build/bench}
runs=${RUNS:-5}
anim_runs=${ANIM_RUNS:-3}
busy_runs=${BUSY_RUNS:-5}
idle_seconds=${IDLE_SECONDS:-10}
rest_seconds=${REST_SECONDS:-5}
settle_seconds=${SETTLE_SECONDS:-1}
cases=" ${CASES:-first animate busy lobby allocs memory idle strace} "
want() { [[ $cases == *" $1 "* ]]; }

"$root/scripts/deps.sh" test
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPALVO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target bench_minimal_imgui bench_launcher_host qvds_launcher >/dev/null
build=$(cd "$build" && pwd)  # the programs run from a scratch folder

work=$(mktemp -d /tmp/palvo-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
cp -r "$build/release/assets" "$work/assets"
# The host finds its assets and its default image beside its executable.
cp "$build/bench/window/bench_launcher_host" "$work/"
minimal="$build/bench/window/bench_minimal_imgui"
launcher="$work/bench_launcher_host"
head -c $((256 << 20)) /dev/urandom >"$work/image-256.nds"
head -c 4096 /dev/urandom >"$work/image-small.nds"
use_image() { # <file in work or "">: the launcher's default image
  rm -f "$work/Quorvel DS.nds"
  [[ -z $1 ]] || ln -s "$work/$1" "$work/Quorvel DS.nds"
}

export LIBGL_ALWAYS_SOFTWARE=1 PALVO_MESSAGEBOX_STDERR_ONLY=1

run_one() { # <env assignments...> <program>: its [bench] line
  (cd "$work" && timeout -s KILL 90 env BENCH_T0_NS="$(date +%s%N)" "$@" 2>/dev/null | grep '^\[bench\]') || true
}

# Median of each field over lines of "key=value" pairs on standard input.
medians() {
  python3 -c '
import re, statistics, sys
rows = [dict(re.findall(r"(\w+)=([-\d.]+)", l)) for l in sys.stdin if l.strip()]
keys = sys.argv[1:]
print(" ".join("%.2f" % statistics.median(float(r[k]) for r in rows) if rows and all(k in r for r in rows)
               else "nan" for k in keys))' "$@"
}

ratio() { python3 -c 'import sys; a, b = map(float, sys.argv[1:]); print("%.2f" % (a / b) if b > 0 else "nan")' "$1" "$2"; }
verdict() { # <value> <op> <limit>
  python3 -c 'import sys, operator as o; v, op, l = sys.argv[1:]; print("ok" if v != "nan" and {"<=": o.le, "<": o.lt, "==": o.eq}[op](float(v), float(l)) else "MISSED")' "$1" "$2" "$3"
}

yes_no() { python3 -c 'import sys; print("yes" if float(sys.argv[1]) > 0.5 else "no")' "$1"; }

if want first; then
echo "== first frame (median of $runs runs; load $(cut -d' ' -f1-3 /proc/loadavg))"
lines_min="" lines_plain="" lines_image="" pair_ratios=""
for ((i = 0; i < runs; i++)); do
  use_image ""
  line_min=$(run_one BENCH_FRAMES=3 "$minimal")
  lines_min+="$line_min"$'\n'
  lines_plain+="$(run_one BENCH_FRAMES=3 "$launcher")"$'\n'
  use_image image-256.nds
  line_image=$(run_one "$launcher")
  lines_image+="$line_image"$'\n'
  # The image's first frame with content against the bare first frame of
  # the same round, so a change in the machine's load between rounds cancels.
  pair_ratios+="$(python3 -c '
import re, sys
a = re.search(r"first_content_ms=([\d.]+)", sys.argv[1]); b = re.search(r"first_frame_ms=([\d.]+)", sys.argv[2])
if a and b and float(b.group(1)) > 0: print("ratio=%.4f" % (float(a.group(1)) / float(b.group(1))))' \
    "$line_image" "$line_min")"$'\n'
done
read -r m_first m_content m_content_ms <<<"$(medians first_frame_ms first_frame_content first_content_ms <<<"$lines_min")"
read -r l_first l_content l_content_ms <<<"$(medians first_frame_ms first_frame_content first_content_ms <<<"$lines_plain")"
read -r i_first i_content i_content_ms i_verdict i_verdict_content i_frames i_gap <<<"$(medians first_frame_ms \
  first_frame_content first_content_ms verdict_ms verdict_frame_content hash_frames hash_max_gap_ms <<<"$lines_image")"
# A frame content flag counts as shown when every run showed it.
all_runs() { python3 -c 'import re, sys; v = [float(m) for m in re.findall(sys.argv[1] + r"=(-?[\d.]+)", sys.stdin.read())]; print("1" if v and min(v) > 0.5 else "0")' "$1"; }
printf '%-34s %10s ms  first frame shows content: %s; first with content %s ms\n' "bare program" "$m_first" \
  "$(yes_no "$(all_runs first_frame_content <<<"$lines_min")")" "$m_content_ms"
r1=$(ratio "$l_content_ms" "$m_first")
printf '%-34s %10s ms  first frame shows content: %s; first with content %s ms, ratio %s\n' "launcher, no image" \
  "$l_first" "$(yes_no "$(all_runs first_frame_content <<<"$lines_plain")")" "$l_content_ms" "$r1"
read -r r2 r2_range <<<"$(python3 -c '
import re, statistics, sys
v = [float(x) for x in re.findall(r"ratio=([\d.]+)", sys.stdin.read())]
print("%.2f %.2f..%.2f" % (statistics.median(v), min(v), max(v)) if v else "nan -")' <<<"$pair_ratios")"
image_content=$(all_runs first_frame_content <<<"$lines_image")
printf '%-34s %10s ms  first frame shows content: %s (target yes): %s\n' "launcher, 256 MiB default image" \
  "$i_first" "$(yes_no "$image_content")" "$(verdict "$image_content" "==" 1)"
printf '%-34s %10s ms  ratio to the bare first frame %s, rounds %s (target <= 1.10): %s\n' \
  "  first frame with content" "$i_content_ms" "$r2" "$r2_range" "$(verdict "$r2" "<=" 1.10)"
printf '%-34s %10s ms  after the first frame: %s; its frame shows content: %s\n' "  verdict shown at" "$i_verdict" \
  "$(python3 -c 'import sys; print("yes" if float(sys.argv[1]) > float(sys.argv[2]) else "no")' "$i_verdict" "$i_first")" \
  "$(yes_no "$(all_runs verdict_frame_content <<<"$lines_image")")"
printf '%-34s %10s frames, longest gap %s ms\n' "  drawn while hashing" "$i_frames" "$i_gap"
# One more run that looks at every frame it presents, up to the verdict.
blank=$(medians blank_frames <<<"$(run_one BENCH_CONTENT_ALL=1 "$launcher")")
printf '%-34s %10s (target 0): %s\n' "  frames of one flat colour" "$blank" "$(verdict "$blank" "==" 0)"
fi

if want animate; then
echo "== frames while something animates (median of $anim_runs runs, 300 frames each)"
use_image image-small.nds
lines_min="" lines_ps2="" lines_job=""
for ((i = 0; i < anim_runs; i++)); do
  lines_min+="$(run_one BENCH_FRAMES=300 "$minimal")"$'\n'
  lines_ps2+="$(run_one BENCH_FRAMES=300 BENCH_CONSOLE=ps2 "$launcher")"$'\n'
  lines_job+="$(run_one BENCH_FRAMES=300 BENCH_JOB=1 "$launcher")"$'\n'
done
read -r m_med m_cpu <<<"$(medians frame_median_ms cpu_ms_per_frame <<<"$lines_min")"
printf '%-34s %8s ms interval  %6s ms CPU a frame\n' "bare program" "$m_med" "$m_cpu"
for case in ps2 job; do
  lines_var="lines_$case"
  read -r l_med l_cpu <<<"$(medians frame_median_ms cpu_ms_per_frame <<<"${!lines_var}")"
  label=$([[ $case == ps2 ]] && echo "launcher, PlayStation 2 scene" || echo "launcher, job progress bar")
  r=$(ratio "$l_med" "$m_med")
  printf '%-34s %8s ms interval  %6s ms CPU a frame  ratio %s (target 0.90..1.10): %s\n' "$label" "$l_med" "$l_cpu" \
    "$r" "$(python3 -c 'import sys; r = sys.argv[1]; print("ok" if r != "nan" and 0.9 <= float(r) <= 1.1 else "MISSED")' "$r")"
done

fi

if want busy; then
echo "== frame time with the loop kept busy (median of $busy_runs runs, 300 frames each)"
use_image image-small.nds
busy_views=(dashboard settings netplay)
declare -A busy_lines
for ((i = 0; i < busy_runs; i++)); do
  busy_lines[bare]+="$(run_one BENCH_MODE=busy BENCH_FRAMES=300 "$minimal")"$'\n'
  for view in "${busy_views[@]}"; do
    busy_lines[$view]+="$(run_one BENCH_MODE=busy BENCH_FRAMES=300 BENCH_VIEW="$view" "$launcher")"$'\n'
  done
done
for case in bare "${busy_views[@]}"; do
  read -r b_med b_p95 b_cpu <<<"$(medians frame_median_ms frame_p95_ms cpu_ms_per_frame <<<"${busy_lines[$case]}")"
  if [[ $case == bare ]]; then
    printf '%-34s %8s ms median  %6s ms p95  %6s ms CPU a frame\n' "bare program" "$b_med" "$b_p95" "$b_cpu"
  else
    printf '%-34s %8s ms median  %6s ms p95  %6s ms CPU a frame  (target p95 < 8): %s\n' "launcher, $case" "$b_med" \
      "$b_p95" "$b_cpu" "$(verdict "$b_p95" "<" 8)"
  fi
done
fi

if want lobby; then
echo "== lobby browser with 10 and with 1,000 lobbies, loop kept busy (median of $busy_runs alternated runs, 300 frames each)"
use_image image-small.nds
lines_10="" lines_1000=""
for ((i = 0; i < busy_runs; i++)); do
  lines_10+="$(run_one BENCH_MODE=busy BENCH_FRAMES=300 BENCH_VIEW=netplay BENCH_LOBBIES=10 "$launcher")"$'\n'
  lines_1000+="$(run_one BENCH_MODE=busy BENCH_FRAMES=300 BENCH_VIEW=netplay BENCH_LOBBIES=1000 "$launcher")"$'\n'
done
read -r f10 c10 <<<"$(medians frame_median_ms cpu_ms_per_frame <<<"$lines_10")"
read -r f1000 c1000 <<<"$(medians frame_median_ms cpu_ms_per_frame <<<"$lines_1000")"
printf '%-34s %8s ms median  %6s ms CPU a frame\n' "10 lobbies" "$f10" "$c10"
r=$(ratio "$f1000" "$f10")
printf '%-34s %8s ms median  %6s ms CPU a frame  ratio %s (target <= 1.05): %s\n' "1,000 lobbies" "$f1000" "$c1000" \
  "$r" "$(verdict "$r" "<=" 1.05)"
fi

if want allocs; then
echo "== heap allocations per frame at rest (frames 60 to 300, while each frame is built)"
use_image image-small.nds
for view in netplay lobby; do
  read -r a_mean a_max <<<"$(run_one BENCH_FRAMES=300 BENCH_VIEW="$view" "$launcher" | medians allocs_per_frame allocs_max)"
  label=$([[ $view == netplay ]] && echo "launcher, online lobby browser" || echo "launcher, lobby room")
  if [[ $view == lobby ]]; then
    printf '%-34s %8s a frame  %6s at most  (target 0): %s\n' "$label" "$a_mean" "$a_max" "$(verdict "$a_max" "==" 0)"
  else
    printf '%-34s %8s a frame  %6s at most\n' "$label" "$a_mean" "$a_max"
  fi
done
fi

# The rest window of one run: the program is started and, once it says it
# is ready (the launcher: the frame that shows its image's verdict; the bare
# program: its first present), left SETTLE_SECONDS to settle; its peak
# resident memory (VmHWM) is then read (the start's peak, identification
# included) and reset to the present (5 into /proc/PID/clear_refs), and read
# again after REST_SECONDS: the peak at rest.
rest_peaks() { # <env assignments...> <program>: "start_kb=K rest_kb=K ready_ms=T", nan where unknown
  local out="$work/rest-out" pid start=nan rest=nan ready
  : >"$out"
  (cd "$work" && exec env BENCH_MODE=idle BENCH_T0_NS="$(date +%s%N)" "$@" >"$out" 2>/dev/null) &
  pid=$!
  for _ in $(seq 600); do
    grep -q '^\[bench\] ready_ms=' "$out" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  ready=$(sed -n 's/^\[bench\] ready_ms=\([-0-9.]*\).*/\1/p' "$out" | head -1)
  if [[ -n $ready ]]; then
    sleep "$settle_seconds"
    start=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo nan)
    if echo 5 2>/dev/null >"/proc/$pid/clear_refs"; then
      sleep "$rest_seconds"
      rest=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo nan)
    else
      echo "   the peak cannot be reset (/proc/$pid/clear_refs): no peak at rest" >&2
    fi
  fi
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "start_kb=${start:-nan} rest_kb=${rest:-nan} ready_ms=${ready:-nan}"
}

# Median, least and most of a field over "key=value" lines, as "M L..H".
spread() {
  python3 -c '
import re, statistics, sys
v = [float(x) for x in re.findall(sys.argv[1] + r"=([-\d.]+)", sys.stdin.read())]
print("%.0f %.0f..%.0f" % (statistics.median(v), min(v), max(v)) if v else "nan -")' "$1"
}

if want memory; then
echo "== peak memory at rest, ${rest_seconds} s after ${settle_seconds} s of settling (median of $runs alternated runs; load $(cut -d' ' -f1-3 /proc/loadavg))"
use_image image-256.nds
mem_min="" mem_launcher="" mem_ratios=""
for ((i = 0; i < runs; i++)); do
  line_min=$(rest_peaks "$minimal")
  line_launcher=$(rest_peaks "$launcher")
  mem_min+="$line_min"$'\n'
  mem_launcher+="$line_launcher"$'\n'
  # Each round's ratio, so a change of the machine between rounds shows.
  mem_ratios+="$(python3 -c '
import re, sys
a = re.search(r"rest_kb=(\d+)", sys.argv[1]); b = re.search(r"rest_kb=(\d+)", sys.argv[2])
if a and b: print("ratio=%.4f" % (float(a.group(1)) / float(b.group(1))))' "$line_launcher" "$line_min")"$'\n'
done
read -r k_min k_min_range <<<"$(spread rest_kb <<<"$mem_min")"
read -r s_min s_min_range <<<"$(spread start_kb <<<"$mem_min")"
read -r k_launcher k_launcher_range <<<"$(spread rest_kb <<<"$mem_launcher")"
read -r s_launcher s_launcher_range <<<"$(spread start_kb <<<"$mem_launcher")"
read -r verdict_ms <<<"$(medians ready_ms <<<"$mem_launcher")"
read -r r_rounds <<<"$(python3 -c '
import re, sys
v = [float(x) for x in re.findall(r"ratio=([\d.]+)", sys.stdin.read())]
print("%.2f..%.2f" % (min(v), max(v)) if v else "-")' <<<"$mem_ratios")"
printf '%-34s %10s KiB (%s)  start %s KiB (%s)\n' "bare program" "$k_min" "$k_min_range" "$s_min" "$s_min_range"
r=$(ratio "$k_launcher" "$k_min")
printf '%-34s %10s KiB (%s)  ratio %s, rounds %s (target <= 1.05): %s\n' "launcher, 256 MiB image, at rest" \
  "$k_launcher" "$k_launcher_range" "$r" "$r_rounds" "$(verdict "$r" "<=" 1.05)"
printf '%-34s %10s KiB (%s)  ratio %s (verdict at %s ms; not a target)\n' "  start, identification included" \
  "$s_launcher" "$s_launcher_range" "$(ratio "$s_launcher" "$s_min")" "$verdict_ms"
fi

ticks() { # <pid>: user + system clock ticks of the process, all threads
  python3 -c 'import sys; f = open("/proc/%s/stat" % sys.argv[1]).read().rsplit(")", 1)[1].split(); print(int(f[11]) + int(f[12]))' "$1"
}
idle_cpu() { # <env assignments...> <program>: percent of one core at rest
  (cd "$work" && exec env BENCH_MODE=idle "$@" >/dev/null 2>&1) &
  local pid=$! a b
  sleep 3
  a=$(ticks "$pid")
  sleep "$idle_seconds"
  b=$(ticks "$pid")
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  python3 -c 'import sys; a, b, s, hz = map(float, sys.argv[1:]); print("%.1f" % ((b - a) / hz / s * 100))' "$a" "$b" \
    "$idle_seconds" "$(getconf CLK_TCK)"
}

if want idle; then
echo "== CPU at rest over ${idle_seconds} s (percent of one core)"
use_image image-small.nds
for threads in default 0; do
  lp=()
  [[ $threads == default ]] || lp=(LP_NUM_THREADS="$threads")
  m_cpu=$(idle_cpu "${lp[@]}" "$minimal")
  printf '%-34s %6s %%\n' "bare program, llvmpipe threads $threads" "$m_cpu"
  for view in dashboard settings mods; do
    l_cpu=$(idle_cpu "${lp[@]}" BENCH_VIEW="$view" "$launcher")
    r=$(ratio "$l_cpu" "$m_cpu")
    printf '%-34s %6s %%  ratio %s (target <= 1.5): %s\n' "  launcher, $view" "$l_cpu" "$r" "$(verdict "$r" "<=" 1.5)"
  done
done
fi

want strace || exit 0
echo "== file-system calls in 200 frames at rest"
if ! command -v strace >/dev/null; then
  echo "strace is not installed: skipped"
  exit 0
fi
for view in dashboard settings mods; do
  trace="$work/trace-$view"
  (cd "$work" && timeout -s KILL 90 strace -f -qq -e trace=%file -o "$trace" env BENCH_MODE=strace BENCH_FRAMES=300 \
    BENCH_VIEW="$view" BENCH_MARK_BEGIN=/palvo-bench-rest-begin BENCH_MARK_END=/palvo-bench-rest-end "$launcher" \
    >/dev/null 2>&1) || true
  calls=$(python3 - "$trace" <<'PY'
import sys
lines = open(sys.argv[1]).read().splitlines()
begin = next((i for i, l in enumerate(lines) if "palvo-bench-rest-begin" in l), None)
end = next((i for i, l in enumerate(lines) if "palvo-bench-rest-end" in l), None)
if begin is None or end is None:
    print("nan")
else:
    calls = [l for l in lines[begin + 1:end] if "(" in l and "+++" not in l and "---" not in l]
    for l in calls[:5]:
        print("   ", l, file=sys.stderr)
    print(len(calls))
PY
)
  printf '%-34s %6s  (target 0): %s\n' "  $view" "$calls" "$(verdict "$calls" "==" 0)"
done
