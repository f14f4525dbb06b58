#!/bin/sh
# The walk tests' table: for every view, size and input, the controls the
# view laid out, those the walk reached by the moves, those Tab and those
# Shift+Tab reached of them (keys only: a pad has no Tab, its rows show "-"
# there and press L1 and R1 through instead), those reached in sight with
# the focus ring, the direct resizes after which the focus was on the
# control of the same id in sight with its ring (of those made, and of the
# controls the walk found no way back to), the presses after a resize, a
# back and a change of a list that did what the press at rest did (of those
# checked), the list changes after which the focus was on the same item,
# the typed texts kept through Escape or B and the resizes, the backs by
# every way that landed on the control that opened the page, the tabs
# pressed and the first rows of lists chosen (of those the view has), the
# moves after which the host acted, the texts cut or shortened, the texts
# another window covered and the presses that never came to rest, and the
# ids that two controls of one window shared in a frame.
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
printf '| view | size | input | laid out | reached | reached by Tab | by Shift+Tab | in sight with the ring | same id after every direct resize | presses checked after a resize, a back, a list change | items kept through list changes | texts kept | backs by every way | tabs and rows | moves that acted | cut | covered | restless | duplicate ids |\n'
printf '|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n'
sed -n 's/^\([0-9]*: \)\{0,1\}\[walk-table\] //p' "$out" | sort -u | awk '{
    printf "| %s | %s | %s |", $1, $2, $3
    for (i = 4; i <= NF; ++i) { split($i, kv, "="); v = kv[2]; gsub(",", " ", v); printf " %s |", v }
    printf "\n"
}'
printf '\nBy pad the Tab columns read "-": a pad has no Tab; its walk presses R1 and L1 through instead, and they count under moves that acted.\n'
