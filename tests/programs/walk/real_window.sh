# Helpers of the real-window tests under Xvfb: waiting for windows and processes, clicks, drags and
# screenshots in a window's client coordinates, and checks on the screenshots. Sourced by the tests,
# which set $out, the folder of the screenshots.

# Skips the test (exit code 77, CTest's SKIP_RETURN_CODE) without the tools, else runs the test
# script again with the same arguments on a display of its own, and ends with its status.
on_display() {
    for tool in xvfb-run xdotool import compare convert; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "skipped: no Xvfb ($tool is missing; xvfb-run, xdotool and ImageMagick are needed)"
            exit 77
        fi
    done
    if [ -n "${WALK_DISPLAY_READY:-}" ]; then
        echo started >"$WALK_DISPLAY_READY"
        return
    fi
    # Tests started side by side can pick the same free display number, and the X server of the
    # one that loses does not start: then the script never ran, and it is tried again.
    marker=$(mktemp)
    for attempt in 1 2 3; do
        WALK_DISPLAY_READY=$marker xvfb-run -a -s "-screen 0 800x600x24" "$0" "$@"
        status=$?
        if [ -s "$marker" ]; then
            rm -f "$marker"
            exit $status
        fi
        echo "no X server started (attempt $attempt)"
        sleep $((attempt * 2))
    done
    rm -f "$marker"
    echo "failed: Xvfb did not start"
    exit 1
}

started_pids=""
# What the steps act on, named in failures.
what=""

fail() {
    echo "failed: $*"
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

# The window the next steps act on ($1) and the screen position of its client area, which starts 3
# pixels right of and 22 below the window's outer corner.
window=""
client_x=0
client_y=0
use_window() {
    window=$1
    geometry=$(xdotool getwindowgeometry --shell "$window") || fail "no geometry for window $window"
    client_x=$(echo "$geometry" | sed -n 's/^X=//p')
    client_y=$(echo "$geometry" | sed -n 's/^Y=//p')
    client_x=$((client_x + 3))
    client_y=$((client_y + 22))
}

shoot() {
    sleep "${2:-0.5}"
    import -window root "$out/$1" 2>/dev/null || fail "no screenshot $1"
}

move() { xdotool mousemove $((client_x + $1)) $((client_y + $2)); }
click() {
    move "$1" "$2"
    xdotool click 1
}
# A press at ($1, $2), the mouse moved in steps to ($3, $4), and the release there.
drag() {
    move "$1" "$2"
    xdotool mousedown 1
    for step in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16; do
        move $(($1 + ($3 - $1) * step / 16)) $(($2 + ($4 - $2) * step / 16))
        sleep 0.03
    done
    xdotool mouseup 1
}

# The number of pixels of the client rectangle X Y W H that differ between two screenshots.
differing() {
    compare -metric AE "$out/$1[$5x$6+$((client_x + $3))+$((client_y + $4))]" \
        "$out/$2[$5x$6+$((client_x + $3))+$((client_y + $4))]" null: 2>&1 | cut -d' ' -f1
}
expect_changed() {
    n=$(differing "$@")
    [ "${n:-0}" -gt 0 ] 2>/dev/null || fail "$what: nothing changed in $3 $4 $5 $6 from $1 to $2"
}
expect_same() {
    n=$(differing "$@")
    [ "$n" = 0 ] || fail "$what: $n pixels of $3 $4 $5 $6 differ from $1 to $2"
}
# The colour of client pixel ($2, $3) of a screenshot as #RRGGBB.
colour_at() {
    convert "$out/$1" -crop "1x1+$((client_x + $2))+$((client_y + $3))" -depth 8 txt:- | sed -n 's/.*\(#[0-9A-F]\{6\}\).*/\1/p'
}

