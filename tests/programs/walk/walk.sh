#!/bin/sh
# Walks the suite in real windows: the launcher starts the piano from its toy, the piano's Exit
# brings the launcher back, and the light switch ends the suite. Usage: walk.sh SUITE_DIR OUTPUT_DIR
set -u

suite=$1
out=$2

# Exit code 77: CTest counts the test as skipped (its SKIP_RETURN_CODE).
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v xdotool >/dev/null 2>&1; then
    echo "skipped: no Xvfb (xvfb-run and xdotool are needed)"
    exit 77
fi
if [ -z "${WALK_DISPLAY_READY:-}" ]; then
    WALK_DISPLAY_READY=1 exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$@"
fi

mkdir -p "$out"
rm -f "$out"/*.png "$out"/events.log
started_pids=""

fail() {
    echo "walk failed: $*"
    for pid in $started_pids; do
        kill "$pid" 2>/dev/null
    done
    exit 1
}

# Waits up to 20 s for a window titled exactly $1 and prints its id.
wait_window() {
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.2
    done
    return 1
}

# Waits up to 20 s for process $1 to end.
wait_gone() {
    for _ in $(seq 100); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.2
    done
    return 1
}

shoot() {
    sleep 0.5
    import -window root "$out/$1" 2>/dev/null || echo "no screenshot for $1"
}

# The client area of a captioned window starts 3 pixels right of and 22 below its outer corner.
click_client() {
    xdotool mousemove --window "$1" $(($2 + 3)) $(($3 + 22)) click 1
}

cd "$suite" || fail "no suite folder $suite"
export BRIMBLE_BACKEND=sdl BRIMBLE_SCALE=1 BRIMBLE_CONF=none BRIMBLE_LOG="$out/events.log" SDL_AUDIODRIVER=dummy

./brimble &
launcher=$!
started_pids="$launcher"
launcher_window=$(wait_window BRIMBLE) || fail "the launcher window did not appear"
shoot 1-launcher.png

# The piano toy lies at (390, 295), 150 x 100.
click_client "$launcher_window" 465 345
piano_window=$(wait_window PLINKETY) || fail "the piano window did not appear"
piano=$(xdotool getwindowpid "$piano_window" 2>/dev/null)
[ -n "$piano" ] && started_pids="$started_pids $piano"
wait_gone "$launcher" || fail "the launcher did not end after starting the piano"
[ -n "$piano" ] && [ "$piano" != "$launcher" ] || fail "the piano is not a process of its own"
shoot 2-piano.png

# The piano's Exit button lies at (77, 100), 40 x 40.
click_client "$piano_window" 97 120
wait_gone "$piano" || fail "the piano did not end after its Exit"
launcher_window=$(wait_window BRIMBLE) || fail "the launcher did not come back"
launcher=$(xdotool getwindowpid "$launcher_window" 2>/dev/null)
[ -n "$launcher" ] && started_pids="$started_pids $launcher"
shoot 3-launcher-again.png

# The light switch at (493, 44), 49 x 63, ends the suite.
click_client "$launcher_window" 517 75
wait_gone "$launcher" || fail "the launcher did not end at its light switch"
shoot 4-ended.png

grep -q 'exec "plinkety.exe" 5' "$out/events.log" || fail "the launcher did not start plinkety.exe"
# The log is the first launcher's own: the programs it started write into none (the piano's start
# of brimble.exe shows in the launcher coming back).
[ "$(grep -c ' start ' "$out/events.log")" -eq 1 ] || fail "a started program wrote into its starter's log"
echo "walk done; screenshots in $out"
