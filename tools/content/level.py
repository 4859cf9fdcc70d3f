"""The level scenes."""
from common import camera, label, box

colors = [[0.2, 0.24, 0.3], [0.25, 0.2, 0.18], [0.18, 0.24, 0.2]]


def level_scene(n, i, analytics, cut):
    """The scene document of level scene n of level i."""
    return {"objects": [
            camera([0.06, 0.07, 0.09]),
            {"name": "LevelManager", "tag": "MainGameObject",
             "components": [{"type": "LevelManager", "fields": {"useIntroTimeline": False}}]},
            box("Room", [0, -0.6, 2], [14, 5], colors[i]),
            box("Floor", [0, -3.2, 1], [16, 0.4], [0.32, 0.3, 0.28]),
            label("SceneName", n + (" (cutscene)" if cut else ""), [0, 3.2, 0], 0.6),
            label("LevelName", "Level %d: %s" % (i, analytics), [0, 2.3, 0], 0.35, color=[0.6, 0.62, 0.66]),
        ]}
