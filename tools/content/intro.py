"""The prologue's intro sequence "0_ab_Intro", between the title card and the played prologue: a
short cutscene of captions and pictures, night over the city and then the building she is going
into.

    intro_scene(doc)  the scene: its pictures on the start layer in place of the scene's name, the
                      timeline the level manager plays as the scene's intro (the night, then the
                      building, then dark, and the scene ends), and
                      the Prologue script on the level object: a tap brings the skip button, whose
                      press fades the sounds, covers and goes on; Escape opens the menu; T doubles
                      the time scale outside release builds
    write(root)       the timeline file
"""

import level
import scene_scripts
from common import comp, ref, write_json

SCENE = "0_ab_Intro"
TIMELINE = "timelines/PrologueIntro.json"
PLAYER_ID = "prologue.intro"
# Each shot's pictures and caption, with its start and end.
SHOTS = [("Night", 0.8, 4.6), ("Building", 4.6, 8.8)]
DURATION = 9.6
SOUND_FADE = 1.0  # the scene's sound fade at its end; the next scene follows 0.9 s later
SKIP_FADE = 1.0  # the skip button's fade of the sounds and the cover


def _shot(name, art):
    return {"id": "intro." + name.lower(), "name": name, "active": False, "children": art}


def intro_art():
    """The two shots, each an object of its own the timeline turns on and off."""
    sky = [0.05, 0.06, 0.12]
    night = [
        level.sprite("NightSky", [0, 0], [20.0, 12.0], sky, key=4),
        level.sprite("Moon", [5.2, 2.6], [0.9, 0.9], [0.9, 0.9, 0.8], key=6),
        level.sprite("Skyline", [0, -3.6], [20.0, 2.4], [0.1, 0.1, 0.14], key=8),
    ]
    night += [level.sprite("Tower%d" % k, [-7.5 + 2.6 * k, -2.2 - 0.3 * (k % 3)], [1.4, 2.2 + 0.6 * (k % 2)],
                           [0.09, 0.09, 0.13], key=9) for k in range(7)]
    night.append(level.world_label("NightCaption", "Night. The city has gone to sleep.", [0, 1.2], 0.45))
    wall = [0.24, 0.2, 0.18]
    building = [
        level.sprite("NightSky", [0, 0], [20.0, 12.0], sky, key=4),
        level.sprite("Street", [0, -4.0], [20.0, 1.6], [0.12, 0.12, 0.13], key=8),
        level.sprite("Building", [0, -0.9], [7.0, 5.2], wall, key=10),
        level.sprite("Roof", [0, 1.85], [7.6, 0.3], [0.16, 0.14, 0.13], key=11),
        level.sprite("Door", [0, -2.6], [1.0, 1.8], [0.4, 0.29, 0.18], key=12),
    ]
    for row in range(2):
        for col in range(4):
            lit = (row, col) == (1, 2)
            building.append(level.sprite("Window%d%d" % (row, col), [-2.4 + 1.6 * col, 0.6 - 1.6 * row], [0.7, 0.8],
                                         [0.95, 0.82, 0.5] if lit else [0.1, 0.1, 0.13], key=12))
    building.append(level.world_label("BuildingCaption", "Only one window is still lit.", [0, 3.0], 0.45))
    dark = {"id": "intro.dark", "name": "Dark", "active": False, "children": [
        level.sprite("DarkSky", [0, 0], [20.0, 12.0], [0.02, 0.02, 0.04], key=4)]}
    return [_shot("Night", night), _shot("Building", building), dark]


def intro_player():
    me = ref(PLAYER_ID, "TimelinePlayer")
    tm = ref("lm", "TimelineManager")
    reactions = [
        {"signal": "TakeControl", "bindings": [{"target": tm, "method": "StartControl", "arg": me}]},
        {"signal": "GiveControlBack", "bindings": [{"target": tm, "method": "EndControl", "arg": me}]},
        {"signal": "NextScene", "bindings": [{"target": tm, "method": "GotoNextScene", "arg": SOUND_FADE}]},
    ]
    bindings = [{"track": "Control", "target": ref(PLAYER_ID)}, {"track": "Dark", "target": ref("intro.dark")}]
    bindings += [{"track": name, "target": ref("intro." + name.lower())} for name, _, _ in SHOTS]
    return {"id": PLAYER_ID, "name": "PrologueIntroTimeline", "components": [
        comp("TimelinePlayer", {"timeline": TIMELINE, "playOnAwake": True, "wrapMode": "Hold", "bindings": bindings}),
        comp("SignalReceiver", {"reactions": reactions})]}


def intro_timeline():
    tracks = [{"type": "ActivationTrack", "name": name, "clips": [{"start": start, "duration": round(end - start, 3)}]}
              for name, start, end in SHOTS]
    tracks.append({"type": "ActivationTrack", "name": "Dark", "clips": [
        {"start": SHOTS[-1][2], "duration": round(DURATION - SHOTS[-1][2], 3)}]})
    tracks.append({"type": "SignalTrack", "name": "Control", "signals": [
        {"time": 0, "name": "TakeControl"},
        {"time": round(DURATION - 0.1, 3), "name": "GiveControlBack"},
        {"time": DURATION, "name": "NextScene"}]})
    return {"duration": DURATION, "tracks": tracks}


def _replace_name_labels(objs, art):
    """Puts the art where the generic scene shows its name and level, on the start layer."""
    for o in objs:
        children = o.get("children", [])
        if any(c.get("name") == "SceneName" for c in children):
            o["children"] = [c for c in children if c.get("name") not in ("SceneName", "LevelName")] + art
            return True
        if _replace_name_labels(children, art):
            return True
    return False


def intro_scene(doc):
    if not _replace_name_labels(doc["objects"], intro_art()):
        raise ValueError(SCENE + ": no start layer for the intro's pictures")
    lm = scene_scripts.level_object(doc)
    # The sequence is no played level: the Prologue script takes the taps and keys, not the
    # level's input manager (whose T and Escape would act a second time).
    lm["components"] = [c for c in lm["components"] if c["type"] != "UserInputManager"]
    manager = next(c for c in lm["components"] if c["type"] == "LevelManager")
    # The timeline plays by itself under the level's own start (the cover lifts as in a level): the
    # game cover stays free for the skip button and the way to the menu. It is the level's intro
    # timeline, which going to the menu stops.
    manager.setdefault("fields", {}).update({"useIntroTimeline": False, "introTimeline": ref(PLAYER_ID, "TimelinePlayer")})
    lm.setdefault("children", []).append(intro_player())
    lm["components"].append(comp("Prologue", {"fadeOutTime": SKIP_FADE, "skipToNextAllowed": True,
                                              "skipButton": ref(scene_scripts.SKIP_BUTTON, "SkipButton")}))
    scene_scripts.add_to_safe_area(doc, scene_scripts.skip_button("lm", "Prologue", "SkipScene"))
    return doc


def write(root):
    write_json(root, TIMELINE, intro_timeline())
