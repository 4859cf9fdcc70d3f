"""The warehouse level's last scene "1_b_Warehouse": the yard behind the loading door, a short
cutscene without her that ends the level.

    yard_art()        the yard's pictures on the scene's start layer: the warehouse wall with the
                      loading door she came out of, the fence, a van under a lamp and two captions
    yard_scene(doc)   puts the yard's timeline on the level manager, playing from the scene's start
                      while the level's start cover lifts: it takes control, shows the captions one
                      after the other, darkens the yard again and ends the scene, and with it the
                      level (the next level follows). The timeline darkens the yard with a picture of
                      its own, so the game's cover stays free for going to the menu on Escape.
    write(root)       the timeline file
"""

from common import comp, ref, write_json

YARD_TIMELINE = "timelines/Yard.json"
CAPTIONS = [(1.0, 4.0), (3.4, 6.8)]  # each caption's start and end
DURATION = 8.0
SOUND_FADE = 1.0  # the scene's sound fade at its end; the next scene follows 0.9 s later
CAPTION_IDS = ["yard.caption1", "yard.caption2"]
DARK_ID = "yard.dark"


def yard_art():
    import level
    wall, door, fence = (0.2, 0.17, 0.15), (0.42, 0.3, 0.18), (0.3, 0.32, 0.36)
    art = [
        # The night sky over the yard hides the layer's room wall behind it.
        level.sprite("NightSky", [0, -0.4], [18.0, 8.8], [0.06, 0.08, 0.14], key=4),
        level.sprite("Moon", [7.0, 3.8], [0.5, 0.5], [0.85, 0.85, 0.78], key=5),
        level.sprite("Ground", [0, -4.3], [18.0, 1.4], [0.12, 0.12, 0.13], key=10),
        level.sprite("WarehouseWall", [-6.6, 0.0], [4.8, 8.0], list(wall), key=20),
        level.sprite("LoadingDoor", [-5.4, -2.4], [1.6, 2.4], list(door), key=22),
        level.sprite("DoorLight", [-5.4, -0.9], [0.5, 0.18], [0.95, 0.85, 0.55], key=23),
    ]
    art += [level.sprite("FencePost%d" % k, [0.4 + 1.4 * k, -2.7], [0.12, 1.8], list(fence), key=12) for k in range(6)]
    art += [
        level.sprite("FenceRail", [3.9, -2.2], [7.2, 0.08], list(fence), key=13),
        level.sprite("Van", [2.2, -2.9], [3.0, 1.4], [0.34, 0.38, 0.44], key=30),
        level.sprite("VanWindow", [3.2, -2.6], [0.7, 0.5], [0.12, 0.15, 0.2], key=31),
        level.sprite("LampPost", [6.2, -1.4], [0.14, 4.6], [0.22, 0.22, 0.24], key=14),
        level.sprite("Lamp", [6.2, 0.95], [0.6, 0.22], [0.98, 0.92, 0.7], key=15),
        {"id": DARK_ID, "name": "Dark", "active": False, "children": [
            level.sprite("DarkYard", [0, 0], [20.0, 12.0], [0.01, 0.01, 0.02], key=90)]},
        level.world_label("YardCaption1", "Out in the yard. The night air is cold.", [0, 3.0], 0.42,
                          active=False, id=CAPTION_IDS[0]),
        level.world_label("YardCaption2", "Past the fence: the offices, and whoever is still awake in them.", [0, 2.3],
                          0.3, color=(0.7, 0.72, 0.76), active=False, id=CAPTION_IDS[1]),
    ]
    return art


def yard_player():
    me = ref("yard.timeline", "TimelinePlayer")
    tm = ref("lm", "TimelineManager")
    reactions = [
        {"signal": "TakeControl", "bindings": [{"target": tm, "method": "StartControl", "arg": me}]},
        {"signal": "GiveControlBack", "bindings": [{"target": tm, "method": "EndControl", "arg": me}]},
        {"signal": "NextScene", "bindings": [{"target": tm, "method": "GotoNextScene", "arg": SOUND_FADE}]},
    ]
    bindings = [{"track": "Cover", "target": ref(DARK_ID)}, {"track": "Control", "target": ref("yard.timeline")}]
    bindings += [{"track": "Caption%d" % (k + 1), "target": ref(cid)} for k, cid in enumerate(CAPTION_IDS)]
    return {"id": "yard.timeline", "name": "YardTimeline", "components": [
        comp("TimelinePlayer", {"timeline": YARD_TIMELINE, "playOnAwake": True, "wrapMode": "Hold", "bindings": bindings}),
        comp("SignalReceiver", {"reactions": reactions})]}


def yard_timeline():
    cover_again = CAPTIONS[-1][1] + 0.3
    tracks = [{"type": "ActivationTrack", "name": "Cover", "clips": [
        {"start": cover_again, "duration": round(DURATION - cover_again, 3)}]}]
    tracks += [{"type": "ActivationTrack", "name": "Caption%d" % (k + 1), "clips": [
        {"start": start, "duration": round(end - start, 3)}]} for k, (start, end) in enumerate(CAPTIONS)]
    tracks.append({"type": "SignalTrack", "name": "Control", "signals": [
        {"time": 0, "name": "TakeControl"},
        {"time": round(DURATION - 0.1, 3), "name": "GiveControlBack"},
        {"time": DURATION, "name": "NextScene"}]})
    return {"duration": DURATION, "tracks": tracks}


def yard_scene(doc):
    lm = next(o for o in doc["objects"] if o.get("name") == "LevelManager")
    manager = next(c for c in lm["components"] if c["type"] == "LevelManager")
    manager.setdefault("fields", {}).update({"useIntroTimeline": False, "introTimeline": ref("yard.timeline", "TimelinePlayer")})
    lm.setdefault("children", []).append(yard_player())
    return doc


def write(root):
    write_json(root, YARD_TIMELINE, yard_timeline())
