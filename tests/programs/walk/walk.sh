#!/bin/sh
# Walks the suite in real windows as a child would: the launcher starts each activity from its toy,
# a few clicks, drags and keys show their effect in the activity, its Exit brings the launcher back,
# and at the end the light switch ends the suite. Screenshots of every step are kept.
# Usage: walk.sh SUITE_DIR OUTPUT_DIR [SCREEN]; SCREEN (e.g. 640x480x8) is the screen the programs
# see, the desktop's own at 32 bits without it.
set -u

suite=$1
out=$2
screen=${3:-}

. "$(dirname "$0")/real_window.sh"
on_display "$@"

mkdir -p "$out"
rm -rf "$out"/*.png "$out"/events.log "$out"/data

# The launcher's toy at ($1, $2) starts the activity titled $3; $4 names its screenshots. The
# activity becomes the window the steps act on, its process $activity.
enter() {
    what=$3
    use_window "$launcher_window"
    click "$1" "$2"
    activity_window=$(wait_window "$3") || fail "the $3 window did not appear"
    activity=$(xdotool getwindowpid "$activity_window" 2>/dev/null)
    [ -n "$activity" ] && started_pids="$started_pids $activity"
    wait_gone "$launcher" || fail "the launcher did not end after starting $3"
    [ -n "$activity" ] && [ "$activity" != "$launcher" ] || fail "$3 is not a process of its own"
    use_window "$activity_window"
    shoot "$4-0-start.png" 1
}
# The activity's Exit at ($1, $2) ends it and brings the launcher back.
leave() {
    kill -0 "$activity" 2>/dev/null || fail "$what ended by itself"
    click "$1" "$2"
    wait_gone "$activity" || fail "$what did not end after its Exit"
    launcher_window=$(wait_window BRIMBLE) || fail "the launcher did not come back after $what"
    launcher=$(xdotool getwindowpid "$launcher_window" 2>/dev/null)
    [ -n "$launcher" ] && started_pids="$started_pids $launcher"
}

cd "$suite" || fail "no suite folder $suite"
export BRIMBLE_BACKEND=sdl BRIMBLE_SCALE=1 BRIMBLE_CONF=none BRIMBLE_LOG="$out/events.log" SDL_AUDIODRIVER=dummy
# The colouring book keeps its pages in a folder of the walk's own.
export XDG_DATA_HOME="$out/data"
[ -n "$screen" ] && export BRIMBLE_SCREEN="$screen"

./brimble &
launcher=$!
started_pids="$launcher"
launcher_window=$(wait_window BRIMBLE) || fail "the launcher window did not appear"
shoot 0-launcher.png 1

# The alphabet book: a letter opens its picture, a typed letter the next, a click on the picture
# closes it. Its toy lies at (0, 330), 150 x 100.
enter 75 380 QUIBBET 1-quibbet
click 87 127
shoot 1-quibbet-1-letter-a.png 1.5
expect_changed 1-quibbet-0-start.png 1-quibbet-1-letter-a.png 220 102 200 160
xdotool key b
shoot 1-quibbet-2-key-b.png 1.5
expect_changed 1-quibbet-1-letter-a.png 1-quibbet-2-key-b.png 220 102 200 160
click 320 200
shoot 1-quibbet-3-closed.png 1
expect_same 1-quibbet-0-start.png 1-quibbet-3-closed.png 220 102 200 160
leave 72 63

# The counting game in its Numbers mode: a number button and a typed digit each draw animals in
# the next scene. Its toy lies at (215, 160).
enter 290 210 NUMBOLO 2-numbolo
click 181 391
shoot 2-numbolo-1-three.png 2.5
expect_changed 2-numbolo-0-start.png 2-numbolo-1-three.png 56 45 450 300
xdotool key 5
shoot 2-numbolo-2-five.png 2.5
expect_changed 2-numbolo-1-three.png 2-numbolo-2-five.png 56 45 450 300
leave 563 60

# The puzzles: Next lays out another puzzle; a piece is dragged from its tray over the board. Its
# toy lies at (160, 350).
enter 235 400 "TOTTLE PUZZLES" 3-puzzles
click 575 300
shoot 3-puzzles-1-next.png 1
expect_changed 3-puzzles-0-start.png 3-puzzles-1-next.png 20 100 530 255
drag 77 40 300 230
shoot 3-puzzles-2-dragged.png 1
leave 575 160

# The colouring book: the red brush fills the door of the first page, a blue crayon stroke marks the
# sky, and the Exit saves the page. Its toy lies at (485, 190).
enter 560 240 DAUBERY 4-daubery
click 388 367
click 280 250
shoot 4-daubery-1-brush.png 1
[ "$(colour_at 4-daubery-1-brush.png 280 250)" = "#FF0000" ] || fail "the brush did not fill the door red"
click 484 414
drag 100 60 200 75
shoot 4-daubery-2-crayon.png 1
expect_changed 4-daubery-1-brush.png 4-daubery-2-crayon.png 95 55 110 25
leave 55 415
[ -s "$XDG_DATA_HOME/brimble/s0.bmp" ] || fail "the colouring book did not save its page at the Exit"

# The piano: a click on a key and a typed key write two notes on the staff, Play Notes plays them.
# Its toy lies at (390, 295).
enter 465 345 PLINKETY 5-plinkety
click 161 325
sleep 0.6
xdotool key d
shoot 5-plinkety-1-notes.png 0.8
expect_changed 5-plinkety-0-start.png 5-plinkety-1-notes.png 76 155 27 85
expect_changed 5-plinkety-0-start.png 5-plinkety-1-notes.png 103 155 27 85
click 550 345
shoot 5-plinkety-2-playing.png 0.3
sleep 1
leave 97 120
shoot 6-launcher-again.png

# The light switch at (493, 44), 49 x 63, ends the suite.
what=launcher
use_window "$launcher_window"
click 517 75
wait_gone "$launcher" || fail "the launcher did not end at its light switch"
shoot 7-ended.png

grep -q 'exec "quibbet.exe" 5' "$out/events.log" || fail "the launcher did not start quibbet.exe"
# The log is the first launcher's own: the programs it started write into none (each activity's
# start of brimble.exe shows in the launcher coming back).
[ "$(grep -c ' start ' "$out/events.log")" -eq 1 ] || fail "a started program wrote into its starter's log"
echo "walk done; screenshots in $out"
