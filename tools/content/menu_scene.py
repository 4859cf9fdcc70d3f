"""The "Menu" scene: the level select. One root object "LevelSelect" carries the level select
manager with its text manager and shared settings; below it the layout presets, the interface
canvas with the level layer (a snap scroll of one drawn button per level with its lock, the
focus ring, the pointer over the current level and the level's texts) and the play layer (one
play button, or the continue and restart pair in a small snap scroll), and the cover that the
menu fades in and out under. The top button row is the menus' prefab "TopButtonMenu", placed in
both layers when that prefab is written, together with the build version text in the corner; the
feedback button and form (periphery.feedback) sit in the bottom-right corner.

    scene(levels)                 the scene document
    write_pictures(root)          the level select's pictures under <root>/images/menu/
    SIMPLE_LINES                  the play layer's texts for the simple text table
"""
import os

import images
import periphery
from images import Picture, circle, rounded_box, polygon, ring, union, subtract, capsule, intersect
from common import comp, ref

TOP_BUTTONS_PREFAB = "prefabs/TopButtonMenu.json"

# Pictures.
LEVEL_PICTURES = ["images/menu/Level0.png", "images/menu/Level1.png", "images/menu/Level2.png"]
LOCK = "images/menu/Lock.png"
RING = "images/menu/FocusRing.png"
POINTER = "images/menu/Pointer.png"
PLAY = "images/menu/Play.png"
CONTINUE = "images/menu/Continue.png"
RESTART = "images/menu/Restart.png"

SIMPLE_LINES = [
    "",
    "TutorialRunText1;tutorial scene;Double-click to run.",
    "TutorialRunText1Mobile;tutorial scene;Double-tap to run.",
    "TutorialRunText2;tutorial scene;Running is loud: guards hear it.",
    "TutorialRunText2Mobile;tutorial scene;Running is loud: guards hear it.",
    "GameEndText;end scene;The story goes on soon.<br>Press any key.",
    "",
    "PlayHeadline;level select play button;Play",
    "PlayDescription;;Start the level from its beginning.",
    "ContinueHeadline;level select continue button;Continue",
    "ContinueDescription;;Go on where you left the level.",
    "ReplayHeadline;level select restart button;Restart",
    "ReplayDescription;;Play the level again from its beginning.",
    "ReplayWarnDescription;;Play this level from its beginning. The progress of the level you are playing now is lost.",
]

# The menu lies over a running level's interface and cover (sorting order 100); the overlays
# opened from it lie above its own cover.
MENU_ORDER = 200

# Interface layout, canvas units at the 1280 x 720 reference.
BUTTON = 180
GAP = 40
PLAY_BUTTON = 260


def rect(anchor_min, anchor_max, pivot, pos=(0, 0), size=(0, 0)):
    return comp("RectTransform", {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
                                  "anchoredPosition": list(pos), "sizeDelta": list(size)})


STRETCH = ([0, 0], [1, 1], [0.5, 0.5])
TOP_LEFT = ([0, 1], [0, 1], [0, 1])
CENTRE = ([0.5, 0.5], [0.5, 0.5], [0.5, 0.5])


def text(name, id, size, width, color=(1, 1, 1, 1), top=0):
    return {"id": id, "name": name, "components": [
        rect(*TOP_LEFT, pos=(0, -top), size=(width, size * 1.3)),
        comp("Text", {"text": "", "fontSize": size, "alignment": "UpperLeft", "wrap": True, "color": list(color)})]}


def button_fields(target, method, arg=None):
    binding = {"target": target, "method": method}
    if arg is not None: binding["arg"] = arg
    return comp("Button", {"interactable": True, "normalColor": [1, 1, 1, 1], "highlightedColor": [1, 0.96, 0.86, 1],
                           "pressedColor": [0.8, 0.78, 0.72, 1], "disabledColor": [1, 1, 1, 1], "onClick": [binding]})


# ---------------------------------------------------------------------------------------------
# The presets and shared settings

def presets():
    desktop = {"settingsName": "desktop", "type": 0, "allScreenSizes": True, "allAspectRatios": True,
               "pointerSize": 28, "pointerToButtonY": 34, "buttonSize": BUTTON, "buttonToButtonX": GAP,
               "fontSizeTop": 22, "fontSizeCenter": 44, "fontSizeBottom": 22, "buttonsToTopText": 56,
               "topTextToCenterText": 6, "centerTextToBottomText": 10,
               "margins": {"top": 170, "left": 300, "right": 120, "bottom": 40}}
    top = {"settingsName": "desktop", "type": 0, "allScreenSizes": True, "allAspectRatios": True,
           "buttonSize": [72, 72], "buttonSpacing": 20, "buttonMarginTop": 36, "buttonMarginRight": 40}
    return [
        {"id": "ls.presets", "name": "LevelSelectPresets", "children": [
            {"name": "Desktop", "components": [comp("SettingsLevelSelectSpecific", desktop)]}]},
        {"id": "ls.topPresets", "name": "TopButtonPresets", "children": [
            {"name": "Desktop", "components": [comp("SettingsTopButtons", top)]}]},
    ]


SHARED = {"layerChangeDuration": 0.2, "buttonNormalScale": 1, "buttonFocusScale": 1.3, "buttonFocusMaxScale": 1.6,
          "playButtonOverlayScale": 0.6, "playButtonOverlayColor": [1, 1, 1, 0.9], "fontColor": [1, 1, 1, 1],
          "fontTopLockedColor": [0.55, 0.55, 0.6, 1], "fontCenterLockedColor": [0.62, 0.62, 0.68, 1],
          "fontBottomLockedColor": [0.55, 0.55, 0.6, 1], "buttonLockedColor": [0.42, 0.42, 0.48, 1],
          "freeToSnapVelocity": 300, "freeScrollDeacceleration": 0.135, "snapTime": 0.2, "snapBackDistance": 0.196}


LEVEL_TOP = "ls.levelTop"
PLAY_TOP = "ls.playTop"
VERSION = "ls.version"


def has_top_buttons():
    """Whether the overlays' module that writes the top button prefab is there."""
    return os.path.isfile(os.path.join(os.path.dirname(os.path.abspath(__file__)), "overlays.py"))


def top_buttons(layer):
    """The menus' top button row for the level layer ("level") or the play layer ("play")."""
    if not has_top_buttons():
        return []
    import overlays
    return [overlays.top_button_menu_instance("ls.root", LEVEL_TOP if layer == "level" else PLAY_TOP, layer)]


def level_layer_buttons():
    """The level layer's references to its row's device buttons and its cancel control."""
    if not has_top_buttons():
        return {}
    return {"AudioTopButtonForMobile": ref(LEVEL_TOP + "/top.audio"), "SettingsButtonForPC": ref(LEVEL_TOP + "/top.settings"),
            "CancelButton": ref(LEVEL_TOP + "/top.exit")}


# ---------------------------------------------------------------------------------------------
# The level layer

def level_button(i, level_count):
    lock = {"id": "ls.lock%d" % i, "name": "Lock", "active": False, "components": [
        rect(*CENTRE, size=(72, 72)), comp("Image", {"sprite": LOCK, "color": [1, 1, 1, 1], "raycastTarget": False})]}
    return {"id": "ls.level%d" % i, "name": "Level%d" % i, "components": [
        rect([0, 0.5], [0, 0.5], [0.5, 0.5], pos=(i * (BUTTON + GAP) + BUTTON / 2, 0), size=(BUTTON, BUTTON)),
        comp("Image", {"sprite": LEVEL_PICTURES[i % len(LEVEL_PICTURES)], "color": [1, 1, 1, 1], "raycastTarget": True}),
        button_fields(ref("ls.levelLayer", "LevelSelectLayerLevel"), "LevelButtonClicked", i),
        comp("LevelSelectButtonLevel", {"normalImage": LEVEL_PICTURES[i % len(LEVEL_PICTURES)], "lockImage": ref("ls.lock%d" % i)})],
        "children": [lock]}


def level_layer(level_count):
    scroll = {"name": "LevelScroll", "components": [
        rect(*STRETCH),
        comp("LevelSelectScrollController", {
            "ringOutline": ref("ls.ring"), "headline": ref("ls.headline", "Text"), "description": ref("ls.description", "Text"),
            "chapter": ref("ls.chapter", "Text"), "sharedSettings": ref("ls.root", "SettingsLevelSelectAll"),
            "content": ref("ls.content", "RectTransform"), "viewport": ref("ls.viewport", "RectTransform")})],
        "children": [
            {"id": "ls.viewport", "name": "Viewport", "components": [rect(*TOP_LEFT, pos=(300, -170), size=(BUTTON, BUTTON))],
             "children": [{"id": "ls.content", "name": "Content", "components": [
                 rect(*CENTRE, size=(300 + (BUTTON + GAP) * level_count - GAP, BUTTON))],
                 "children": [level_button(i, level_count) for i in range(level_count)]}]},
            {"id": "ls.ring", "name": "FocusRing", "components": [
                rect(*STRETCH, size=(18, 18)), comp("Image", {"sprite": RING, "color": [1, 1, 1, 1], "raycastTarget": False})]},
        ]}
    pointer = {"id": "ls.pointer", "name": "Pointer", "components": [
        rect(*CENTRE, size=(28, 28)), comp("Image", {"sprite": POINTER, "color": [1, 0.86, 0.55, 1], "raycastTarget": False}),
        comp("LevelSelectPointer")]}
    return {"id": "ls.levelLayer", "name": "LevelLayer", "components": [
        rect(*STRETCH),
        comp("LevelSelectLayerLevel", dict(level_layer_buttons(), **{
            "levelPointer": ref("ls.pointer", "LevelSelectPointer"), "chapter": ref("ls.chapter", "Text"),
            "headline": ref("ls.headline", "Text"), "description": ref("ls.description", "Text")}))],
        "children": [scroll, pointer,
                     text("Chapter", "ls.chapter", 22, 700, (0.85, 0.8, 0.7, 1)),
                     text("Headline", "ls.headline", 44, 700),
                     text("Description", "ls.description", 22, 700, (0.85, 0.85, 0.85, 1))] + top_buttons("level")}


# ---------------------------------------------------------------------------------------------
# The play layer

def play_button(id, name, option, pos, size):
    return {"id": id, "name": name, "components": [
        rect([0, 0.5], [0, 0.5], [0.5, 0.5], pos=pos, size=(size, size)),
        comp("Image", {"sprite": LEVEL_PICTURES[0], "color": [1, 1, 1, 1], "raycastTarget": True}),
        button_fields(ref("ls.playLayer", "LevelSelectLayerPlay"), "ButtonClicked", ref(id, "LevelSelectButtonPlay")),
        comp("LevelSelectButtonPlay", {"playOption": option, "sharedSettings": ref("ls.root", "SettingsLevelSelectAll")})],
        "children": [{"name": "OverLayImage", "components": [
            rect(*CENTRE, size=(size, size)), comp("Image", {"sprite": PLAY, "color": [1, 1, 1, 0.9], "raycastTarget": False})]}]}


OVERLAYS = {"playOverlay": PLAY, "continueOverlay": CONTINUE, "restartOverlay": RESTART}


def play_layer():
    single = {"id": "ls.playSingle", "name": "OneButton", "components": [
        rect(*STRETCH), comp("LevelSelectLayerPlaySingle", dict(OVERLAYS, **{
            "ChapterPlaceHolder": ref("ls.playChapter1"), "headline": ref("ls.playHeadline1", "Text"),
            "description": ref("ls.playDescription1", "Text")}))],
        "children": [
            {"id": "ls.playButtonPanel", "name": "Button", "components": [rect(*STRETCH)], "children": [
                play_button("ls.play1", "PlayButton", "Play", (0, 0), PLAY_BUTTON)]},
            text("Chapter", "ls.playChapter1", 22, 700), text("Headline", "ls.playHeadline1", 44, 700),
            text("Description", "ls.playDescription1", 22, 700, (0.85, 0.85, 0.85, 1))]}
    # The pair sits in a scroll of its own: the continue button first, the restart button second.
    multi = {"id": "ls.playMulti", "name": "TwoButtons", "active": False, "components": [
        rect(*STRETCH),
        comp("LevelSelectScrollController", {
            "ringOutline": ref("ls.playRing"), "headline": ref("ls.playHeadline2", "Text"),
            "description": ref("ls.playDescription2", "Text"), "sharedSettings": ref("ls.root", "SettingsLevelSelectAll"),
            "content": ref("ls.playContent", "RectTransform"), "viewport": ref("ls.playViewport", "RectTransform")}),
        comp("LevelSelectLayerPlayMultiple", dict(OVERLAYS, **{
            "ChapterPlaceHolder": ref("ls.playChapter2"), "Headline": ref("ls.playHeadline2"),
            "Description": ref("ls.playDescription2")}))],
        "children": [
            {"id": "ls.playViewport", "name": "Viewport", "components": [rect(*TOP_LEFT, pos=(300, -170), size=(BUTTON, BUTTON))],
             "children": [{"id": "ls.playContent", "name": "Content", "components": [rect(*CENTRE, size=(300 + 2 * BUTTON + GAP, BUTTON))],
                           "children": [play_button("ls.continue", "ContinueButton", "Continue", (BUTTON / 2, 0), BUTTON),
                                        play_button("ls.restart", "RestartButton", "Restart", (BUTTON * 1.5 + GAP, 0), BUTTON)]}]},
            {"id": "ls.playRing", "name": "FocusRing", "components": [
                rect(*STRETCH, size=(18, 18)), comp("Image", {"sprite": RING, "color": [1, 1, 1, 1], "raycastTarget": False})]},
            text("Chapter", "ls.playChapter2", 22, 700), text("Headline", "ls.playHeadline2", 44, 700),
            text("Description", "ls.playDescription2", 22, 700, (0.85, 0.85, 0.85, 1))]}
    return {"id": "ls.playLayer", "name": "PlayLayer", "active": False, "components": [
        rect(*STRETCH), comp("LevelSelectLayerPlay")],
        "children": [single, multi] + top_buttons("play")}


def version_button():
    if not has_top_buttons():
        return []
    import overlays
    return [overlays.build_version_button(VERSION)]


# ---------------------------------------------------------------------------------------------
# The scene

def scene(levels):
    level_count = len(levels)
    canvas = {"name": "Canvas", "components": [
        comp("Canvas", {"renderMode": "ScreenSpaceOverlay", "sortingOrder": MENU_ORDER}),
        comp("CanvasScaler", {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5})],
        "children": [
            {"name": "Backdrop", "components": [rect(*STRETCH), comp("Image", {"color": [0.06, 0.07, 0.1, 0.94], "raycastTarget": False})]},
            {"name": "Title", "components": [rect([0, 1], [0, 1], [0, 1], pos=(48, -36), size=(400, 60)),
                                             comp("Text", {"text": "hush", "fontSize": 40, "color": [0.85, 0.55, 0.35, 1]})]},
            level_layer(level_count), play_layer()] + version_button() + [periphery.feedback()]}
    cover = {"name": "CoverCanvas", "components": [
        comp("Canvas", {"renderMode": "ScreenSpaceOverlay", "sortingOrder": MENU_ORDER + 10}),
        comp("CanvasScaler", {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5})],
        "children": [{"id": "ls.cover", "name": "Cover", "active": False, "components": [
            rect(*STRETCH), comp("Image", {"color": [0, 0, 0, 1], "raycastTarget": True}), comp("ImageFadeTarget"),
            comp("FadeTool", {"startFadedOut": True})]}]}
    root = {"id": "ls.root", "name": "LevelSelect", "components": [
        comp("LevelSelectManager", dict({"cover": ref("ls.cover", "FadeTool"), "menuCamera": ref("camera"),
                                         "eventSystem": ref("ls.events"), "levelSelectSettingsParent": ref("ls.presets"),
                                         "menuButtonsSettingsParent": ref("ls.topPresets")},
                                        **({"buildVersionButton": ref(VERSION)} if has_top_buttons() else {}))),
        comp("TextManager", {"texts": [{"texts": "resources/Texts/SimpleTexts.txt", "textType": "SimpleTexts"}]}),
        comp("SettingsLevelSelectAll", SHARED)],
        "children": presets() + [canvas, cover]}
    camera = {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
              "components": [comp("Camera", {"orthographicSize": 5, "backgroundColor": [0.06, 0.07, 0.1]}), comp("AudioListener")]}
    return {"objects": [camera, {"id": "ls.events", "name": "EventSystem", "components": [comp("EventSystem")]}, root]}


# ---------------------------------------------------------------------------------------------
# Pictures

def house_picture():
    """The prologue: the house at night under the moon, one lit window."""
    p = Picture(128, 128)
    p.fill(rounded_box(0, 0, 128, 128, 14), (0.1, 0.12, 0.22))
    p.fill(circle(96, 30, 14), (0.95, 0.92, 0.78))
    p.fill(circle(102, 26, 12), (0.1, 0.12, 0.22))
    p.fill(polygon([(20, 70), (64, 34), (108, 70)]), (0.2, 0.17, 0.2))
    p.fill(rounded_box(28, 68, 100, 116, 2), (0.26, 0.22, 0.25))
    p.fill(rounded_box(42, 80, 58, 96, 1), (0.98, 0.78, 0.36))
    p.fill(rounded_box(70, 80, 86, 96, 1), (0.14, 0.13, 0.18))
    p.fill(rounded_box(0, 112, 128, 128, 0), (0.06, 0.08, 0.1))
    return p


def warehouse_picture():
    """The warehouse: a long shed with crates and a hanging lamp."""
    p = Picture(128, 128)
    p.fill(rounded_box(0, 0, 128, 128, 14), (0.16, 0.14, 0.12))
    p.fill(polygon([(8, 56), (64, 22), (120, 56)]), (0.3, 0.25, 0.2))
    p.fill(rounded_box(12, 54, 116, 116, 2), (0.36, 0.3, 0.24))
    for x, y, s in [(22, 86, 26), (50, 92, 20), (84, 80, 30)]:
        p.fill(rounded_box(x, y, x + s, y + s, 2), (0.62, 0.45, 0.25))
        p.fill(ring(rounded_box(x, y, x + s, y + s, 2), 2), (0.4, 0.28, 0.15))
    p.fill(capsule(64, 54, 64, 66, 1), (0.2, 0.2, 0.2))
    p.fill(circle(64, 70, 5), (1.0, 0.85, 0.45))
    return p


def offices_picture():
    """The offices: a tower of windows at dusk."""
    p = Picture(128, 128)
    p.fill(rounded_box(0, 0, 128, 128, 14), (0.3, 0.2, 0.3))
    p.fill(rounded_box(0, 60, 128, 128, 14), (0.14, 0.12, 0.2))
    p.fill(rounded_box(36, 18, 92, 124, 2), (0.2, 0.22, 0.28))
    for row in range(6):
        for col in range(3):
            lit = (row * 3 + col) % 4 == 1
            x, y = 44 + col * 16, 26 + row * 15
            p.fill(rounded_box(x, y, x + 9, y + 9, 1), (0.95, 0.85, 0.5) if lit else (0.32, 0.35, 0.45))
    return p


def lock_picture():
    p = Picture(64, 64)
    p.fill(ring(rounded_box(18, 6, 46, 40, 14), 6), (0.92, 0.9, 0.86))
    p.fill(rounded_box(12, 28, 52, 60, 5), (0.92, 0.9, 0.86))
    p.fill(circle(32, 42, 5), (0.3, 0.3, 0.35))
    p.fill(rounded_box(30, 42, 34, 52, 1), (0.3, 0.3, 0.35))
    return p


def ring_picture():
    p = Picture(128, 128)
    p.fill(ring(rounded_box(2, 2, 126, 126, 18), 5), (1.0, 0.9, 0.65))
    return p


def pointer_picture():
    p = Picture(32, 32)
    p.fill(polygon([(4, 6), (28, 6), (16, 28)]), (1, 1, 1))
    return p


def play_picture():
    p = Picture(96, 96)
    p.fill(circle(48, 48, 40), (0.05, 0.05, 0.08, 0.55))
    p.fill(polygon([(36, 26), (72, 48), (36, 70)]), (1, 1, 1))
    return p


def continue_picture():
    p = Picture(96, 96)
    p.fill(circle(48, 48, 40), (0.05, 0.05, 0.08, 0.55))
    p.fill(polygon([(28, 28), (52, 48), (28, 68)]), (1, 1, 1))
    p.fill(polygon([(50, 28), (74, 48), (50, 68)]), (1, 1, 1))
    return p


def restart_picture():
    p = Picture(96, 96)
    p.fill(circle(48, 48, 40), (0.05, 0.05, 0.08, 0.55))
    arc = subtract(ring(circle(48, 50, 22), 7), polygon([(48, 50), (48, 10), (90, 10), (90, 50)]))
    p.fill(arc, (1, 1, 1))
    p.fill(polygon([(44, 16), (62, 28), (44, 40)]), (1, 1, 1))
    return p


PICTURES = [(LEVEL_PICTURES[0], house_picture), (LEVEL_PICTURES[1], warehouse_picture), (LEVEL_PICTURES[2], offices_picture),
            (LOCK, lock_picture), (RING, ring_picture), (POINTER, pointer_picture),
            (PLAY, play_picture), (CONTINUE, continue_picture), (RESTART, restart_picture)]


def write_pictures(root):
    for path, draw in PICTURES:
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(draw().png())
