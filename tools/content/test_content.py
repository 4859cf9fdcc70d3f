"""Tests of the content generator: floor plans, repeatable output and the committed-content check.

    python3 -m unittest discover -s tools/content -p "test_*.py"
"""
import json, os, sys, tempfile, unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import floorplans, make_content

# Every cell kind: floor ends on the bottom row, a ladder, a flight each way and two standable
# tops, one above a step rising right and one at the map's left edge (which rises left).
PLAN = [
    "..............",
    "..............",
    "..............",
    "..............",
    "..............",
    "^..........^..",
    "H........./.\\.",
    "<#=>..........",
]

# tile index: (component type, fields the plan decides)
EXPECTED = {
    0: ("TileGround", {"edgeSide": "Left"}),
    1: ("TileGround", {"edgeSide": "None"}),
    2: ("TileGround", {"edgeSide": "Both"}),
    3: ("TileGround", {"edgeSide": "Right"}),
    14: ("TileClimbable", {}),
    24: ("TileStairs", {"downToUpXDir": 1}),
    26: ("TileStairs", {"downToUpXDir": -1}),
    28: ("TileStairs", {"downToUpXDir": -1, "canStandOnTop": True}),
    39: ("TileStairs", {"downToUpXDir": 1, "canStandOnTop": True}),
}


class FloorPlanTest(unittest.TestCase):
    def tilemap(self, rows):
        key = ("Test", 5)
        floorplans.PLANS[key] = rows
        try:
            return floorplans.tilemap(*key)
        finally:
            del floorplans.PLANS[key]

    def test_plan_cells_become_tiles_bottom_row_first(self):
        tm = self.tilemap(PLAN)
        tiles = tm["children"][0]["children"]
        indices = [t["components"][0]["fields"]["tileIndex"] for t in tiles]
        self.assertEqual(indices, sorted(EXPECTED, reverse=True))
        for t in tiles:
            c = t["components"][0]
            index = c["fields"]["tileIndex"]
            kind, fields = EXPECTED[index]
            with self.subTest(index=index):
                self.assertEqual(c["type"], kind)
                self.assertLessEqual(fields.items(), c["fields"].items())
                self.assertEqual(t["id"], "tm5.t%d" % index)
                row, col = divmod(index, floorplans.W)
                self.assertEqual(t["position"][:2], [round(1.2 * (col - 6.5), 4), round(1.2 * (row - 3.5), 4)])
        cells = tm["components"][0]["fields"]["tiles"]
        self.assertEqual(len(cells), floorplans.W * floorplans.H)
        self.assertEqual({i for i, c in enumerate(cells) if c}, set(EXPECTED))
        self.assertEqual(cells[39], {"ref": "tm5.t39"})

    def test_bad_plans_are_refused(self):
        with self.assertRaises(ValueError):
            self.tilemap(PLAN[:-1] + ["<#=>.....x...."])
        with self.assertRaises(AssertionError):
            self.tilemap(PLAN[:-1] + ["<#=>"])
        self.assertIsNone(floorplans.tilemap("NoSuchScene", 0))

    def test_screenshot_fixture_is_what_the_plan_writes(self):
        path = os.path.join(make_content.REPO, "tests/space/tiles/fixtures/FloorPlan.json")
        with open(path) as f:
            self.assertEqual(f.read(), json.dumps(floorplans.fixture_scene(), indent=1) + "\n")


class GeneratorTest(unittest.TestCase):
    def test_two_runs_write_the_same_bytes(self):
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            make_content.main(["--out", a])
            make_content.main(["--out", b])
            files = make_content.files_under(a)
            self.assertIn("scenes/0_b_Prologue.json", files)
            self.assertIn("audio/Ambience.wav", files)
            self.assertEqual(make_content.compare(a, b), [])

    def test_check_reports_changed_missing_and_uncommitted_files(self):
        with tempfile.TemporaryDirectory() as generated, tempfile.TemporaryDirectory() as content:
            def put(root, path, text):
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as f:
                    f.write(text)
            for path in ["build.json", "scenes/A.json", "scenes/B.json", "scenes/C.json"]:
                put(generated, path, "{}\n")
            put(content, "build.json", "{}\n")
            put(content, "scenes/A.json", "{} \n")
            put(content, "scenes/C.json", "{}\n")
            put(content, "scripts/demo.txt", "hand-written\n")
            committed = {"build.json", "scenes/A.json", "scripts/demo.txt"}
            self.assertEqual(make_content.compare(generated, content, committed), [
                "scenes/A.json: differs from what the generator writes",
                "scenes/B.json: generated but missing",
                "scenes/C.json: generated but not committed"])
            self.assertEqual(make_content.compare(generated, content), [
                "scenes/A.json: differs from what the generator writes",
                "scenes/B.json: generated but missing"])


if __name__ == "__main__":
    unittest.main()
