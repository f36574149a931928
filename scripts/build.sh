#!/usr/bin/env bash
# Configures and builds one flavour: "gcc" (default), "asan" (clang++ with address + UB
# sanitizers) or "fuzz" (the libFuzzer harnesses). Further arguments go to cmake --build,
# e.g. `--target test_battle`.
set -euo pipefail
cd "$(dirname "$0")/.."
flavour="${1:-gcc}"
jobs="${JOBS:-$(nproc)}"
case "$flavour" in
  gcc)  dir=build/gcc;  flags=(-DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc -DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  asan) dir=build/asan; flags=(-DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14 -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DBUILD_BENCHMARKS=OFF) ;;
  # The fuzzing harnesses only (and the few libraries they use), unless targets are named.
  fuzz) dir=build/fuzz; flags=(-DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZZ=ON -DBUILD_BENCHMARKS=OFF)
        [ $# -gt 1 ] || set -- "$1" --target fuzz_harnesses ;;
  *) echo "unknown flavour: $flavour" >&2; exit 2 ;;
esac
# A compiler cache, where the machine has one, makes rebuilds and second checkouts cheap.
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
  flags+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$jobs" "${@:2}"
