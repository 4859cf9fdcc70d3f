"""The scripts of the scenes that are not played levels, placed on the sample game's scenes, and
the scenes of their own:

    0_a_TamarinPresents  the title splash (IntroSplash): a tap fades the picture out and goes on
    2_b_Rooftop          a cutscene (CutSceneScript): a tap brings the skip button, which ends it;
                         it ends by itself after CUTSCENE_AUTO_END seconds
    1_b_Warehouse        brings the run tutorial in when she has run fewer than 3 times in the
                         level (TutorialGoToController, number 0: right after the warehouse)
    Tutorial_Run         the tutorial scene (TutorialSceneController): a picture, two texts, the
                         skip button; it goes on by itself after 10 s
    GameEnd              the game's placeholder end (GamePlaceholderEnd), which the full game's
                         build settings append to the last level (AddEndScene): any key covers the
                         screen and the sound over 3 s and opens the main menu

Every level scene's menu button carries a fade tool and its cheat panel (in builds with a cheat
menu) the cheat functions (teleport, reset scene, next scene, interface off for video) and the
debug overlay's text, which names her room.
"""
import copy

import images
import level
from common import comp

TUTORIAL_SCENE = "Tutorial_Run"
END_SCENE = "GameEnd"
CUTSCENE_AUTO_END = 20
SKIP_BUTTON = "skipbutton"


def skip_button(target_ref, target_type, method):
    """The skip button at the top right, where the menu button sits (which it fades out); hidden."""
    b = level.UI_PRESET_SIZES["desktop"]["buttonSize"]
    m = level.UI_PRESET_SIZES["desktop"]["margins"]
    o = level.icon_button("SkipButton", SKIP_BUTTON, level.rect(*level.TOP_RIGHT, pos=(-m, -m), size=(b, b)),
                          images.ICON_DOUBLE_ARROW, {"target": {"ref": target_ref, "type": target_type}, "method": method},
                          active=False)
    o["components"].append(comp("SkipButton"))
    return o


def find(objs, name):
    for o in objs:
        if o.get("name") == name:
            return o
        found = find(o.get("children", []), name)
        if found:
            return found
    return None


def add_to_safe_area(doc, obj):
    find(doc["objects"], "SafeArea")["children"].append(obj)


def level_object(doc):
    return find(doc["objects"], "LevelManager")


def intro_splash(doc):
    level_object(doc)["components"].append(comp("IntroSplash", {"fadeOutAfterClick": 1.0, "skipToNextAllowed": True}))
    return doc


def cutscene(doc):
    lm = level_object(doc)
    lm["components"].append(comp("CutSceneScript", {
        "skipButton": {"ref": SKIP_BUTTON, "type": "SkipButton"}, "fadeOutTime": 1.0,
        "autoGoToNextScene": True, "autoGoToNextAfterSec": CUTSCENE_AUTO_END}))
    add_to_safe_area(doc, skip_button("lm", "CutSceneScript", "EndScene"))
    return doc


def tutorial_go_to(doc):
    level_object(doc)["components"].append(comp("TutorialGoToController", {
        "sceneName": TUTORIAL_SCENE, "number": 0, "type": "Run", "minRuns": 3}))
    return doc


def ui_label(name, id, text, pos, size, font):
    return {"id": id, "name": name, "components": [
        level.rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], pos=pos, size=size),
        comp("Text", {"text": text, "fontSize": font, "alignment": "MiddleCenter", "wrap": True,
                      "color": [0.95, 0.93, 0.88, 1]})]}


def tutorial_scene(doc):
    """The run tutorial: a framed picture of her running in the world, two texts below it."""
    lm = level_object(doc)
    lm["components"].append(comp("TutorialSceneController", {
        "text1": {"ref": "tut.text1", "type": "Text"}, "text2": {"ref": "tut.text2", "type": "Text"},
        "text1Tag": "TutorialRunText1", "text2Tag": "TutorialRunText2",
        "skipButton": {"ref": SKIP_BUTTON, "type": "SkipButton"}, "fadeInTime": 1.0, "fadeOutTime": 1.0,
        "goToNextSceneTime": 10, "content": {"ref": "tut.content"}, "contentBackground": {"ref": "tut.frame"}}))
    add_to_safe_area(doc, skip_button("lm", "TutorialSceneController", "SkipScene"))
    # Each text stands below the picture's frame in its own parent; the second parent sits lower.
    add_to_safe_area(doc, {"name": "TutorialText1", "components": [level.rect(*level.STRETCH)], "children": [
        ui_label("Text1", "tut.text1", "", (0, 0), (1000, 56), 36)]})
    add_to_safe_area(doc, {"name": "TutorialText2", "components": [level.rect(*level.STRETCH, pos=(0, -64))], "children": [
        ui_label("Text2", "tut.text2", "", (0, 0), (1000, 56), 36)]})
    doc["objects"].append({"id": "tut.content", "name": "TutorialContent", "position": [0, 1.2, 0], "children": [
        {"id": "tut.frame", "name": "Frame", "components": [comp("SpriteRenderer", {
            "color": [0.12, 0.12, 0.16, 1], "size": [5.2, 3.0], "sortingOrder": 10})]},
        {"name": "Runner", "position": [-1.2, -0.2, 0], "components": [comp("SpriteRenderer", {
            "color": [0.85, 0.55, 0.35, 1], "size": [0.5, 1.2], "sortingOrder": 11})]},
        {"name": "Trail", "position": [0.4, -0.6, 0], "components": [comp("SpriteRenderer", {
            "color": [0.6, 0.6, 0.65, 1], "size": [2.4, 0.08], "sortingOrder": 11})]}]})
    return doc


def end_scene(doc):
    lm = level_object(doc)
    lm["components"].append(comp("GamePlaceholderEnd", {"fadeInTime": 1.0, "fadeOutTime": 3.0,
                                                        "endDemoText": {"ref": "end.text", "type": "Text"}}))
    add_to_safe_area(doc, ui_label("EndText", "end.text", "The story goes on soon.\nPress any key.", (0, 0), (900, 160), 40))
    return doc


def cheat_buttons():
    """The cheat panel's buttons below its teleport toggle: each a caption on a panel picture."""
    def button(name, caption, binding, y):
        text = {"name": "Text", "components": [level.rect(*level.STRETCH), comp("Text", {
            "text": caption, "fontSize": 22, "alignment": "MiddleCenter", "wrap": False, "color": [1, 0.95, 0.85, 1]})]}
        return {"id": "cheat." + name, "name": name, "components": [
            level.rect([0.5, 1], [0.5, 1], [0.5, 1], pos=(0, y), size=(220, 44)),
            comp("Image", {"sprite": images.PANEL, "type": "Sliced", "sliceBorder": [images.PANEL_BORDER] * 4,
                           "pixelsPerUnitMultiplier": 1, "color": [0.5, 0.47, 0.44, 1], "raycastTarget": True}),
            comp("Button", {"interactable": True, "normalColor": [1, 1, 1, 1], "highlightedColor": [1, 0.95, 0.82, 1],
                            "pressedColor": [0.75, 0.72, 0.66, 1], "disabledColor": [0.6, 0.6, 0.6, 0.4],
                            "onClick": [binding], "clickSound": {"ref": level.UI_SOUNDS, "type": "AudioSource"}})],
            "children": [text]}
    cf = {"ref": "cheatfunctions", "type": "CheatFunctions"}
    return [button("ResetSceneButton", "Reset Scene", {"target": cf, "method": "ResetScene"}, -84),
            button("NextSceneButton", "Next Scene", {"target": cf, "method": "NextScene"}, -136),
            button("ToggleUIButton", "Remove UI", {"target": cf, "method": "ToggleUI",
                                                   "arg": {"ref": "cheat.ToggleUIButton", "type": "Button"}}, -188)]


def debug_text():
    """The debug overlay's short text at the panel's foot: the heroine's room."""
    return {"name": "DebugText", "components": [
        level.rect([0.5, 0], [0.5, 0], [0.5, 0], pos=(0, 6), size=(220, 22)),
        comp("Text", {"text": "", "fontSize": 16, "alignment": "MiddleCenter", "wrap": False, "color": [0.8, 0.78, 0.72, 1]})]}
