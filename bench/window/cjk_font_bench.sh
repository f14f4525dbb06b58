#!/usr/bin/env bash
# First frame with and without the Chinese, Japanese and Korean fallback font,
# run by hand: the shipped game host (bench_launcher_host) starts with a game
# image named in Japanese (remembered in rom.cfg), whose name the game panel
# shows from the first frame. With the font, the atlas merges the name's
# glyphs from Droid Sans Fallback; without it (the file removed from
# assets/fonts), the name shows as question marks. Both under one virtual X
# server with Mesa's software OpenGL, alternating, median of RUNS each.
#
# Usage: bench/window/cjk_font_bench.sh [build dir]   (default build/bench)
# Environment: RUNS (default 9).
# Target: the first frame with the font within 5 % of the one without it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
# Every run below under one X server, so its start-up is not counted.
if [[ -z ${PALVO_BENCH_X_SERVER:-} ]]; then
  export PALVO_BENCH_X_SERVER=1
  exec "$root/tests/support/with_x_server.sh" --screen 1920x1200x24 -- "$BASH" "$0" "$@"
fi
build=${1:-$root/build/bench}
runs=${RUNS:-9}

"$root/scripts/deps.sh" test
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPALVO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target bench_launcher_host qvds_launcher >/dev/null

work=$(mktemp -d /tmp/palvo-cjk-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1 PALVO_MESSAGEBOX_STDERR_ONLY=1

# Two release folders, the same but for the fallback font.
for variant in with without; do
  dir="$work/$variant"
  mkdir -p "$dir"
  cp -r "$build/release/assets" "$dir/assets"
  cp "$build/bench/window/bench_launcher_host" "$dir/"
  image="$dir/冒険のゲーム.nds"
  head -c 4096 /dev/urandom >"$image"
  printf '%s\n' "$image" >"$dir/rom.cfg"
done
rm "$work/without/assets/fonts/DroidSansFallbackFull.ttf"
test -f "$work/with/assets/fonts/DroidSansFallbackFull.ttf"

run_one() { # <folder>: its [bench] line
  (cd "$1" && timeout -s KILL 90 env BENCH_T0_NS="$(date +%s%N)" BENCH_FRAMES=3 ./bench_launcher_host 2>/dev/null |
    grep '^\[bench\]') || true
}
median() {
  python3 -c '
import re, statistics, sys
v = [float(m.group(1)) for l in sys.stdin for m in [re.search(r"first_frame_ms=([-\d.]+)", l)] if m]
print("%.1f" % statistics.median(v) if v else "nan")'
}

with_lines="" without_lines=""
for ((i = 0; i < runs; i++)); do
  with_lines+="$(run_one "$work/with")"$'\n'
  without_lines+="$(run_one "$work/without")"$'\n'
done
with_ms=$(median <<<"$with_lines")
without_ms=$(median <<<"$without_lines")
ratio=$(python3 -c 'import sys; a, b = map(float, sys.argv[1:]); print("%.3f" % (a / b) if b > 0 else "nan")' \
  "$with_ms" "$without_ms")
verdict=$(python3 -c 'import sys; r = sys.argv[1]; print("ok" if r != "nan" and float(r) <= 1.05 else "MISSED")' "$ratio")
echo "== first frame with a game image named in Japanese (median of $runs runs)"
printf '%-34s %8s ms\n' "without the fallback font" "$without_ms"
printf '%-34s %8s ms  ratio %s (target <= 1.05): %s\n' "with the fallback font" "$with_ms" "$ratio" "$verdict"
