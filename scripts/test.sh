#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under
# AddressSanitizer with UndefinedBehaviorSanitizer, and in a plain build
# those that need no window (and the walks the sanitizers leave out); the
# tests of code that runs threads also run under ThreadSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" test
# No include may reach a layer its own does not link (launcher/layers.txt).
echo "== layers"
python3 "$root/scripts/check_layers.py" "$root"
jobs=${PALVO_JOBS:-$(nproc)}

configure_and_build() { # <build dir> <cmake args...>
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

run_ctest() { # <build dir> <label> [ctest args...]
  local dir=$1 label=$2; shift 2
  echo "== tests: $label"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 600 "$@")
}

configure_and_build "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DPALVO_SANITIZE=address+undefined -DPALVO_BUILD_BENCH=OFF
# The plain tree builds the launcher as scripts/run.sh does (Release, where
# the optimiser warns about more than at lower levels), so the run command
# cannot break, and its tests run on that build.
configure_and_build "$root/build/test" -DCMAKE_BUILD_TYPE=Release
# libFuzzer targets (clang) of every reader of outside input; each bounded
# run is a CTest test of this separate tree.
cmake -S "$root/fuzz" -B "$root/build/fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$root/build/fuzz" -j "$jobs"

# ThreadSanitizer: only the test binaries that exercise worker threads, and
# only their cases (the other binaries of that tree are not built).
tsan_targets=(model_job_tests media_tests mod_commit_tests desktop_cover_tests)
tsan_cases='^(Jobs|BiosJobs|Digests|ModLaunch|ModCommitReport|ModCommitJob|CoverJob)\.'
cmake -S "$root" -B "$root/build/tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPALVO_SANITIZE=thread \
  -DPALVO_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build/tsan" -j "$jobs" --target "${tsan_targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
run_ctest "$root/build/fuzz" "bounded fuzz runs"
# Every window test (ctest label window) runs once, under the sanitizers,
# which walk the views' moves (NavReachAll, NavReach) at 640 x 480 in a
# window and at 800 x 600. The plain build runs the tests that need no
# window, and the walks the sanitizer tree leaves out: the moves at
# 1280 x 960 at scale 2 and 1100 x 880, and every check (the direct resizes
# from each control to every size whose layout differs, the presses, backs,
# typed text and list changes: the cases named _all_) from 640 x 480.
plain_walks='NavReach.*(_all_|1280_960_scale2|1100_880)'
run_ctest "$root/build/asan" "address and undefined-behaviour sanitizers" -E "$plain_walks"
echo "== tests: thread sanitizer"
(cd "$root/build/tsan" && TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1} \
  ctest --output-on-failure -j "$jobs" --timeout 600 --no-tests=error -R "$tsan_cases")
run_ctest "$root/build/test" "plain build, no window" -LE window
run_ctest "$root/build/test" "plain build, the walks left out above" --no-tests=error -R "$plain_walks"
