#!/usr/bin/env python3
"""Runs one conformance probe headless and compares its output with the golden.

Usage: check_probe.py PROGRAM NAME GOLDENS_DIR OUTPUT_DIR

The golden goldens/NAME.txt is what the probe wrote under Wine. Where the suite asks for another
behaviour than Wine's, goldens/NAME.notes says why and ends in a unified diff from the golden to
the expected output; it is applied before comparing. goldens/NAME.script, if present, is the
input script of the run; otherwise the run just lets three seconds pass.
"""
import os
import re
import subprocess
import sys


def apply_notes(golden, notes_text):
    """Applies the unified diff at the end of a notes file to the golden's lines."""
    lines = golden[:]
    offset = 0
    notes = notes_text.splitlines()
    i = 0
    while i < len(notes):
        m = re.match(r"^@@ -(\d+)(?:,(\d+))? \+\d+(?:,\d+)? @@", notes[i])
        if not m:
            i += 1
            continue
        start = int(m.group(1)) - 1 + (0 if m.group(2) != "0" else 1)
        old, new = [], []
        i += 1
        while i < len(notes) and not notes[i].startswith("@@"):
            line = notes[i]
            if line.startswith(" "):
                old.append(line[1:])
                new.append(line[1:])
            elif line.startswith("-"):
                old.append(line[1:])
            elif line.startswith("+"):
                new.append(line[1:])
            elif line == "":
                old.append("")
                new.append("")
            i += 1
        at = start + offset
        if lines[at:at + len(old)] != old:
            sys.exit(f"the diff in the notes no longer fits the golden near line {start + 1}")
        lines[at:at + len(old)] = new
        offset += len(new) - len(old)
    return lines


def main():
    program, name, goldens, out = sys.argv[1:5]
    os.makedirs(out, exist_ok=True)
    result_file = os.path.join(out, f"probe-{name}.txt")
    if os.path.exists(result_file):
        os.remove(result_file)
    script = os.path.join(goldens, f"{name}.script")
    if not os.path.exists(script):
        script = os.path.join(out, "wait.script")
        with open(script, "w") as f:
            f.write("wait 3000\n")
    env = dict(os.environ, BRIMBLE_BACKEND="headless", BRIMBLE_SCRIPT=script, BRIMBLE_DIR=out,
               BRIMBLE_LOG=os.path.join(out, "events.log"))
    run = subprocess.run([program], cwd=out, env=env, timeout=50)
    if not os.path.exists(result_file):
        sys.exit(f"the probe wrote no {result_file} (exit code {run.returncode})")

    with open(os.path.join(goldens, f"{name}.txt")) as f:
        expected = f.read().splitlines()
    notes = os.path.join(goldens, f"{name}.notes")
    if os.path.exists(notes):
        with open(notes) as f:
            expected = apply_notes(expected, f.read())
    with open(result_file) as f:
        actual = f.read().splitlines()
    with open(os.path.join(out, f"expected-{name}.txt"), "w") as f:
        f.write("\n".join(expected) + "\n")
    if actual != expected:
        import difflib
        sys.stdout.writelines(line + "\n" for line in difflib.unified_diff(
            expected, actual, f"expected-{name}.txt", f"probe-{name}.txt", lineterm=""))
        sys.exit(f"probe {name} differs from its golden")
    print(f"probe {name} matches its golden ({len(actual)} lines)")


if __name__ == "__main__":
    main()
