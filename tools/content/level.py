"""The level scenes and the intro timelines they play.

Every level scene has the same root objects, in this order:

    EventSystem   the interface's event system
    GameUI        (tag "GameUI") the level interface with its cover "GameCover/Canvas/BgImage" ...
    LevelManager  (tag "MainGameObject") the level manager and its companions: timeline and
                  dialogue timeline managers, audio manager, text manager, input; in a scene with an
                  intro its child "IntroTimeline" holds the timeline player
    MainCamera    (tag "MainCamera") background in the start layer's colour; its camera controller
                  shows the views under "DefaultCameras" until a room hands it others
    DefaultCameras the level's default zoomed-in and zoomed-out virtual cameras
    Inventory     (tag "Inventory")
    GameLayers    the layer controller; its children "Layer0".. are the game layers, each with
                  "Tilemap", "Rooms", "Planes", "Visuals" and "NPCs". Only the start layer is active
                  in the file: the level starts on the first active layer.
    Music         the level's music bed, routed to the mixer's "Music" group
    MainCharacter the heroine (prefabs/MainCharacter.json) in a scene whose start layer has a
                  floor plan: a root object, so that she stays on when a layer change switches her
                  first layer off; she starts above the floor and falls onto it
"""
import json, os

import mixers, sounds, texts

from floorplans import tilemap as _tilemap

INTRO_TIMELINE = "timelines/Intro_TamarinPresents.json"
# The title card's sequence: seconds the cover stays on, the title shows, the scene lasts.
INTRO_COVER_END = 0.5
INTRO_TITLE = (0.8, 5.2)
INTRO_DURATION = 6.5
INTRO_SOUND_FADE = 1.0  # EndScene's sound fade; the next scene follows 0.9 s later

def comp(type_name, fields=None):
    c = {"type": type_name}
    if fields: c["fields"] = fields
    return c


def sprite(name, pos, size, color, key=0, children=None, extra=None, id=None):
    """Room art at layer key `key`: larger keys lie nearer the viewer."""
    o = {"name": name, "position": [pos[0], pos[1], round(-0.01 * key, 4)],
         "components": [comp("SpriteRenderer", {"color": color, "size": size})] + (extra or [])}
    if children: o["children"] = children
    if id: o["id"] = id
    return o


def world_label(name, text, pos, size, color=(0.9, 0.9, 0.85), key=96, active=True, id=None):
    o = {"name": name, "position": [pos[0], pos[1], round(-0.01 * key, 4)],
         "components": [comp("TextLabel", {"text": text, "characterSize": size, "color": list(color)})]}
    if not active: o["active"] = False
    if id: o["id"] = id
    return o


def mix(a, b, t):
    return [round(a[k] + (b[k] - a[k]) * t, 3) for k in range(3)]


# ---------------------------------------------------------------------------------------------
# Root objects

def event_system():
    return {"name": "EventSystem", "components": [comp("EventSystem")]}


def ui_text(name, top, height, size):
    return {"name": name, "components": [
        comp("RectTransform", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                               "anchoredPosition": [0, -top], "sizeDelta": [-160, height]}),
        comp("Text", {"text": "", "fontSize": size, "alignment": "UpperCenter", "color": [1, 1, 1, 1]}),
        comp("TextFadeTarget"), comp("FadeTool")]}


def game_ui():
    """The level interface; its cover starts shown (the level manager covers at once anyway)."""
    cover = {"name": "GameCover", "components": [comp("GameCover", {"coverColor": [0, 0, 0, 1]})], "children": [
        {"name": "Canvas", "components": [
            comp("Canvas", {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 100}),
            comp("CanvasScaler", {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                                  "matchWidthOrHeight": 0.5})],
         "children": [
            {"id": "coverbg", "name": "BgImage", "components": [
                comp("Image", {"color": [0, 0, 0, 1], "raycastTarget": True}),
                comp("ImageFadeTarget"), comp("FadeTool")]},
            {"name": "CoverImage", "components": [
                comp("RectTransform", {"sizeDelta": [320, 320]}),
                comp("Image", {"color": [0.85, 0.55, 0.35, 0], "raycastTarget": False})]},
            ui_text("ChapterText", 150, 40, 26),
            ui_text("HeadlineText", 200, 70, 52),
            ui_text("DescriptionText", 290, 120, 24)]}]}
    sounds_obj = {"name": "UISounds", "components": [comp("AudioSource", {
        "clip": sounds.CLICK, "playOnAwake": False, "outputGroup": mixers.group("Effects")})]}
    return {"name": "GameUI", "tag": "GameUI", "components": [comp("LevelUIManager")],
            "children": [cover, sounds_obj]}


def intro_player():
    """The title card's timeline player: the level manager plays it. It lifts the cover, shows the
    title and the music, takes control at its start, gives it back at its end and ends the scene."""
    me = {"ref": "intro", "type": "TimelinePlayer"}
    tm = {"ref": "lm", "type": "TimelineManager"}
    reactions = [
        {"signal": "TakeControl", "bindings": [{"target": tm, "method": "StartControl", "arg": me}]},
        {"signal": "GiveControlBack", "bindings": [{"target": tm, "method": "EndControl", "arg": me}]},
        {"signal": "NextScene", "bindings": [{"target": tm, "method": "GotoNextScene", "arg": INTRO_SOUND_FADE}]},
    ]
    bindings = [{"track": "Cover", "target": {"ref": "coverbg"}},
                {"track": "Title", "target": {"ref": "introtitle"}},
                {"track": "Music", "target": {"ref": "musicbed", "type": "AudioSource"}}]
    if reactions: bindings.append({"track": "Control", "target": {"ref": "intro"}})
    return {"id": "intro", "name": "IntroTimeline", "components": [
        comp("TimelinePlayer", {"timeline": INTRO_TIMELINE, "playOnAwake": False, "wrapMode": "Hold",
                                "bindings": bindings}),
        comp("SignalReceiver", {"reactions": reactions})]}


def intro_timeline(with_control):
    tracks = [
        # The cover is on until the title card fades up and again for the cut to the next scene.
        {"type": "ActivationTrack", "name": "Cover", "clips": [
            {"start": 0, "duration": INTRO_COVER_END}, {"start": INTRO_TITLE[1] + 0.4, "duration": INTRO_DURATION - INTRO_TITLE[1] - 0.4}]},
        {"type": "ActivationTrack", "name": "Title", "clips": [
            {"start": INTRO_TITLE[0], "duration": INTRO_TITLE[1] - INTRO_TITLE[0]}]},
        {"type": "AudioTrack", "name": "Music", "clips": [
            {"start": 0, "duration": INTRO_DURATION - 0.5, "easeIn": 0.5, "easeOut": 1.0, "params": {"volume": 0.8}}]},
    ]
    if with_control:
        tracks.append({"type": "SignalTrack", "name": "Control", "signals": [
            {"time": 0, "name": "TakeControl"},
            {"time": INTRO_DURATION - 0.1, "name": "GiveControlBack"},
            {"time": INTRO_DURATION, "name": "NextScene"}]})
    return {"duration": INTRO_DURATION, "tracks": tracks}


def level_manager(cut, intro):
    comps = [comp("LevelManager", {"useIntroTimeline": intro, **({"introTimeline": {"ref": "intro", "type": "TimelinePlayer"}} if intro else {})}),
             comp("TimelineManager"), comp("DialogTimelineManager"), mixers.audio_manager(),
             comp("TextManager", {"texts": texts.scene_tables()})]
    comps += [comp("UserInputManager"), comp("TouchTapDetector")]
    o = {"id": "lm", "name": "LevelManager", "tag": "MainGameObject", "components": comps}
    if intro: o["children"] = [intro_player()]
    return o


# The default views: zoomed in, the start room as a whole; zoomed out, a little more around it.
# Each follows its own object, so the view stays put (a camera that names no target follows the
# heroine).
ZOOM_IN_VIEW = ([0, 0, 0], 5.0)
ZOOM_OUT_VIEW = ([0, -0.4, 0], 6.2)


def main_camera(bg):
    controller = [comp("CameraController", {
        "defaultZoomInCamera": {"ref": "vcam.in", "type": "VirtualCamera"},
        "defaultZoomOutCamera": {"ref": "vcam.out", "type": "VirtualCamera"}})]
    return {"id": "camera", "name": "MainCamera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [comp("Camera", {"orthographicSize": 5, "backgroundColor": bg})] + controller}


def default_cameras():
    def view(id, name, place):
        pos, size = place
        return {"id": id, "name": name, "position": pos, "components": [comp("VirtualCamera", {
            "orthographicSize": size, "follow": {"ref": id}})]}
    return {"name": "DefaultCameras", "children": [view("vcam.in", "ZoomInCamera", ZOOM_IN_VIEW),
                                                   view("vcam.out", "ZoomOutCamera", ZOOM_OUT_VIEW)]}


HEROINE_PREFAB = "prefabs/MainCharacter.json"
# Where she starts in the sample level: above the start layer's bottom floor, between the ladder
# and the flight, so that she falls onto the bottom floor first.
HEROINE_START = {"0_b_Prologue": [-3.0, -1.0]}


def heroine(scene, start_layer):
    at = HEROINE_START.get(scene)
    if at is None or _tilemap(scene, start_layer) is None:
        return []
    return [{"prefab": HEROINE_PREFAB, "name": "MainCharacter", "position": [at[0], at[1], round(start_layer * 1.03, 4)]}]


def inventory():
    return {"name": "Inventory", "tag": "Inventory", "components": [comp("InventoryHandler")]}


def music(play_on_awake):
    return {"name": "Music", "children": [
        {"id": "musicbed", "name": "MusicBed", "components": [comp("AudioSource", {
            "clip": sounds.MUSIC_BED, "loop": play_on_awake, "volume": 0.6, "playOnAwake": play_on_awake,
            "outputGroup": mixers.group("Music")})]}]}


# ---------------------------------------------------------------------------------------------
# Game layers

def room_art(tint, wide, labels):
    """A room seen from the side, standing on the floor plans' bottom floor (y -4.6): back wall,
    floor, a window, a door and a lamp, in the tint."""
    wall = mix(tint, [0.0, 0.0, 0.0], 0.15)
    return [
        sprite("BackWall", [0, -0.8], [wide, 7.6], wall, key=0),
        sprite("Floor", [0, -4.75], [wide + 1, 0.3], mix(tint, [0.35, 0.3, 0.25], 0.6), key=2),
        sprite("Window", [-3.2, 0.4], [1.8, 2.2], mix(tint, [0.55, 0.65, 0.8], 0.55), key=1,
               children=[sprite("Cross", [0, 0], [0.12, 2.2], wall, key=0)]),
        sprite("Door", [3.6, -3.25], [1.3, 2.7], mix(tint, [0.3, 0.2, 0.12], 0.7), key=1),
        sprite("Lamp", [0.4, 2.4], [0.5, 0.25], [0.95, 0.85, 0.55], key=1),
    ] + labels


def game_layer(scene, n, tint, bg, active, labels=(), ambience=False):
    tilemap = _tilemap(scene, n) or {"name": "Tilemap"}
    visuals = {"name": "Visuals", "children": list(labels)}
    if ambience:
        visuals["children"].append({"name": "RoomAmbience", "components": [comp("AudioSource", {
            "clip": sounds.AMBIENCE, "loop": True, "volume": 0.5, "outputGroup": mixers.group("Ambience")})]})
    o = {"id": "layer%d" % n, "name": "Layer%d" % n, "position": [0, 0, round(n * 1.03, 4)],
         "components": [comp("GameLayer", {"layerNum": n, "backgroundColor": bg, "usesFarCamera": False})],
         "children": [tilemap,
                      {"name": "Rooms", "components": [comp("SceneItemManager")]},
                      {"name": "Planes", "children": room_art(tint, 16 - 2 * n, [])},
                      visuals,
                      {"name": "NPCs"}]}
    if not active: o["active"] = False
    return o


def game_layers(layers):
    controller = [comp("GameLayerController", {"layers": [{"ref": l["id"], "type": "GameLayer"} for l in layers]})]
    return {"name": "GameLayers", "components": controller, "children": layers}


# Per level: the layer tints and backgrounds, near to far.
TINTS = [[0.24, 0.27, 0.34], [0.3, 0.24, 0.2], [0.2, 0.28, 0.23]]
BACKGROUNDS = [[0.08, 0.1, 0.16], [0.14, 0.1, 0.08], [0.07, 0.12, 0.1]]


def layer_set(scene, i, count, start, labels):
    out = []
    for n in range(count):
        tint = mix(TINTS[i], [0.05, 0.05, 0.08], 0.25 * n)
        bg = mix(BACKGROUNDS[i], [0.0, 0.0, 0.02], 0.3 * n)
        out.append(game_layer(scene, n, tint, bg, n == start, labels if n == start else (), ambience=n == start))
    return out


def level_scene(n, i, analytics, cut):
    """The scene document of level scene n of level i."""
    intro = n == "0_a_TamarinPresents"
    if intro:
        start = 0
        labels = [world_label("Presents", "Tamarin presents", [0, 0.4], 0.9, key=96, active=False, id="introtitle")]
        layers = layer_set(n, i, 2, start, labels)
    elif n == "0_b_Prologue":
        # The sample level starts on the layer whose floor plan has it all: a flight up to an upper
        # floor, a ladder and a gap in the upper floor to fall through.
        start = 0
        labels = [world_label("SceneName", "Prologue", [0, 3.4], 0.5, color=(0.85, 0.85, 0.8))]
        layers = layer_set(n, i, 3, start, labels)
    else:
        start = 0
        labels = [world_label("SceneName", n + (" (cutscene)" if cut else ""), [0, 3.4], 0.5),
                  world_label("LevelName", "Level %d: %s" % (i, analytics), [0, 2.7], 0.3, color=(0.6, 0.62, 0.66))]
        layers = layer_set(n, i, 2, start, labels)
    bg = layers[start]["components"][0]["fields"]["backgroundColor"]
    return {"objects": [
        event_system(),
        game_ui(),
        level_manager(cut, intro),
        main_camera(bg),
        default_cameras(),
        inventory(),
        game_layers(layers),
        music(not intro),
    ] + heroine(n, start)}


def write_assets(root):
    """The files the level scenes use besides their own: the intro timeline, the sounds and the
    mixer."""
    sounds.write(root)
    mixers.write(root)
    os.makedirs(os.path.join(root, "timelines"), exist_ok=True)
    with_control = bool(intro_player()["components"][1]["fields"]["reactions"])
    with open(os.path.join(root, INTRO_TIMELINE), "w") as f:
        json.dump(intro_timeline(with_control), f, indent=2)
        f.write("\n")
