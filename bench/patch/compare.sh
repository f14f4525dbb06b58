#!/usr/bin/env bash
# Times preparing a launch with a ROM patch (the patched-ROM cache made from
# a 64 MiB image: read, apply, digests, write) against `xdelta3 -d` of a delta
# that makes the same image from the same source, for IPS, IPS32 and BPS,
# and compares their peak memory. Pairs alternate (launcher, xdelta3, ...);
# the ratio is the median of the pairs' ratios, below 1.00 the launcher is
# faster or smaller.
#
#   bench/patch/compare.sh [build dir] [runs]
#
# The build dir (default build/test, as scripts/test.sh leaves it) must hold
# bench/patch/patch_bench. Runs default to 9 pairs after one warm-up pair,
# on a warm page cache. Targets: time <= 1.00 and peak memory <= 1.00 for
# each format.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build/test}" && pwd)
runs=${2:-9}
tool=$build/bench/patch/patch_bench
command -v xdelta3 >/dev/null || { echo "compare.sh: xdelta3 is not installed (scripts/deps.sh test)" >&2; exit 2; }
[[ -x $tool ]] || { echo "compare.sh: build $tool first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/make_patches.py" "$work" 64
cd "$work"
mkdir cache
echo "64 MiB image, median of $runs pairs (load: $(cut -d' ' -f1-3 /proc/loadavg))"
printf '%-7s %12s %12s %8s   %12s %12s %8s\n' format "launcher ms" "xdelta3 ms" ratio "launcher KiB" "xdelta3 KiB" ratio
for format in ips ips32 bps; do
  xdelta3 -e -f -s source.bin "$format.target" "$format.vcdiff"
  # Both must make the target before their times mean anything.
  want=$(sha1sum <"$format.target" | cut -c1-40)
  read -r ours _ < <("$tool" source.bin "patch.$format" cache)
  xdelta3 -d -f -s source.bin "$format.vcdiff" "out.$format"
  theirs=$(sha1sum <"out.$format" | cut -c1-40)
  if [[ $ours != "$want" || $theirs != "$want" ]]; then
    echo "compare.sh: $format: the patched images differ from the target" >&2
    exit 1
  fi
  read -r a_ms b_ms ratio ratio_min ratio_max a_kb b_kb kb_ratio < <(python3 "$root/bench/pairs.py" --values \
    --runs "$runs" -- "$tool source.bin patch.$format cache" "xdelta3 -d -f -s source.bin $format.vcdiff out.$format")
  printf '%-7s %12s %12s %8s   %12s %12s %8s\n' "$format" "$a_ms" "$b_ms" "$ratio" "$a_kb" "$b_kb" "$kb_ratio"
  printf '%-7s %12s %12s %8s\n' "" "" "pairs:" "$ratio_min..$ratio_max"
done
echo "targets: time ratio <= 1.00, memory ratio <= 1.00"
