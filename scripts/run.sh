#!/usr/bin/env bash
# Builds and runs the game. Without a display it runs headless; pass --headless to force it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh gcc --target squad_merge
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  case " ${args[*]-} " in *" --headless "*|*" --screenshot "*) ;; *) args=(--headless "${args[@]}") ;; esac
fi
exec build/gcc/app/squad_merge "${args[@]}"
