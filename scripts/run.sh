#!/usr/bin/env bash
# Installs what is missing, builds the launcher and starts it from its release
# folder. Extra arguments go to the launcher.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" run
cmake -S "$root" -B "$root/build/run" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DPALVO_BUILD_TESTS=OFF -DPALVO_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build/run" --target qvds_launcher
cd "$root/build/run/release"
exec ./qvds_launcher "$@"
