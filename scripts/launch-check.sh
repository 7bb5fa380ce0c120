#!/usr/bin/env bash
# Starts the programs once, as CI does besides the tests: the stand-in centre on free ports,
# `tesselar --version`, then the hall offscreen in a fresh installation folder for a few
# seconds. The hall must reach its login dialog (it has fetched Dirconfig.ini, after which no
# box can stop it before the dialog) and still be running. Exits non-zero on any failure.
#   scripts/launch-check.sh <builddir>
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 <builddir>" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
builddir=$(cd "$1" && pwd)
centre="$builddir/centre/centre"
hall="$builddir/hall/tesselar"
for program in "$centre" "$hall"; do
  if [ ! -x "$program" ]; then
    echo "launch-check: missing $program" >&2
    exit 1
  fi
done

work=$(mktemp -d)
centre_pid=""
hall_pid=""
cleanup() {
  local rc=$?
  if [ -n "$hall_pid" ]; then kill "$hall_pid" 2>/dev/null || true; wait "$hall_pid" 2>/dev/null || true; fi
  if [ -n "$centre_pid" ]; then kill "$centre_pid" 2>/dev/null || true; wait "$centre_pid" 2>/dev/null || true; fi
  rm -rf "$work"
  exit "$rc"
}
trap cleanup EXIT
fail() {
  echo "launch-check: $*" >&2
  for log in "$work"/*.log; do
    [ -f "$log" ] && { echo "--- $(basename "$log")" >&2; tail -n 20 "$log" >&2; }
  done
  exit 1
}

# The version marker our build embedded.
version=$("$hall" --version) || fail "tesselar --version failed"
case "$version" in
  "tesselar "[0-9]*.[0-9]*.[0-9]*.[0-9]*) echo "launch-check: $version" ;;
  *) fail "unexpected version output: $version" ;;
esac

mkdir -p "$work/centre" "$work/runtime"
chmod 700 "$work/runtime"
"$centre" --data "$work/centre" --assets "$builddir/data/assets" \
  --login-port 0 --web-port 0 --chat-port 0 --game-port-base 0 --service-port 0 \
  >"$work/centre.log" 2>&1 &
centre_pid=$!
web_port=""
for _ in $(seq 1 100); do
  web_port=$(sed -n 's/^centre ready login=[0-9]* web=\([0-9]*\).*/\1/p' "$work/centre.log")
  [ -n "$web_port" ] && break
  kill -0 "$centre_pid" 2>/dev/null || fail "the centre ended early"
  sleep 0.1
done
[ -n "$web_port" ] || fail "the centre did not report its ports"

"$root/scripts/prepare-hall-folder.sh" "$builddir" "$work/hall" >"$work/prepare.log" 2>&1 ||
  fail "could not prepare the hall folder"
(
  cd "$work/hall"
  exec env XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
    QTWEBENGINE_DISABLE_SANDBOX=1 ./tesselar --web-base "http://127.0.0.1:$web_port"
) >"$work/hall.log" 2>&1 &
hall_pid=$!

for _ in $(seq 1 50); do
  kill -0 "$hall_pid" 2>/dev/null || fail "the hall ended before its login dialog"
  [ -s "$work/hall/Dirconfig.ini" ] && break
  sleep 0.2
done
[ -s "$work/hall/Dirconfig.ini" ] || fail "the hall did not fetch Dirconfig.ini"
sleep 4  # the login dialog, its banner and its web page get under way
kill -0 "$hall_pid" 2>/dev/null || fail "the hall ended while showing its login dialog"
echo "launch-check: the hall reached its login dialog against the centre on port $web_port"
