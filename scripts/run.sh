#!/usr/bin/env bash
# Runs the hall against the local stand-in centre: installs what is missing, builds,
# starts `centre` with its seed data and then the hall in its own installation folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

cmake --preset debug >/dev/null
cmake --build --preset debug -j "$(nproc)"

bin=build/debug
if [ ! -x "$bin/centre/centre" ]; then
  echo "Built everything. There is nothing to run yet: the stand-in centre and the hall are still to come."
  exit 0
fi

runtime=run
mkdir -p "$runtime/centre" "$runtime/hall"
# Three virtual players per room keep the rooms alive (see centre/README.md).
"$bin/centre/centre" --data "$runtime/centre" --assets "$bin/data/assets" --virtual-players 3 &
centre_pid=$!
trap 'kill $centre_pid 2>/dev/null || true; wait $centre_pid 2>/dev/null || true' EXIT

if [ ! -x "$bin/hall/tesselar" ]; then
  echo "The stand-in centre runs (login 127.0.0.1:5000, web http://127.0.0.1:8080). The hall is still to come; press Ctrl+C to stop."
  wait $centre_pid
  exit 0
fi

scripts/prepare-hall-folder.sh "$bin" "$runtime/hall"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display (DISPLAY is not set), so the hall cannot open its windows here. The stand-in centre runs (login 127.0.0.1:5000, web http://127.0.0.1:8080); the hall is ready in $runtime/hall. Press Ctrl+C to stop."
  wait $centre_pid
  exit 0
fi
(cd "$runtime/hall" && QTWEBENGINE_DISABLE_SANDBOX=1 ./tesselar "$@")
