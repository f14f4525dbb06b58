#!/usr/bin/env bash
# The places where a player waits, each against its anchor, in one run:
#   identifying a 256 MiB image      against openssl dgst -sha256 (also both on
#                                    two processors)          bench/identify
#   applying an IPS, IPS32 or BPS    against xdelta3 -d, time and peak memory
#   patch to a 64 MiB image                                   bench/patch
#   the first frame with content     against the bare program's first frame,
#   with a 256 MiB default image     and whether any frame is one flat colour
#   peak memory at rest, after a     against the bare program
#   256 MiB default image's check
#   the lobby browser's frame with   against its frame with 10 lobbies
#   1,000 lobbies                                             bench/window
#
#   bench/speed_table.sh [build dir]     (default build/bench, a Release tree)
# Environment: RUNS (pairs for the identification and the patches, default 9;
# first frames and memory runs of the window benchmark, default 5).
# The machine's load is printed with each part: on a shared machine, run it
# when the load is low and compare the ratios, not the times.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench}
runs=${RUNS:-9}
"$root/scripts/deps.sh" test
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPALVO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target identify_bench patch_bench >/dev/null
echo "=== identification"
"$root/bench/identify/compare.sh" "$build" "$runs"
echo "=== ROM patches"
"$root/bench/patch/compare.sh" "$build" "$runs"
echo "=== window"
CASES="first lobby memory" RUNS=${RUNS:-5} "$root/bench/window/run_window_bench.sh" "$build"
