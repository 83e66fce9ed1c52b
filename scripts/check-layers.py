#!/usr/bin/env python3
"""Checks that every include of the editor's sources points down a layer.

    scripts/check-layers.py [ROOT]

ROOT is a checkout (this one by default); its tracked files under src/ are
read, or every file there when ROOT is not a git checkout. Prints each
include that points up or sideways, "file:line: ..." and exits 1 when there
is one. The layers, from the bottom:

    platform < core < midi < gui < models and sequencer < app

with, inside models, the kit < shared < family libraries (families/<name>)
< the model folders (qNNNN) < the table of built models (the files of
src/models itself): a model folder includes no other model's folder, a
family library none of them; and the step sequencer's data (src/sequencer)
below its editor (src/sequencer/gui). Models and the sequencer include
neither each other.
"""
import os
import re
import subprocess
import sys

BASE = {
    "platform": set(),
    "core": {"platform"},
    "midi": {"core", "platform"},
    "gui": {"midi", "core", "platform"},
}
BELOW_MODELS = {"gui", "midi", "core", "platform"}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
MODEL_FOLDER = re.compile(r"^q\d{4}$")


def unit_of(parts):
    """The library a path below src/ (split at "/") belongs to; None when
    it is none of the layers'."""
    if not parts:
        return None
    top = parts[0]
    if top in BASE or top == "app":
        return top
    if top == "sequencer":
        return "sequencer/gui" if len(parts) > 2 and parts[1] == "gui" else "sequencer"
    if top == "models":
        if len(parts) > 2 and (parts[1] in ("kit", "shared") or MODEL_FOLDER.match(parts[1])):
            return "models/" + parts[1]
        if len(parts) > 3 and parts[1] == "families":
            return "models/families/" + parts[2]
        return "models"
    return None


def may_include(source, target):
    """Whether the library `source` may include from `target`."""
    if source == target or source == "app":
        return True
    if source in BASE:
        return target in BASE[source]
    if source == "sequencer":
        return target in BELOW_MODELS - {"gui"}
    if source == "sequencer/gui":
        return target in BELOW_MODELS or target == "sequencer"
    if source == "models/kit":
        return target in BELOW_MODELS
    if source == "models/shared":
        return target in BELOW_MODELS or target == "models/kit"
    if source.startswith("models/families/"):
        return target in BELOW_MODELS or target in ("models/kit", "models/shared")
    if source.startswith("models/q"):
        return target in BELOW_MODELS or target in ("models/kit", "models/shared") or target.startswith("models/families/")
    if source == "models":
        return target in BELOW_MODELS or target.startswith("models/")
    return False


def sources(root):
    try:
        listed = subprocess.run(["git", "-C", root, "ls-files", "-z", "--", "src"], capture_output=True, check=True)
        names = [n for n in listed.stdout.decode().split("\0") if n]
    except (OSError, subprocess.CalledProcessError):
        names = []
        for folder, _, files in os.walk(os.path.join(root, "src")):
            names += [os.path.relpath(os.path.join(folder, f), root) for f in files]
    return sorted(n for n in names if n.endswith((".h", ".cpp", ".hpp", ".cxx")))


def check(root):
    problems = []
    for name in sources(root):
        source = unit_of(name.split("/")[1:])
        if source is None:
            continue
        folder = os.path.dirname(name)
        with open(os.path.join(root, name), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                found = INCLUDE.match(line)
                if not found:
                    continue
                included = found.group(1)
                # A name beside the file is its own library's.
                if os.path.exists(os.path.join(root, folder, included)) and "/" not in included:
                    continue
                target = unit_of(included.split("/"))
                if target is not None and not may_include(source, target):
                    problems.append(f'{name}:{number}: includes "{included}": {source} may not include {target}')
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) point up a layer or into another model", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
