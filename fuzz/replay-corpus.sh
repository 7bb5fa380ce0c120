#!/usr/bin/env bash
# Runs every fuzz target once over its seed corpus (no fuzzing); fails on any crash.
#   fuzz/replay-corpus.sh <build dir>      e.g. fuzz/replay-corpus.sh build/fuzz
set -euo pipefail
build=${1:?usage: $0 <build dir>}
here=$(cd "$(dirname "$0")" && pwd)
for target in unpack_fuzzer recv_frame_fuzzer gamelist_fuzzer dice_record_fuzzer; do
  binary="$build/fuzz/$target"
  corpus="$here/corpus/${target%_fuzzer}"
  [ -d "$corpus" ] || corpus="$here/corpus/$target"
  [ -x "$binary" ] || { echo "missing $binary" >&2; exit 1; }
  shopt -s nullglob
  files=("$corpus"/*)
  [ ${#files[@]} -gt 0 ] || { echo "empty corpus $corpus" >&2; exit 1; }
  if ! "$binary" "${files[@]}" >"$build/fuzz/$target.replay.log" 2>&1; then
    cat "$build/fuzz/$target.replay.log" >&2
    echo "$target: crash while replaying its corpus" >&2
    exit 1
  fi
  echo "$target: ${#files[@]} inputs replayed"
done
