#!/usr/bin/env bash
# Runs the overlay benchmark and prints, for the software renderer and frame
# blend at 1920 x 1080, the time against the same work done with pixman in
# the same run (below 1.00 means the overlay is faster; the goal is 1.50 at
# most). Repetitions (default 10) run interleaved, so that a busy machine
# weighs on both sides alike; the medians count.
#
#   bench/runtime_overlay/compare.sh [build dir] [repetitions]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/test}" && pwd)
reps=${2:-10}
tool=$build/bench/runtime_overlay/overlay_bench
[[ -x $tool ]] || { echo "compare.sh: build $tool first" >&2; exit 2; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$tool" --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true \
  --benchmark_out="$out" --benchmark_out_format=json >/dev/null
python3 - "$out" <<'PY'
import json, sys
runs = {b["run_name"]: b["real_time"] for b in json.load(open(sys.argv[1]))["benchmarks"]
        if b.get("aggregate_name") == "median"}
for ours, theirs in (("BM_MenuSoftware", "BM_MenuPixman"), ("BM_FrameBlend", "BM_FrameBlendPixman")):
    print(f"{ours:18} {runs[ours]:9.0f} us   pixman {runs[theirs]:9.0f} us   ratio {runs[ours] / runs[theirs]:.2f}")
print(f"{'BM_FlashGuard':18} {runs['BM_FlashGuard']:9.0f} us")
PY
