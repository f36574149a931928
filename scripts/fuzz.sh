#!/usr/bin/env bash
# Runs every fuzzing harness for SECONDS each (default 5) over its seeds, after
# `bash scripts/build.sh fuzz`. New inputs go to build/fuzz/corpus/<harness>/ (kept between
# runs); a crash stops the run with its reproducer in build/fuzz/artifacts/.
#   bash scripts/fuzz.sh          # the short run of the test command
#   bash scripts/fuzz.sh 600      # ten minutes per harness
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"
bin=build/fuzz/fuzz
mkdir -p build/fuzz/artifacts
declare -A seeds=([fuzz_record]=fuzz/seeds/record [fuzz_sequence]=fuzz/seeds/sequence
                  [fuzz_prefs]=fuzz/seeds/prefs [fuzz_data_asset]=assets/data)
for name in fuzz_record fuzz_sequence fuzz_prefs fuzz_data_asset; do
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  echo "== $name (${seconds}s)"
  log="build/fuzz/$name.log"
  status=0
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$bin/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="build/fuzz/artifacts/$name-" "$corpus" "${seeds[$name]}" \
      >"$log" 2>&1 || status=$?
  grep -E "^(#[0-9]+ *DONE|stat::number_of_executed_units)" "$log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    echo "$name failed (status $status); reproducer in build/fuzz/artifacts/" >&2
    exit "$status"
  fi
done
