#!/usr/bin/env bash
# Cold start of the game against a bare SDL2 + GL ES program, side by side in one run (ratios
# hold on a shared machine where absolute times drift). Builds the bare program, then runs
# each N times, alternating, on the offscreen driver:
#   game: squad_merge --screenshot FILE --frames 1 (exec, scene, first frame, picture, exit)
#   bare: bare_gl (exec, window and context, one drawn frame read back, exit)
# and prints the medians and their ratio: of the wall time, and (with /usr/bin/time) of the CPU
# time, user + system over all threads, which drifts less when the machine is busy.
#   bash bench/coldstart/cold_start.sh [build/gcc] [runs]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/gcc}"
runs="${2:-9}"
game="$build/app/squad_merge"
[ -x "$game" ] || { echo "no $game: build the game first" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
bare="$work/bare_gl"
# shellcheck disable=SC2046
g++ -O2 -std=c++20 bench/coldstart/bare_gl.cpp -o "$bare" $(pkg-config --cflags --libs sdl2 glesv2)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
mkdir -p "$work/data"
now() { date +%s.%N; }
"$bare" >/dev/null; "$game" --screenshot "$work/warm.png" --frames 1 --data-dir "$work/data" >/dev/null 2>&1  # page cache
: >"$work/bare.txt"; : >"$work/game.txt"
: >"$work/bare_cpu.txt"; : >"$work/game_cpu.txt"
cpu() {  # runs the command, appends its user + system seconds to $1
  local out="$1"; shift
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f '%U %S' -o "$work/t" "$@" >/dev/null 2>&1
    awk '{print $1 + $2}' "$work/t" >>"$out"
  else
    "$@" >/dev/null 2>&1
  fi
}
for ((i = 0; i < runs; i++)); do
  t0=$(now); cpu "$work/bare_cpu.txt" "$bare"; t1=$(now)
  echo "$t1 - $t0" | bc -l >>"$work/bare.txt"
  t0=$(now); cpu "$work/game_cpu.txt" "$game" --screenshot "$work/first.png" --frames 1 --data-dir "$work/data"; t1=$(now)
  echo "$t1 - $t0" | bc -l >>"$work/game.txt"
done
median() { sort -g "$1" | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
mb=$(median "$work/bare.txt"); mg=$(median "$work/game.txt")
printf 'bare SDL2+GL ES program  median %.3f s (%d runs)\n' "$mb" "$runs"
printf 'game first frame         median %.3f s (%d runs)\n' "$mg" "$runs"
printf 'ratio game / bare        %.2f\n' "$(echo "$mg / $mb" | bc -l)"
if [ -s "$work/game_cpu.txt" ]; then
  cb=$(median "$work/bare_cpu.txt"); cg=$(median "$work/game_cpu.txt")
  printf 'CPU time bare / game     median %.3f / %.3f s, ratio %.2f\n' "$cb" "$cg" "$(echo "$cg / $cb" | bc -l)"
fi
