#!/usr/bin/env bash
# Measures the hall's CPU while it shows a room where 100 virtual players play. Starts the
# centre (default ports, a scratch data folder) with 100 virtual players in the first room of
# the game list, starts the hall, and once you have logged in and entered that room, samples
# the hall's user + system CPU over a minute.
# Usage: scripts/hall-room-cpu.sh [preset=release] [seconds=60]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
seconds=${2:-60}
bin=build/$preset
cmake --build --preset "$preset" --target centre tesselar assets -j 2 >/dev/null

scratch=$(mktemp -d)
trap 'kill ${hall_pid:-} ${centre_pid:-} 2>/dev/null || true; rm -rf "$scratch"' EXIT
"$bin/centre/centre" --data "$scratch/centre" --assets "$bin/data/assets" \
  --virtual-players 100 --virtual-rooms 1 --password-cost min &
centre_pid=$!
scripts/prepare-hall-folder.sh "$bin" "$scratch/hall"
(cd "$scratch/hall" && QTWEBENGINE_DISABLE_SANDBOX=1 exec ./tesselar) &
hall_pid=$!

echo "Log in as player0 / Play2026ok, enter the first room of the tree (the virtual players"
echo "arrive over the first 10 s), wait for the tables to fill, then press Enter here."
read -r _

ticks() { awk '{ print $14 + $15 }' "/proc/$hall_pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "hall CPU over %d s: %.2f s = %.2f %% of one core\n", s, t / hz, 100 * t / hz / s }'
