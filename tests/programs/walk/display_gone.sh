#!/bin/sh
# A program in a real window ends when its display server goes away (the session ends, the X server
# stops) instead of spinning on with the lost connection. Usage: display_gone.sh SUITE_DIR OUTPUT_DIR
set -u

suite=$1
out=$2

for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: no Xvfb ($tool is missing; Xvfb and xdotool are needed)"
        exit 77
    fi
done
. "$(dirname "$0")/real_window.sh"

mkdir -p "$out"
rm -f "$out"/events.log "$out"/display "$out"/stderr.txt
cd "$suite" || fail "no suite folder $suite"

# The server picks a free display itself and says which.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$out/display" 2>/dev/null &
server=$!
started_pids=$server
for _ in $(seq 100); do
    [ -s "$out/display" ] && break
    sleep 0.1
done
[ -s "$out/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$out/display")"

export BRIMBLE_BACKEND=sdl BRIMBLE_SCALE=1 BRIMBLE_CONF=none BRIMBLE_LOG="$out/events.log" SDL_AUDIODRIVER=dummy
./brimble 2>"$out/stderr.txt" &
launcher=$!
started_pids="$server $launcher"
wait_window BRIMBLE >/dev/null || fail "the launcher window did not appear"
sleep 0.5

kill "$server"
wait_gone "$server" || fail "Xvfb did not stop"
if ! wait_gone "$launcher"; then
    kill -9 "$launcher" 2>/dev/null
    fail "the launcher did not end when its display went away"
fi
echo "display gone done"
