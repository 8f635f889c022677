#!/usr/bin/env python3
"""The layer check on small trees: each fault is named with its file and line."""

import importlib.util
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check_layers.py"
found = importlib.util.spec_from_file_location("check_layers", SCRIPT)
check_layers = importlib.util.module_from_spec(found)
found.loader.exec_module(check_layers)


def tree(files):
    """A src/ folder holding the files, each given as its lines."""
    root = Path(tempfile.mkdtemp()) / "src"
    for rel, lines in files.items():
        path = root / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text("\n".join(lines) + "\n")
    return root


HEADERS = {
    rel: ["#pragma once"]
    for rel in [
        "common/types.h",
        "platform/dos/dos.h",
        "schedule/table.h",
        "screen/windows.h",
        "editor/field.h",
        "files/chooser.h",
        "app/entry.h",
        "kivo/resident.h",
        "kivo/rules/block.h",
        "skdtext/text.h",
    ]
}


class CheckLayersTest(unittest.TestCase):
    def faults_of(self, rel, lines):
        return check_layers.check(tree({**HEADERS, rel: lines}))

    def test_includes_down_and_in_the_own_folder_pass(self):
        cases = [
            ("editor/field.cpp", ['#include "editor/field.h"', '#include "schedule/table.h"', "#include <cstdio>"]),
            ("files/chooser.cpp", ['#include "editor/field.h"', '#include "velmak_version.h"']),
            ("kivo/resident.cpp", ['#include "kivo/rules/block.h"', '#include "schedule/table.h"']),
            ("skdtext/text.cpp", ['#include "files/chooser.h"']),
        ]
        for rel, lines in cases:
            with self.subTest(rel):
                self.assertEqual(self.faults_of(rel, lines), [])

    def test_an_include_against_the_layers_is_named_by_file_and_line(self):
        cases = [
            ("schedule/file.cpp", '#include "screen/windows.h"', "schedule must not include screen"),
            ("editor/edit.cpp", '#  include "files/chooser.h"', "editor must not include files"),
            ("skdtext/run.cpp", '#include "app/entry.h"', "skdtext must not include app"),
            ("skdtext/status.cpp", '#include "kivo/resident.h"', "skdtext must not include kivo"),
            ("nowtime/stamp.cpp", '#include "common/types.h"', "nowtime must not include common"),
            ("kivo/rules/due.cpp", '#include "kivo/resident.h"', "kivo/rules must not include kivo"),
            ("newthing/a.cpp", '#include "common/types.h"', "folder newthing has no place in the layer table"),
        ]
        for rel, include, fault in cases:
            with self.subTest(rel):
                faults = self.faults_of(rel, ["// a file", include])
                self.assertEqual(faults[0], f"src/{rel}:2: {fault}")

    def test_a_loop_between_folders_is_named_with_an_include_of_each_step(self):
        faults = check_layers.check(
            tree({**HEADERS, "files/install.cpp": ['#include "app/entry.h"'], "app/menu.cpp": ['#include "files/chooser.h"']})
        )
        self.assertIn("src/files/install.cpp:1: files must not include app", faults)
        self.assertIn("loop between folders app, files: app -> files -> app", faults)
        self.assertIn("  src/app/menu.cpp:1: app -> files", faults)
        self.assertIn("  src/files/install.cpp:1: files -> app", faults)

    def test_the_command_fails_only_on_a_fault(self):
        good = tree({**HEADERS, "editor/field.cpp": ['#include "schedule/table.h"']})
        bad = tree({**HEADERS, "schedule/file.cpp": ['#include "editor/field.h"']})
        self.assertEqual(check_layers.main([str(good)]), 0)
        self.assertEqual(check_layers.main([str(bad)]), 1)


if __name__ == "__main__":
    sys.exit(unittest.main())
