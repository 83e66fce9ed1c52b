#!/usr/bin/env python3
"""The checks CI runs before it builds (scripts/check-layers.py,
scripts/check-format.sh), each on a small tree of its own: they pass on
includes and layout as they should be and fail on one line that is not."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")


def write(root, name, text):
    path = os.path.join(root, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(text)


class LayerCheck(unittest.TestCase):
    # (the including file, what it includes, allowed)
    CASES = [
        ("src/core/A.h", "platform/P.h", True),
        ("src/core/A.h", "gui/G.h", False),
        ("src/platform/P.h", "core/A.h", False),
        ("src/midi/M.h", "core/A.h", True),
        ("src/gui/G.h", "midi/M.h", True),
        ("src/gui/G.h", "models/kit/K.h", False),
        ("src/gui/G.h", "app/Main.h", False),
        ("src/sequencer/data/S.h", "midi/M.h", True),
        ("src/sequencer/data/S.h", "sequencer/gui/E.h", False),
        ("src/sequencer/data/S.h", "gui/G.h", False),
        ("src/sequencer/gui/E.h", "sequencer/data/S.h", True),
        ("src/sequencer/gui/E.h", "models/q2010/X.h", False),
        ("src/models/q2010/X.h", "models/q2020/Y.h", False),
        ("src/models/q2010/X.h", "models/kit/K.h", True),
        ("src/models/q2010/X.h", "models/shared/S.h", True),
        ("src/models/q2010/X.h", "models/families/keys/F.h", True),
        ("src/models/q2010/X.h", "sequencer/data/S.h", False),
        ("src/models/families/keys/F.h", "models/q2010/X.h", False),
        ("src/models/families/keys/F.h", "models/families/pads/G.h", False),
        ("src/models/families/keys/F.h", "models/shared/S.h", True),
        ("src/models/families/keys/F.h", "models/ModelSupports.h", False),
        ("src/models/shared/S.h", "models/kit/K.h", True),
        ("src/models/kit/K.h", "models/shared/S.h", False),
        ("src/models/ModelSupports.cpp", "models/q2010/X.h", True),
        ("src/app/Main.cpp", "models/ModelSupports.h", True),
    ]

    def test_each_include(self):
        # One tree, one run (a process start is slow on a busy machine): each
        # case in a file of its own, the including file's folder kept.
        with tempfile.TemporaryDirectory() as root:
            sources = []
            for number, (source, included, _) in enumerate(self.CASES):
                folder, name = os.path.split(source)
                stem, extension = os.path.splitext(name)
                sources.append(f"{folder}/{stem}{number}{extension}")
                write(root, sources[-1], f'#pragma once\n#include <vector>\n#include "{included}"\n')
            run = subprocess.run([sys.executable, os.path.join(SCRIPTS, "check-layers.py"), root], capture_output=True, text=True)
            self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
            for source, (_, included, allowed) in zip(sources, self.CASES):
                with self.subTest(source=source, included=included):
                    self.assertEqual(f'{source}:3: includes "{included}"' in run.stdout, not allowed, run.stdout)

    def test_a_name_beside_the_file_is_its_own(self):
        with tempfile.TemporaryDirectory() as root:
            write(root, "src/core/A.h", '#include "B.h"\n')
            write(root, "src/core/B.h", "\n")
            run = subprocess.run([sys.executable, os.path.join(SCRIPTS, "check-layers.py"), root], capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stdout)


class FormatCheck(unittest.TestCase):
    def check(self, text):
        with tempfile.TemporaryDirectory() as root:
            with open(os.path.join(SCRIPTS, "..", ".clang-format")) as style:
                write(root, ".clang-format", style.read())
            write(root, "src/core/A.cpp", text)
            subprocess.run(["git", "init", "-q", root], check=True)
            subprocess.run(["git", "-C", root, "add", "."], check=True)
            return subprocess.run([os.path.join(SCRIPTS, "check-format.sh"), root], capture_output=True, text=True)

    def test_laid_out_passes_and_one_bad_line_fails(self):
        good = "int twice (int x)\n{\n    return 2 * x;\n}\n"
        self.assertEqual(self.check(good).returncode, 0)
        bad = self.check(good.replace("    return 2 * x;", "  return 2*x;"))
        self.assertNotEqual(bad.returncode, 0)
        self.assertIn("src/core/A.cpp:3", bad.stderr)


if __name__ == "__main__":
    unittest.main()
