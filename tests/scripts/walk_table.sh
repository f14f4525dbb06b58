#!/bin/sh
# The walk tests' table: for every view, size and input, the controls the
# view laid out, those the walk reached, those reached in sight with the
# focus ring, the tabs pressed and the first rows of lists chosen (of those
# the view has), the live resizes after which the focus was in sight with
# its ring (of those made), the texts cut or shortened, the texts another
# window covered and the presses that never came to rest.
#
#   tests/scripts/walk_table.sh BUILD_DIR [CTEST_REGEX]
#
# Runs the walk tests (NavReachAll through the test host, NavReach through
# this build's host) through ctest (6 at a time, JOBS to change it; by
# default every area, size and input: CTEST_REGEX narrows them, say
# "netplay_640" or "cards.*pad"), whether they pass or fail, and prints one
# row per walk from their "[walk-table]" lines. PALVO_WALK_VIEWS=a,b walks
# only the views named.
set -eu
build=${1:?usage: walk_table.sh BUILD_DIR [CTEST_REGEX]}
regex=${2:-}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
ctest --test-dir "$build" -R "NavReach.*${regex}" -j "${JOBS:-6}" -V >"$out" 2>&1 || true
printf '| view | size | input | laid out | reached | in sight with the ring | tabs pressed | rows chosen | resizes survived | cut texts | covered texts | restless |\n'
printf '|---|---|---|---|---|---|---|---|---|---|---|---|\n'
sed -n 's/^\([0-9]*: \)\{0,1\}\[walk-table\] //p' "$out" | sort -u | awk '{
    printf "| %s | %s | %s |", $1, $2, $3
    for (i = 4; i <= NF; ++i) { split($i, kv, "="); printf " %s |", kv[2] }
    printf "\n"
}'
