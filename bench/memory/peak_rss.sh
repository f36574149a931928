#!/usr/bin/env bash
# Peak resident size of the game through an autoplay campaign, offscreen and in a window
# under Xvfb, each from a fresh data folder. Prints, per mode, the peak (the kernel's
# high-water mark, from /usr/bin/time) and the game's memory line after the last battle
# (heap in use, resident anonymous and file pages, atlas pages, live GL objects, busiest frame).
#   bash bench/memory/peak_rss.sh [battles] [build/gcc] [modes]
# battles: 30 by default; modes: "offscreen window" by default (either alone works).
# The software renderer starts one rasteriser thread per core; LP_NUM_THREADS, when set,
# is passed on (CI machines have 2 cores).
set -euo pipefail
cd "$(dirname "$0")/../.."
battles="${1:-30}"
build="${2:-build/gcc}"
modes="${3:-offscreen window}"
game="$build/app/squad_merge"
[ -x "$game" ] || { echo "no $game: build the game first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
wrap=()  # what the game runs under (the X server), set per mode
run() {  # mode, then the game's own arguments
  local mode="$1"; shift
  mkdir -p "$work/$mode"
  local start=$SECONDS
  # /usr/bin/time inside the wrapper: it measures the game alone, not the X server.
  if ! "${wrap[@]}" /usr/bin/time -f '%M' -o "$work/$mode.rss" "$game" "$@" --autoplay "$battles" --seed 1 \
      --data-dir "$work/$mode" >"$work/$mode.out" 2>"$work/$mode.log"; then
    echo "$mode: the game failed (log: last lines below)" >&2
    tail -5 "$work/$mode.log" >&2
    return 1
  fi
  local kib played; kib=$(tail -1 "$work/$mode.rss")
  # The battles the bot played (fewer when the game was asked to quit).
  played=$(grep -o 'summary: [0-9]* battle' "$work/$mode.out" | grep -o '[0-9]*' || echo "?")
  printf '%-9s peak rss %6.1f MiB  (%s of %d battles, %d s)\n' "$mode" "$(echo "$kib / 1024" | bc -l)" "$played" \
    "$battles" $((SECONDS - start))
  grep -o 'memory: .*' "$work/$mode.log" | tail -1 | sed 's/^/          last /'
}
for mode in $modes; do
  case "$mode" in
    offscreen) wrap=(env); run offscreen --screenshot "$work/last.png" ;;
    window)
      command -v xvfb-run >/dev/null || { echo "window: needs xvfb-run (Debian package xvfb)" >&2; continue; }
      wrap=(xvfb-run -a -s "-screen 0 720x1280x24"); run window ;;
    *) echo "unknown mode: $mode" >&2; exit 2 ;;
  esac
done
