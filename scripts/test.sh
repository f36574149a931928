#!/usr/bin/env bash
# Builds and runs the whole test suite twice: g++ and clang++ with sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "== every folder includes only what its floor may use"
python3 scripts/check_includes.py
echo "== authored content matches its generators"
python3 tools/datagen/generate_datasheets.py --check
python3 tools/levelgen/levelgen.py --check
python3 tools/soundgen/soundgen.py --check
python3 tools/flaggen/flaggen.py --check
for flavour in gcc asan; do
  echo "== $flavour build"
  bash scripts/build.sh "$flavour"
  echo "== $flavour tests"
  ctest --test-dir "build/$flavour" --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 300
done
echo "== fuzzing harnesses, a short run each"
bash scripts/build.sh fuzz
bash scripts/fuzz.sh 5
