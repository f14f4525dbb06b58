#!/usr/bin/env bash
# Remakes the flag sheet assets/img/flags.png from the system's colour emoji
# font (fonts-noto-color-emoji), drawn through the launcher's own FreeType
# path by scripts/flag_sheet/make_flag_sheet.cpp. Run it after a change of
# the font or of the sheet's layout, look at the PNG, and commit it.
# Usage: scripts/make_flag_sheet.sh [build dir]   (default build/flags)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/flags}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPALVO_BUILD_TESTS=OFF \
  -DPALVO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${PALVO_JOBS:-3}" --target palvo_make_flag_sheet
mkdir -p "$root/assets/img"
"$build/scripts/flag_sheet/palvo_make_flag_sheet" "$root/assets/img/flags.png"
