#!/bin/sh
# The walk test's table: for every view, size and input, the controls the
# view laid out, those the walk reached, those reached in sight with the
# focus ring, and the texts cut at a side.
#
#   tests/scripts/walk_table.sh BUILD_DIR [CTEST_REGEX]
#
# Runs the walk tests through ctest (6 at a time, JOBS to change it; by
# default every area, size and input: CTEST_REGEX narrows them, say
# "netplay_640" or "cards.*pad"), whether they pass or fail, and prints one
# row per walk from their "[walk-table]" lines. PALVO_WALK_VIEWS=a,b walks
# only the views named.
set -eu
build=${1:?usage: walk_table.sh BUILD_DIR [CTEST_REGEX]}
regex=${2:-}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
ctest --test-dir "$build" -R "NavReachAll.*${regex}" -j "${JOBS:-6}" -V >"$out" 2>&1 || true
printf '| view | size | input | laid out | reached | in sight with the ring | cut texts |\n'
printf '|---|---|---|---|---|---|---|\n'
sed -n 's/^\([0-9]*: \)\{0,1\}\[walk-table\] //p' "$out" | sort | awk '{
    split($4, a, "="); split($5, b, "="); split($6, c, "="); split($7, d, "=")
    printf "| %s | %s | %s | %s | %s | %s | %s |\n", $1, $2, $3, a[2], b[2], c[2], d[2]
}'
