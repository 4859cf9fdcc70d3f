#!/usr/bin/env python3
"""Tests of the include check on small trees."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import floors  # noqa: E402


def tree(files):
    root = tempfile.mkdtemp()
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)
    return root


class FloorsTest(unittest.TestCase):
    def test_down_and_sideways_includes_pass(self):
        src = tree({
            "platform/base/GameError.h": "",
            "platform/scene/Handle.h": '#include "platform/base/GameError.h"\n',
            "core/game/A.h": '#include "platform/scene/Handle.h"\n#include "core/shared/B.h"\n#include <vector>\n',
            "core/shared/B.h": "",
            "characters/C.cpp": '#include "core/game/A.h"\n#include "items/I.h"\n',
            "items/I.h": '#include "space/S.h"\n',
            "space/S.h": "",
        })
        self.assertEqual(floors.check(src), [])

    def test_reports_each_upward_include_with_its_line(self):
        cases = [
            ("space/S.cpp", '#include "characters/C.h"\n', "space/S.cpp:1: includes characters/C.h"),
            ("core/A.cpp", '\n#include "flow/F.h"\n', "core/A.cpp:2: includes flow/F.h"),
            ("platform/base/E.h", '#include "platform/scene/Handle.h"\n', "platform/base/E.h:1: includes platform/scene/Handle.h"),
            ("platform/scene/O.h", '#include "core/A.h"\n', "platform/scene/O.h:1: includes core/A.h"),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path):
                src = tree({path: text, "characters/C.h": "", "flow/F.h": "", "core/A.h": "",
                            "platform/scene/Handle.h": ""})
                problems = floors.check(src)
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(expected), problems[0])

    def test_engine_folders_of_one_floor_must_not_loop(self):
        src = tree({
            "platform/device/A.h": '#include "platform/input/B.h"\n',
            "platform/input/B.h": '#include "platform/device/A.h"\n',
        })
        self.assertEqual(floors.check(src),
                         ["folders include each other in a loop: platform/device <-> platform/input"])

    def test_a_folder_without_a_floor_is_an_error(self):
        src = tree({"gadgets/G.h": ""})
        self.assertEqual(floors.check(src), ["gadgets/G.h: folder 'gadgets' has no floor in tools/checks/floors.py"])


if __name__ == "__main__":
    unittest.main()
