#!/usr/bin/env python3
"""Checks the layering of the runtime's areas against their includes.

Usage: check_layers.py RUNTIME_DIR LAYERS_FILE

LAYERS_FILE is written by runtime/CMakeLists.txt: one line per area, "NAME FOLDER: AREAS BELOW"
(the areas it links). The check fails when the declared areas form a cycle, when a source of the
runtime lies in no area's folder, or when a file includes a header of an area its own does not
stand on. With the link checks of the build (each area linked whole with the areas below it),
this keeps every area calling and including only what lies below it.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def read_layers(path):
    areas = {}
    with open(path) as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            head, _, below = line.partition(":")
            name, folder = head.split()
            areas[name] = {"folder": folder, "below": [a for a in below.replace(";", " ").split() if a]}
    return areas


def find_cycle(areas):
    """A list of areas that lean on each other in a loop, or None."""
    state = {}
    stack = []

    def visit(name):
        state[name] = "open"
        stack.append(name)
        for below in areas[name]["below"]:
            if state.get(below) == "open":
                return stack[stack.index(below):] + [below]
            if below not in state:
                cycle = visit(below)
                if cycle:
                    return cycle
        stack.pop()
        state[name] = "done"
        return None

    for name in areas:
        if name not in state:
            cycle = visit(name)
            if cycle:
                return cycle
    return None


def closure(areas, name):
    seen = set()
    todo = list(areas[name]["below"])
    while todo:
        area = todo.pop()
        if area not in seen:
            seen.add(area)
            todo.extend(areas[area]["below"])
    return seen


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    runtime, layers = argv[1], argv[2]
    areas = read_layers(layers)
    problems = []
    for name, area in areas.items():
        for below in area["below"]:
            if below not in areas:
                problems.append(f"{name} stands on {below}, which is no area")
    if problems:
        print("\n".join(problems))
        return 1
    cycle = find_cycle(areas)
    if cycle:
        print("the areas stand on each other in a loop: " + " -> ".join(cycle))
        return 1

    area_of_folder = {area["folder"]: name for name, area in areas.items()}
    below = {name: closure(areas, name) for name in areas}
    for folder, _, files in os.walk(runtime):
        relative_folder = os.path.relpath(folder, runtime)
        if relative_folder == "include" or relative_folder.startswith("include" + os.sep):
            continue
        for file in sorted(files):
            if not file.endswith((".cpp", ".h")):
                continue
            relative = os.path.join(relative_folder, file) if relative_folder != "." else file
            if relative == "link_check.cpp":
                continue
            area = area_of_folder.get(relative_folder)
            if area is None:
                problems.append(f"{relative} lies in no area's folder")
                continue
            with open(os.path.join(runtime, relative), encoding="utf-8") as f:
                text = f.read()
            for included in INCLUDE.findall(text):
                target_folder = os.path.dirname(included)
                if os.path.exists(os.path.join(runtime, "include", included)) and not target_folder:
                    continue  # the Win32 headers every area may use
                if not os.path.exists(os.path.join(runtime, included)):
                    problems.append(f"{relative} includes \"{included}\", which is no header of the runtime")
                    continue
                target = area_of_folder.get(target_folder)
                if target is None:
                    problems.append(f"{relative} includes \"{included}\", which lies in no area's folder")
                elif target != area and target not in below[area]:
                    problems.append(f"{relative} includes \"{included}\": {area} does not stand on {target}")
    if problems:
        print("\n".join(problems))
        return 1
    order = sorted(areas, key=lambda name: len(below[name]))
    print("layers hold, from the bottom: " + ", ".join(order))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
