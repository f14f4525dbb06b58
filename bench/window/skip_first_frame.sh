#!/usr/bin/env bash
# Window benchmark, run by hand: the first frame of the launcher's window with
# a game image of real size (900 MiB), with "Skip launcher on boot" set and
# without it. With the setting, the start first waits for the image's check
# and, as this image is not the supported dump, then shows the window; that
# window must reach its first frame as fast as one started without the
# setting (nothing of the check may be left running to slow it).
#
# Usage: bench/window/skip_first_frame.sh [build dir]   (default build/bench)
# Environment: RUNS (default 5); LAUNCHER (default <build>/release/qvds_launcher,
# e.g. an older build to compare with).
# Prints, per case, the medians of the window's step that builds its model
# and loads the bindings (boot mark "model+binds_ready") and of its first
# frame (mark "first_swap"), in milliseconds from the window's start.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
# Every run below under one X server, so its start-up is not counted.
if [[ -z ${PALVO_BENCH_X_SERVER:-} ]]; then
  export PALVO_BENCH_X_SERVER=1
  exec "$root/tests/support/with_x_server.sh" --screen 1920x1200x24 -- "$BASH" "$0" "$@"
fi
build=${1:-$root/build/bench}
runs=${RUNS:-5}

"$root/scripts/deps.sh" test
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPALVO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target qvds_launcher >/dev/null
launcher=${LAUNCHER:-$build/release/qvds_launcher}

work=$(mktemp -d /tmp/palvo-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
cp "$launcher" "$work/qvds_launcher"
ln -s "$build/release/assets" "$work/assets"
# 900 MiB that are mostly a hole: no disk, the same hashing work.
head -c 4096 /dev/urandom >"$work/Quorvel DS.nds"
truncate -s 900M "$work/Quorvel DS.nds"

export LIBGL_ALWAYS_SOFTWARE=1 PALVO_MESSAGEBOX_STDERR_ONLY=1 JNX_TEST_HIDDEN=1 JNX_SMOKE_FRAMES=2 JNX_BOOT_TIMING=1

one_run() { # <skip 0|1>: "model=<ms> swap=<ms>"
  printf '[General]\nSkipLauncher = %s\n' "$1" >"$work/qvds_settings.ini"
  local err
  err=$(cd "$work" && timeout -s KILL 120 ./qvds_launcher 2>&1 >/dev/null) || true
  python3 -c '
import re, sys
text = sys.argv[1]
marks = dict((m.group(3), (float(m.group(1)), float(m.group(2))))
             for m in re.finditer(r"\+\s*([\d.]+) ms\s+total\s+([\d.]+) ms\s+tox:(\S+)", text))
nan = (float("nan"), float("nan"))
print("model=%.1f swap=%.1f" % (marks.get("model+binds_ready", nan)[0], marks.get("first_swap", nan)[1]))
' "$err"
}

medians() {
  python3 -c '
import re, statistics, sys
rows = [dict(re.findall(r"(\w+)=([-\d.na]+)", l)) for l in sys.stdin if l.strip()]
print("model and bindings %.1f ms, first frame %.1f ms" % tuple(statistics.median(float(r[k]) for r in rows)
                                                              for k in ("model", "swap")))'
}

# The two cases take turns, so a machine whose load changes weighs on both.
results_0="" results_1=""
for _ in $(seq "$runs"); do
  results_0+="$(one_run 0)"$'\n'
  results_1+="$(one_run 1)"$'\n'
done
printf '%-32s %s\n' "skip not set:" "$(printf '%s' "$results_0" | medians)"
printf '%-32s %s\n' "skip set (check, then window):" "$(printf '%s' "$results_1" | medians)"
