#!/bin/sh
# Stand-in game runtime: records how it was started in runner-record.txt in
# its working folder (or in RUNNER_RECORD_DIR when set, for a working folder
# that cannot be written), one "name=value" line each, arguments last. The
# host's mod settings file and the pad mapping file as the runtime found them
# are kept in runner-saw-qvds_mods.ini and runner-saw-input.ini beside the
# record.
out="${RUNNER_RECORD_DIR:-$PWD}"
record="$out/runner-record.txt"
if [ -f qvds_mods.ini ]; then cp qvds_mods.ini "$out/runner-saw-qvds_mods.ini"; fi
if [ -f input.ini ]; then cp input.ini "$out/runner-saw-input.ini"; fi
{
  printf 'cwd=%s\n' "$PWD"
  printf 'NDS_3D_RENDERER=%s\n' "${NDS_3D_RENDERER-(unset)}"
  printf 'NDS_3D_SURVIVORS=%s\n' "${NDS_3D_SURVIVORS-(unset)}"
  printf 'argc=%d\n' $(($# + 1))
  printf 'arg=%s\n' "$0"
  for a in "$@"; do printf 'arg=%s\n' "$a"; done
} > "$record.part" && mv "$record.part" "$record"
