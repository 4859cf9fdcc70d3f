"""Tests of the level select's scene: its level buttons and their bindings, and the menus' top
button row placed only when the module that writes its prefab is there.

    python3 -m unittest discover -s tools/content -p "test_*.py"
"""
import os, sys, unittest
from unittest import mock

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_content, menu_scene


def walk(objects):
    for o in objects:
        yield o
        yield from walk(o.get("children", []))


def component(o, kind):
    return next((c for c in o.get("components", []) if c["type"] == kind), None)


class MenuSceneTest(unittest.TestCase):
    def test_one_level_button_per_level_bound_with_its_index(self):
        doc = menu_scene.scene(make_content.levels)
        buttons = [o for o in walk(doc["objects"]) if component(o, "LevelSelectButtonLevel")]
        self.assertEqual(len(buttons), len(make_content.levels))
        for i, o in enumerate(buttons):
            click = component(o, "Button")["fields"]["onClick"][0]
            self.assertEqual((click["method"], click["arg"]), ("LevelButtonClicked", i))
            self.assertEqual(click["target"], {"ref": "ls.levelLayer", "type": "LevelSelectLayerLevel"})

    def test_the_top_button_row_comes_with_the_overlays_module(self):
        for present in (False, True):
            with mock.patch.object(menu_scene.os.path, "isfile", return_value=present):
                doc = menu_scene.scene(make_content.levels)
            prefabs = [o for o in walk(doc["objects"]) if o.get("prefab") == menu_scene.TOP_BUTTONS_PREFAB]
            self.assertEqual(len(prefabs), 2 if present else 0)  # one in each layer


if __name__ == "__main__":
    unittest.main()
