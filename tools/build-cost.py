#!/usr/bin/env python3
"""Where a build's time goes, from ninja's own log.

    tools/build-cost.py build/release build/asan ...
    tools/build-cost.py --folders build/release     # also per source folder
    tools/build-cost.py release=old.ninja_log       # a saved log, named

Each argument is a build folder (or its .ninja_log); the folder's name is the
flavour. A command's cost is its run time in the log: compilers and linkers
run on one core each, so on a machine that is not oversubscribed the sum is
the CPU-seconds the build needed, whatever -j it ran with.

Only the last run of each output counts, so point it at a build made from
scratch (or one that rebuilt everything) when comparing figures.
"""

import argparse
import os
import re
import statistics
import sys
from collections import defaultdict

OBJECT_RE = re.compile(r"(?:^|/)CMakeFiles/([^/]+)\.dir/(.*)$")


def read_log(path):
    """Returns {output: (start_ms, end_ms, hash)} for the last run of each output."""
    last = {}
    with open(path, encoding="utf-8", errors="replace") as log:
        header = log.readline()
        if not header.startswith("# ninja log v"):
            raise ValueError(f"{path}: not a ninja log")
        for line in log:
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 5:
                continue
            start, end, _mtime, output, cmdhash = fields[:5]
            last[output] = (int(start), int(end), cmdhash)
    return last


def commands(path):
    """One entry per command run (a command with several outputs counts once)."""
    seen = {}
    for output, (start, end, cmdhash) in read_log(path).items():
        key = (start, end, cmdhash)
        if key not in seen:
            seen[key] = (output, (end - start) / 1000.0)
    return list(seen.values())


def classify(output):
    """(target, kind, source) of an output: kind is compile, pch, link or other."""
    match = OBJECT_RE.search(output)
    if match:
        target, rest = match.groups()
        if rest.endswith(".gch") or "cmake_pch" in rest:
            return target, "pch", rest
        if rest.endswith(".o"):
            source = rest[:-2]
            if source.startswith("Unity/"):
                return target, "compile", f"{target}/{source}"
            prefix = output[: match.start()].lstrip("/")
            return target, "compile", os.path.join(prefix, source) if prefix else source
        return target, "other", rest
    name = os.path.basename(output)
    if name.endswith((".a", ".so")) or "." not in name:
        target = name
        if target.startswith("lib") and target.endswith(".a"):
            target = target[3:-2]
        return target, "link", output
    return "(other)", "other", output


def folder_of(source):
    parts = source.split("/")
    if parts[0] in ("src", "tests", "tools") and len(parts) > 2:
        if parts[1] == "models" and len(parts) > 3:
            return "/".join(parts[:3])
        return "/".join(parts[:2])
    return "(JUCE modules)" if source.startswith("usr/") else parts[0]


def report(builds, show_folders, top):
    per_flavour = {}
    per_target = defaultdict(float)
    per_kind = defaultdict(float)
    per_folder = defaultdict(float)
    files = []
    for build in builds:
        flavour, _, path = build.rpartition("=")
        log = path if os.path.isfile(path) else os.path.join(path, ".ninja_log")
        if not flavour:
            flavour = os.path.basename(os.path.dirname(os.path.abspath(log)))
        total = 0.0
        for output, seconds in commands(log):
            target, kind, source = classify(output)
            total += seconds
            per_target[(flavour, target)] += seconds
            per_kind[(flavour, kind)] += seconds
            if kind == "compile":
                files.append((seconds, flavour, source, target))
                per_folder[(flavour, folder_of(source))] += seconds
        per_flavour[flavour] = total

    print("CPU-seconds per flavour (compile / precompiled headers / link / other)")
    for flavour, total in per_flavour.items():
        kinds = " / ".join(f"{per_kind[(flavour, k)]:.0f}" for k in ("compile", "pch", "link", "other"))
        print(f"  {flavour:12} {total:8.0f}   ({kinds})")

    print("\nCPU-seconds per library or program (compile + link)")
    for (flavour, target), seconds in sorted(per_target.items(), key=lambda kv: -kv[1]):
        print(f"  {seconds:8.1f}  {flavour:10} {target}")

    if show_folders:
        print("\nCPU-seconds per source folder (compile only)")
        for (flavour, folder), seconds in sorted(per_folder.items(), key=lambda kv: -kv[1]):
            print(f"  {seconds:8.1f}  {flavour:10} {folder}")

    print(f"\nThe {top} most expensive files")
    for seconds, flavour, source, _ in sorted(files, reverse=True)[:top]:
        print(f"  {seconds:8.1f}  {flavour:10} {source}")

    print("\nMedian per compiled file")
    for flavour in per_flavour:
        own = [s for s, f, _, t in files if f == flavour and t != "plavion_juce"]
        every = [s for s, f, _, _ in files if f == flavour]
        if every:
            print(f"  {flavour:12} {statistics.median(own or [0]):6.2f} s over {len(own)} project files"
                  f" ({statistics.median(every):.2f} s over all {len(every)})")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("builds", nargs="+", help="build folders or .ninja_log files")
    parser.add_argument("--folders", action="store_true", help="also print the cost per source folder")
    parser.add_argument("--top", type=int, default=15, help="how many of the most expensive files to list")
    args = parser.parse_args()
    try:
        report(args.builds, args.folders, args.top)
    except (OSError, ValueError) as error:
        print(f"build-cost: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
