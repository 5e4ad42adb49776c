#!/bin/sh
# A close asked from outside a program in a real window (SIGTERM, as at the end of a session) closes
# it as its Close does: the colouring book keeps the child's page and starts nothing, and the log
# says where the close came from, so that it does not read as the program closing itself.
# Usage: outside_close.sh SUITE_DIR OUTPUT_DIR
set -u

suite=$1
out=$2

. "$(dirname "$0")/real_window.sh"
on_display "$@"

mkdir -p "$out"
rm -rf "$out"/*.png "$out"/events.log "$out"/data

cd "$suite" || fail "no suite folder $suite"
export BRIMBLE_BACKEND=sdl BRIMBLE_SCALE=1 BRIMBLE_CONF=none BRIMBLE_LOG="$out/events.log" SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME="$out/data"

what=DAUBERY
./daubery &
book=$!
started_pids=$book
book_window=$(wait_window DAUBERY) || fail "the colouring book's window did not appear"
use_window "$book_window"
shoot 0-start.png 1

# The red brush, then a click on the door of the first page.
click 388 367
click 280 250
shoot 1-brush.png 1
[ "$(colour_at 1-brush.png 280 250)" = "#FF0000" ] || fail "the brush did not fill the door red"

kill -TERM "$book"
wait_gone "$book" || fail "the colouring book did not end at SIGTERM"

log=$out/events.log
grep -q ' close signal$' "$log" || fail "the log does not say that the close came from a signal"
[ "$(sed -n 's/^[0-9]* \(close\|quit\) .*/\1/p' "$log" | tr '\n' ' ')" = "close quit " ] \
    || fail "the close request is not followed by the end of the message loop"
grep -q ' quit 0$' "$log" || fail "the colouring book did not end its message loop with 0"
! grep -q ' exec ' "$log" || fail "a close from outside started a program"
page=$XDG_DATA_HOME/brimble/s0.bmp
[ -s "$page" ] || fail "the page was not saved at the close"
convert "$page" -format %c histogram:info:- | grep -q '#FF0000' || fail "the saved page lost the red door"
echo "outside close done; screenshots in $out"
