#!/usr/bin/env bash
# Times identifying a 256 MiB image (CRC-32, SHA-1 and SHA-256 with the file
# read) against openssl and rhash on the same file in the same run, and
# prints the ratios (below 1.00 means the launcher is faster). Each ratio is
# the median over pairs run in alternation (launcher, other, launcher, ...),
# so a change in the machine's load between pairs cancels out.
#
#   bench/identify/compare.sh [build dir] [runs]
#
# The build dir (default build/test, as scripts/test.sh leaves it) must hold
# bench/identify/identify_bench. Runs default to 9 pairs after one warm-up
# pair, on a warm page cache. Targets:
#   launcher / openssl dgst -sha256                          <= 0.70
#   the same, both on two processors (taskset -c 0,1)        <= 1.00
#   launcher portable / rhash, SHA instructions off          <= 1.00
# "portable" is PALVO_HASH_PORTABLE=1 (no SHA or carry-less multiply
# instructions), "plain C" is PALVO_HASH_PORTABLE=plain; rhash's SHA
# instructions (through OpenSSL) are switched off with OPENSSL_ia32cap.
# PINNED (default 0,1) names the two processors of the pinned pair.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/test}" && pwd)
runs=${2:-9}
pinned=${PINNED:-0,1}
tool=$build/bench/identify/identify_bench
for cmd in rhash openssl; do
  command -v "$cmd" >/dev/null || { echo "compare.sh: $cmd is not installed" >&2; exit 2; }
done
[[ -x $tool ]] || { echo "compare.sh: build $tool first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
image=$work/image.nds
head -c $((256 << 20)) /dev/urandom >"$image"
cd "$work"
no_sha_insns=":~0x20000000"  # CPUID.7.EBX bit 29 (SHA) off for OpenSSL

# The digests must agree before the times mean anything.
read -r _ crc sha1 sha256 _ < <("$tool" "$image")
read -r _ rcrc rsha1 rsha256 < <(rhash --printf '%f %C %h %{sha-256}\n' --crc32 --sha1 --sha256 "$image")
if [[ ${crc,,} != "${rcrc,,}" || $sha1 != "${rsha1,,}" || $sha256 != "${rsha256,,}" ]]; then
  echo "compare.sh: digests differ from rhash" >&2
  exit 1
fi
for path in 1 plain; do
  read -r _ pcrc psha1 psha256 _ < <(PALVO_HASH_PORTABLE=$path "$tool" "$image")
  if [[ $pcrc != "$crc" || $psha1 != "$sha1" || $psha256 != "$sha256" ]]; then
    echo "compare.sh: the digests of PALVO_HASH_PORTABLE=$path differ" >&2
    exit 1
  fi
done

row() { # <label> <target or -> <pairs.py options...> -- <launcher> <other>
  local label=$1 target=$2
  shift 2
  local a_ms b_ms ratio ratio_min ratio_max _rest
  read -r a_ms b_ms ratio ratio_min ratio_max _rest < <(python3 "$root/bench/pairs.py" --values --runs "$runs" "$@")
  local verdict=""
  [[ $target == - ]] || verdict=$(python3 -c 'import sys; print("ok" if float(sys.argv[1]) <= float(sys.argv[2]) else "MISSED")' "$ratio" "$target")
  printf '%-52s %8s %8s %7s  %-13s %s\n' "$label" "$a_ms" "$b_ms" "$ratio" "$ratio_min..$ratio_max" \
    "${verdict:+(target <= $target): $verdict}"
}

echo "256 MiB image, median of $runs pairs (load: $(cut -d' ' -f1-3 /proc/loadavg))"
printf '%-52s %8s %8s %7s  %s\n' "launcher against" "ours ms" "its ms" ratio "pairs"
row "openssl dgst -sha256" 0.70 -- "$tool $image" "openssl dgst -sha256 $image"
row "openssl dgst -sha256, both on processors $pinned" 1.00 --pin "$pinned" -- "$tool $image" \
  "openssl dgst -sha256 $image"
row "rhash --crc32 --sha1 --sha256" - -- "$tool $image" "rhash --crc32 --sha1 --sha256 $image"
row "portable code / rhash, SHA instructions off" 1.00 -- "env PALVO_HASH_PORTABLE=1 $tool $image" \
  "env OPENSSL_ia32cap=$no_sha_insns rhash --crc32 --sha1 --sha256 $image"
row "plain C / rhash, SHA instructions off" - -- "env PALVO_HASH_PORTABLE=plain $tool $image" \
  "env OPENSSL_ia32cap=$no_sha_insns rhash --crc32 --sha1 --sha256 $image"
