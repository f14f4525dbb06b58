#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in a
# plain build and once under AddressSanitizer with UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" test
jobs=$(nproc)

configure_and_build() { # <build dir> <cmake args...>
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

run_ctest() { # <build dir> <label>
  echo "== tests: $2"
  (cd "$1" && ctest --output-on-failure -j "$jobs" --timeout 600)
}

configure_and_build "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DPALVO_SANITIZE=address+undefined -DPALVO_BUILD_BENCH=OFF
configure_and_build "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
run_ctest "$root/build/asan" "address and undefined-behaviour sanitizers"
run_ctest "$root/build/test" "plain build"
