#!/usr/bin/env bash
# Times identifying a 256 MiB image (CRC-32, SHA-1 and SHA-256 with the file
# read) against rhash and openssl on the same file in the same run, and
# prints the ratios (below 1.00 means the launcher is faster).
#
#   bench/identify/compare.sh [build dir] [runs]
#
# The build dir (default build/test, as scripts/test.sh leaves it) must hold
# bench/identify/identify_bench. Each command runs `runs` times (default 7)
# on a warm page cache; the fastest run counts. Targets:
#   launcher / openssl dgst -sha256            <= 1.00
#   launcher portable / rhash, SHA insns off   <= 1.00
# "portable" is PALVO_HASH_PORTABLE=1 (no SHA or carry-less multiply
# instructions), "plain C" is PALVO_HASH_PORTABLE=plain; rhash's SHA
# instructions (through OpenSSL) are switched off with OPENSSL_ia32cap.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/test}" && pwd)
runs=${2:-7}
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

best_ms() { # <command...>: the fastest of $runs wall-clock times in ms
  local best=""
  "$@" >/dev/null || { echo "compare.sh: $* failed" >&2; return 1; }  # warm-up, fills the page cache
  for ((i = 0; i < runs; i++)); do
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null
    t1=$(date +%s%N)
    local ms=$(((t1 - t0) / 1000000))
    [[ -z $best || $ms -lt $best ]] && best=$ms
  done
  echo "$best"
}

ours=$(best_ms "$tool" "$image") || exit 1
ours_portable=$(best_ms env PALVO_HASH_PORTABLE=1 "$tool" "$image")
ours_plain=$(best_ms env PALVO_HASH_PORTABLE=plain "$tool" "$image")
openssl_ms=$(best_ms openssl dgst -sha256 "$image")
rhash_ms=$(best_ms rhash --crc32 --sha1 --sha256 "$image")
rhash_plain_ms=$(best_ms env OPENSSL_ia32cap="$no_sha_insns" rhash --crc32 --sha1 --sha256 "$image")

# The digests must agree before the times mean anything.
read -r _ crc sha1 sha256 _ < <("$tool" "$image")
read -r _ rcrc rsha1 rsha256 < <(rhash --printf '%f %C %h %{sha-256}\n' --crc32 --sha1 --sha256 "$image")
if [[ ${crc,,} != "${rcrc,,}" || $sha1 != "${rsha1,,}" || $sha256 != "${rsha256,,}" ]]; then
  echo "compare.sh: digests differ from rhash" >&2
  exit 1
fi

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "256 MiB image, fastest of $runs runs (ms):"
printf '  %-48s %6d\n' "launcher (hash instructions on)" "$ours" \
  "launcher (portable code)" "$ours_portable" \
  "launcher (plain C)" "$ours_plain" \
  "openssl dgst -sha256" "$openssl_ms" \
  "rhash --crc32 --sha1 --sha256" "$rhash_ms" \
  "rhash --crc32 --sha1 --sha256, SHA instructions off" "$rhash_plain_ms"
echo "ratios:"
echo "  launcher / openssl dgst -sha256:                     $(ratio "$ours" "$openssl_ms")"
echo "  launcher / rhash:                                    $(ratio "$ours" "$rhash_ms")"
echo "  launcher portable / rhash, SHA instructions off:     $(ratio "$ours_portable" "$rhash_plain_ms")"
echo "  launcher plain C / rhash, SHA instructions off:      $(ratio "$ours_plain" "$rhash_plain_ms")"
echo "  launcher portable / rhash:                           $(ratio "$ours_portable" "$rhash_ms")"
