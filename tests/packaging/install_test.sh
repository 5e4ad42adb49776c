#!/usr/bin/env bash
# Installs the built suite into a temporary prefix and starts every installed program headless
# from another folder, once through the brimble command on the PATH: each must find its suite
# folder from its own location and run exactly as the same program of the build folder does
# (the same event log, the same picture), even with damaged copies of the suite's files lying in
# the folder it was started from.
# Usage: install_test.sh BUILD_DIR PROGRAM...
set -euo pipefail

build=$1
shift
programs=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "install test failed: $*"
    exit 1
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install: $(cat "$work/install.log")"
suite=$prefix/lib/brimble

# The layout a desktop expects.
[ -L "$prefix/bin/brimble" ] || fail "bin/brimble is not a link"
[ "$(readlink -f "$prefix/bin/brimble")" = "$(readlink -f "$suite/brimble")" ] || fail "bin/brimble does not lead to the launcher"
for program in "${programs[@]}"; do
    [ -f "$suite/$program" ] && [ -x "$suite/$program" ] || fail "the suite folder has no program $program"
done
for file in share/applications/org.brimble.Brimble.desktop share/metainfo/org.brimble.Brimble.metainfo.xml \
    share/man/man6/brimble.6 etc/brimble.conf; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done
for size in 16 22 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/org.brimble.Brimble.png
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    # A PNG's width and height are the two big-endian words at bytes 16 and 20.
    [ "$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ')" = " 0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))" ] ||
        fail "the ${size}x${size} icon has another size"
done
# Every data file of the build's suite folder is there; the build's other programs are not.
for file in "$build"/suite/*; do
    name=$(basename "$file")
    if [ -x "$file" ]; then
        [[ " ${programs[*]} " == *" $name "* ]] || [ ! -e "$suite/$name" ] || fail "$name is not a program of the suite but is installed"
    else
        cmp -s "$file" "$suite/$name" || fail "$name of the suite folder is not installed as built"
    fi
done

# Runs program $2 headless with the script in folder $1 (made empty, or with damaged copies of the
# suite's files when $3 is "decoys"), with a home of its own and no BRIMBLE_ setting but these.
run() {
    local folder=$1 program=$2 decoys=${3:-}
    mkdir -p "$folder/home"
    if [ "$decoys" = decoys ]; then
        for file in "$build"/suite/*; do
            printf 'not the suite file\n' >"$folder/$(basename "$file")"
        done
    fi
    (cd "$folder" && env -i PATH="$prefix/bin:/usr/bin:/bin" HOME="$folder/home" XDG_DATA_HOME="$folder/data" \
        XDG_CONFIG_HOME="$folder/config" BRIMBLE_BACKEND=headless BRIMBLE_SCRIPT="$work/script.txt" \
        BRIMBLE_LOG="$folder/events.log" BRIMBLE_MIDI=none "$program" 2>"$folder/stderr.txt") ||
        fail "$program in $folder ended with $?: $(cat "$folder/stderr.txt")"
}

printf 'wait 500\nshot picture.png\nclick 250 200\nwait 500\n' >"$work/script.txt"
for program in "${programs[@]}"; do
    run "$work/built/$program" "$build/suite/$program"
    run "$work/installed/$program" "$suite/$program" decoys
    cmp -s "$work/built/$program/events.log" "$work/installed/$program/events.log" ||
        fail "the installed $program logs otherwise than the built one:
$(diff "$work/built/$program/events.log" "$work/installed/$program/events.log")"
    cmp -s "$work/built/$program/picture.png" "$work/installed/$program/picture.png" ||
        fail "the installed $program shows another picture than the built one"
done

# The command on the PATH, started from yet another folder.
run "$work/command" brimble decoys
cmp -s "$work/built/brimble/events.log" "$work/command/events.log" ||
    fail "the brimble command logs otherwise than the built launcher:
$(diff "$work/built/brimble/events.log" "$work/command/events.log")"
grep -q '^0 mci open "brimble.mid" -> 1$' "$work/command/events.log" || fail "the brimble command found no song"
echo "installed into $prefix and ran ${#programs[@]} programs from other folders"
