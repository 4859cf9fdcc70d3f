"""Tests of the content generator: floor plans, the pictures, the level interface's structure,
repeatable output and the committed-content check.

    python3 -m unittest discover -s tools/content -p "test_*.py"
"""
import json, os, struct, subprocess, sys, tempfile, unittest, zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import floorplans, images, make_content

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


def read_png(data):
    """(width, height, rows of RGBA tuples) of an 8-bit RGBA PNG without filters; every chunk's
    CRC is checked."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, chunks = 8, {}
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        assert struct.unpack(">I", data[at + 8 + length:at + 12 + length])[0] == zlib.crc32(kind + body), kind
        chunks[kind] = chunks.get(kind, b"") + body
        at += 12 + length
    w, h, depth, colour, _, _, _ = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    assert (depth, colour) == (8, 6)
    raw = zlib.decompress(chunks[b"IDAT"])
    rows = []
    for y in range(h):
        line = raw[y * (4 * w + 1):(y + 1) * (4 * w + 1)]
        assert line[0] == 0
        rows.append([tuple(line[1 + 4 * x:5 + 4 * x]) for x in range(w)])
    return w, h, rows


class PictureTest(unittest.TestCase):
    def test_shapes_are_written_with_smooth_edges(self):
        p = images.Picture(20, 10)
        p.fill(images.circle(10, 5.5, 4.5), (1, 0, 0))
        w, h, rows = read_png(p.png())
        self.assertEqual((w, h), (20, 10))
        edge = rows[5][14]  # the circle's edge runs through this pixel's middle
        self.assertEqual(edge[:3], (255, 0, 0))
        self.assertTrue(64 < edge[3] < 192, edge)
        p.fill(images.rounded_box(0, 0, 20, 10, 0), (0, 0, 1, 0.5))
        _, _, rows = read_png(p.png())
        self.assertEqual(rows[5][10], (128, 0, 128, 255))  # red under half-clear blue
        self.assertEqual(rows[0][0], (0, 0, 255, 128))

    def test_the_sound_button_pictures_tell_on_from_off(self):
        import overlays
        _, _, on = read_png(overlays.sound_on_icon().png())
        _, _, off = read_png(overlays.sound_off_icon().png())
        for rows in (on, off):
            self.assertEqual(rows[48][24][3], 255, "the speaker")
        # On: sound waves in front of the cone; off: a cross there, and no wave.
        self.assertEqual(on[48][60][3], 255, "the inner wave")
        self.assertEqual(on[31][69][3], 255, "the outer wave")
        self.assertEqual(off[31][69][3], 0)
        self.assertEqual(off[48][71][3], 255, "the cross")

    def test_panel_stretches_only_between_its_slice_borders(self):
        # 9-slicing repeats the middle rows and columns: they must all be alike, so the rounded
        # corners and the border have to fit inside the slice border.
        w, h, rows = read_png(images.panel().png())
        b = images.PANEL_BORDER
        for y in range(h):
            self.assertEqual(len(set(rows[y][b:w - b])), 1, "row %d" % y)
        for x in range(w):
            self.assertEqual(len({rows[y][x] for y in range(b, h - b)}), 1, "column %d" % x)
        self.assertEqual(rows[0][0][3], 0)
        self.assertTrue(0 < rows[h // 2][w // 2][3] < 255)


def objects_under(o, path=""):
    """(path, object) of o and everything below it."""
    path = path + "/" + o.get("name", "") if path else o.get("name", "")
    yield path, o
    for c in o.get("children", []):
        yield from objects_under(c, path)


def values_of(node):
    if isinstance(node, dict):
        for v in node.values():
            yield from values_of(v)
        yield node
    elif isinstance(node, list):
        for v in node:
            yield from values_of(v)
    else:
        yield node


# The children of the level interface that its code looks up by name, each under the object before.
LEVEL_UI = {
    "GameUI": ["Settings", "Canvas", "InventoryCanvas", "GameCover", "UISounds"],
    "GameUI/InventoryCanvas": ["InventoryBar"],
    "GameUI/InventoryCanvas/InventoryBar": ["Background", "ButtonHolder", "Outline"],
    "GameUI/Settings": ["Phone", "Tablet", "Desktop", "Default"],
    "GameUI/Canvas": ["SafeArea", "ItemScreen"],
    "GameUI/Canvas/SafeArea": ["DialogBox", "MenuButton", "CheatMenu", "AchievementToast", "Feedback"],
    "GameUI/Canvas/SafeArea/CheatMenu": ["Panel", "FrameRateCanvas", "ReleasePanel"],
    "GameUI/Canvas/SafeArea/Feedback": ["FeedbackButton", "Form"],
    "GameUI/Canvas/SafeArea/DialogBox": ["Background", "DialogHead", "DialogText", "CancelButton", "ContinueButton"],
    "GameUI/Canvas/ItemScreen": ["Background", "ItemImage", "HeadlineText", "BodyText"],
}


class LevelInterfaceTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The scenes as the generator makes them; the files they name are looked up in the
        # committed content, which the check that it is what the generator writes keeps equal.
        cls.content = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "content")
        cls.scenes = make_content.scene_documents()

    def level_scenes(self):
        for _, _, scenes in make_content.levels:
            for name, _ in scenes:
                yield name, self.scenes[name]

    def test_every_level_interface_has_its_parts_by_name(self):
        for name, doc in self.level_scenes():
            with self.subTest(scene=name):
                ui = [o for o in doc["objects"] if o.get("tag") == "GameUI"]
                self.assertEqual([o["name"] for o in ui], ["GameUI"])
                found = dict(objects_under(ui[0]))
                for parent, children in LEVEL_UI.items():
                    names = [c["name"] for c in found[parent].get("children", [])]
                    # A cutscene's or tutorial's script brings its skip button along.
                    if names[-1:] == ["SkipButton"]: names = names[:-1]
                    self.assertEqual(names, children, parent)
                presets = [c["components"][0]["fields"]["settingsName"] for c in found["GameUI/Settings"]["children"]]
                self.assertEqual(presets, ["phone", "tablet", "desktop", "default"])
                self.assertEqual(found["GameUI/Canvas/SafeArea/DialogBox/DialogHead"].get("active"), False)

    def test_the_cheat_panel_holds_the_teleport_toggle_of_the_heroine_where_she_is(self):
        for name, doc in self.level_scenes():
            with self.subTest(scene=name):
                ui = [o for o in doc["objects"] if o.get("tag") == "GameUI"][0]
                panel = dict(objects_under(ui))["GameUI/Canvas/SafeArea/CheatMenu/Panel"]
                self.assertEqual(panel.get("active"), False)
                her = [o for o in doc["objects"] if o.get("name") == "MainCharacter"]
                buttons = [c for c in panel.get("children", []) if c["name"] == "TeleportButton"]
                self.assertEqual(len(buttons), len(her))
                for button in buttons:
                    self.assertEqual([c["name"] for c in button["children"]], ["Text"])
                    click = [c for c in button["components"] if c["type"] == "Button"][0]["fields"]["onClick"]
                    # The cheat functions beside the panel's menu toggle her manual state.
                    self.assertEqual(click, [{"target": {"ref": "cheatfunctions", "type": "CheatFunctions"}, "method": "TeleportToggle"}])
                    cheat = dict(objects_under(ui))["GameUI/Canvas/SafeArea/CheatMenu"]
                    self.assertEqual(cheat["id"], "cheatfunctions")
                    self.assertIn("CheatFunctions", [c["type"] for c in cheat["components"]])

    def test_references_and_images_resolve(self):
        for name, doc in self.level_scenes():
            ids = {o["id"] for top in doc["objects"] for _, o in objects_under(top) if "id" in o}
            values = list(values_of(doc["objects"]))
            with self.subTest(scene=name):
                for ref in (v["ref"] for v in values if isinstance(v, dict) and "ref" in v):
                    self.assertTrue(ref.split("/")[0] in ids, "no object with the id of " + ref)
                pictures = {v for v in values if isinstance(v, str) and v.endswith(".png")}
                self.assertIn(images.PANEL, pictures)
                for path in pictures:
                    self.assertTrue(os.path.isfile(os.path.join(self.content, path)), path)

    def test_scene_items_have_names_of_their_own(self):
        # Scripts press an item's icon by its name and the state dump lists the items by name: two
        # items of one name would leave the second one out of both.
        for name, doc in self.level_scenes():
            items = [o["name"] for top in doc["objects"] for _, o in objects_under(top)
                     if any(c["type"] == "SceneItem" for c in o.get("components", []))]
            with self.subTest(scene=name):
                self.assertEqual(sorted(n for n in set(items) if items.count(n) > 1), [])


    def test_room_names_lie_whole_in_their_rooms_behind_those_who_walk_there(self):
        # A name under two rooms' covers shows cut in half while one room is covered; a name in
        # front of the tile layers lies over the heads of the characters passing it.
        def placed(o, at=(0.0, 0.0, 0.0)):
            p = o.get("position", [0, 0, 0])
            at = tuple(a + b for a, b in zip(at, p))
            yield at, o
            for c in o.get("children", []):
                yield from placed(c, at)

        def kinds(o):
            return {c["type"] for c in o.get("components", [])}

        for name, doc in self.level_scenes():
            layers = [o for top in doc["objects"] for _, o in objects_under(top) if "GameLayer" in kinds(o)]
            for layer in layers:
                everything = list(placed(layer))
                rooms = [(at, o) for at, o in everything if "RoomScript" in kinds(o)]
                if not rooms:
                    continue
                in_rooms = set()
                for at, room in rooms:
                    # A room of several border boxes: the board lies whole in the one that holds its centre.
                    boxes = [(b["position"], b["scale"]) for b in room["children"][0]["children"]]
                    for where, o in placed(room, at):
                        in_rooms.add(id(o))
                        if o.get("name") != "Board":
                            continue
                        (x, y, z), (bw, bh) = where, o["components"][0]["fields"]["size"]
                        holding = [(c, s) for c, s in boxes if abs(x - c[0]) <= s[0] / 2 and abs(y - c[1]) <= s[1] / 2]
                        (cx, cy, _), (w, h, _) = holding[0] if holding else boxes[0]
                        with self.subTest(scene=name, room=room["name"]):
                            self.assertTrue(cx - w / 2 <= x - bw / 2 and x + bw / 2 <= cx + w / 2, "across the room's side")
                            self.assertTrue(cy - h / 2 <= y - bh / 2 and y + bh / 2 <= cy + h / 2, "across its floor or ceiling")
                for where, o in everything:
                    if "TextLabel" in kinds(o):
                        with self.subTest(scene=name, label=o["name"]):
                            self.assertTrue(id(o) in in_rooms, "a label outside the rooms lies across their covers")
                            self.assertGreater(where[2] - layer["position"][2], -0.03, "in front of the tile layers")


class WatchTest(unittest.TestCase):
    def test_every_guard_and_camera_answers_to_a_respawn_handler_with_areas_of_its_layer(self):
        # A guard or camera finds the respawn handler above it; without one she restarts at the
        # world's origin, and a handler without areas of its own takes every trigger beside it.
        # (The prologue's loft camera watches a ledge she never reaches and has none.)
        def kinds(o):
            return {c["type"] for c in o.get("components", [])}

        def below(o, chain=()):
            chain = chain + (o,)
            yield chain
            for c in o.get("children", []):
                yield from below(c, chain)

        watchers = {"GuardBase", "GuardWalking", "SecurityCamera"}
        found = set()
        scenes = make_content.scene_documents()
        for name in (n for _, _, level in make_content.levels for n, _ in level):
            doc = scenes[name]
            for layer in (o for top in doc["objects"] for _, o in objects_under(top) if "GameLayer" in kinds(o)):
                for chain in below(layer):
                    if not kinds(chain[-1]) & watchers or name == "0_b_Prologue":
                        continue
                    found.add(name)
                    handler = next((o for o in reversed(chain) if "RespawnHandler" in kinds(o)), None)
                    with self.subTest(scene=name, watcher=chain[-1]["name"]):
                        self.assertIsNotNone(handler, "no respawn handler above it")
                        areas = [a for _, a in objects_under(handler) if "TriggerArea" in kinds(a)]
                        self.assertTrue(areas, "a respawn handler without areas")
                        self.assertEqual(areas, [a for c in handler["children"] if c["name"] == "RespawnAreas"
                                                 for _, a in objects_under(c) if "TriggerArea" in kinds(a)],
                                         "a trigger below the handler that is no respawn area")
        self.assertIn("1_a_Arrival", found)

    def test_a_cheat_guard_watches_its_item_in_skull_room_for_a_walking_guard_of_that_room(self):
        # The cheat guard chooses only in the room named "SkullRoom"; its two actions are its own
        # children (the item handler knows only its direct entries); its guard walks on the same
        # layer and leaves the sight to it: a guard who discovers her in the room would restart
        # the place before the discovered action could run.
        found = 0
        scenes = make_content.scene_documents()
        for name, doc in ((n, scenes[n]) for _, _, level in make_content.levels for n, _ in level):
            ids = {o["id"]: (path, o) for top in doc["objects"] for path, o in objects_under(top) if "id" in o}
            for top in doc["objects"]:
                for path, o in objects_under(top):
                    guard = next((c for c in o.get("components", []) if c["type"] == "SceneActionCheatGuard"), None)
                    if not guard:
                        continue
                    found += 1
                    f = guard["fields"]
                    with self.subTest(scene=name, path=path):
                        self.assertIn("/SkullRoom/", path)
                        children = [c.get("id") for c in o.get("children", [])]
                        self.assertIn(f["discovered"]["ref"], children)
                        self.assertIn(f["cheat"]["ref"], children)
                        guard_path, walker = ids[f["walkingGuard"]["ref"]]
                        walking = next(c for c in walker["components"] if c["type"] == "GuardWalking")
                        self.assertFalse(walking["fields"].get("discoversInRoom", False))
                        self.assertEqual(guard_path.split("/")[:2], path.split("/")[:2], "on the item's layer")
                        self.assertIn(f["discoveredSeguernce"]["ref"], ids)
        self.assertGreater(found, 0)


class GeneratorTest(unittest.TestCase):
    def test_two_runs_write_the_same_bytes(self):
        # Two interpreters at once, each with its own hash seed, so an order taken from a set or a
        # hash shows as a difference.
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "make_content.py")
            runs = [subprocess.Popen([sys.executable, script, "--out", out], env=dict(os.environ, PYTHONHASHSEED=seed))
                    for out, seed in ((a, "1"), (b, "2"))]
            self.assertEqual([run.wait() for run in runs], [0, 0])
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
