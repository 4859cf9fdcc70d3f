"""The scripts of the scenes that are not played levels, placed on the sample game's scenes, and
the scenes of their own:

    0_a_TamarinPresents  the title splash (IntroSplash): a tap fades the picture out and goes on
    2_b_Rooftop          a cutscene (CutSceneScript): a tap brings the skip button, which ends it;
                         it ends by itself after CUTSCENE_AUTO_END seconds
    1_b_Warehouse        brings the run tutorial in when she has run fewer than 3 times in the
                         level (TutorialGoToController, number 0: right after the warehouse)
    Tutorial_Run         the tutorial scene (TutorialSceneController): a picture, two texts, the
                         skip button; it goes on by itself after 10 s
    GameEnd              the game's placeholder end (GamePlaceholderEnd), which the test build's
                         settings append to the last level (AddEndScene): any key covers the
                         screen and the sound over 3 s and opens the main menu (the full game's
                         builds append the credits instead, which go to the main menu once played)
    BetaEnd              the beta build's end (BetaEndScene): a button opens the feedback form's
                         page (the build's end-scene adder gives the link); Escape leaves

The demo build's level, "PowerStation", in three scenes (DEMO_SCENES), and its closing scene:

    6_a_Powerstation_intro  the demo's intro (DemoIntroSceneScript): taps work after 6 s and end it
    6_b_PowerStation        the played scene (DemoGameScript: the demo menu opened over it takes its
                            camera); the door at the hall's far end (DEMO_EXIT_COLUMN) ends it
                            and the demo goes on to its end scene
    DemoEndScene            the desktop demo's end (DemoEndSceneScript), appended by the demo build:
                            a key held after its text has shown brings the reset button; Escape
                            leaves to the demo menu, and leaving that menu loads the closing scene
    DemoMobileEndScene      the phone demo's end (DemoMobileEnd), appended by the phone demo build
    6_c_Powerstation_end    the closing card (GamePlaceholderEnd): any key opens the demo menu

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
BETA_END_SCENE = "BetaEnd"
DEMO_INTRO = "6_a_Powerstation_intro"
DEMO_PLAYED = "6_b_PowerStation"
DEMO_END_SCENE = "DemoEndScene"
DEMO_MOBILE_END_SCENE = "DemoMobileEndScene"
DEMO_CLOSING = "6_c_Powerstation_end"
DEMO_LEVEL = ("Demo", "PowerStation", [(DEMO_INTRO, True), (DEMO_PLAYED, False)])
# The feedback form's page the beta end links to, and the demo menu's store page.
FEEDBACK_LINK = "https://example.com/hush/feedback"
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


def end_script(doc, script, text, fade_out=1.0, faded_text=False, fields=None):
    """An end-scene script on the scene's level object with its end text in the middle of the screen
    (lifted above a button when faded_text: the text that fades before the button shows)."""
    level_object(doc)["components"].append(comp(script, dict({"fadeInTime": 1.0, "fadeOutTime": fade_out,
                                                              "endDemoText": {"ref": "end.text", "type": "Text"}}, **(fields or {}))))
    label = faded_label if faded_text else ui_label
    add_to_safe_area(doc, label("EndText", "end.text", text, (0, 80) if faded_text else (0, 0), (900, 160), 40))
    return doc


def end_scene(doc):
    return end_script(doc, "GamePlaceholderEnd", "The story goes on soon.\nPress any key.", fade_out=3.0)


def end_button(name, id, caption, binding, pos):
    """A captioned button in the middle of the screen whose picture and caption fade (each has its
    fade tool), as the end scenes reveal their buttons."""
    text = {"name": "Text", "components": [level.rect(*level.STRETCH), comp("Text", {
        "text": caption, "fontSize": 30, "alignment": "MiddleCenter", "wrap": False, "color": [1, 0.95, 0.85, 1]}),
        comp("TextFadeTarget"), comp("FadeTool")]}
    o = level.faded(name, level.rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], pos=pos, size=(320, 72)), comp("Image", {
        "sprite": images.PANEL, "type": "Sliced", "sliceBorder": [images.PANEL_BORDER] * 4, "pixelsPerUnitMultiplier": 1,
        "color": [0.5, 0.47, 0.44, 1], "raycastTarget": True}), id=id, extra=[comp("Button", {
            "interactable": True, "normalColor": [1, 1, 1, 1], "highlightedColor": [1, 0.95, 0.82, 1],
            "pressedColor": [0.75, 0.72, 0.66, 1], "disabledColor": [0.6, 0.6, 0.6, 0.4], "onClick": [binding],
            "clickSound": {"ref": level.UI_SOUNDS, "type": "AudioSource"}})])
    o["children"] = [text]
    return o


def faded_label(name, id, text, pos, size, font):
    o = ui_label(name, id, text, pos, size, font)
    o["components"] += [comp("TextFadeTarget"), comp("FadeTool")]
    return o


def beta_end(doc):
    end_script(doc, "BetaEndScene", "Thank you for testing.\nTell us how it went.", faded_text=True)
    add_to_safe_area(doc, end_button("FormButton", "end.form", "Feedback form", {"target": {"ref": "lm", "type": "BetaEndScene"},
                                                                                 "method": "GoToForm"}, (0, -80)))
    return doc


def demo_intro(doc):
    """The demo's intro: its title fades out as it ends."""
    lm = level_object(doc)
    lm["components"].append(comp("DemoIntroSceneScript", {"fadeOutTime": 1.0, "clickWorksTime": 6,
                                                          "fadeOutOnExit": [{"ref": "intro.title", "type": "FadeTool"}]}))
    add_to_safe_area(doc, faded_label("Title", "intro.title", "The power station", (0, -200), (900, 80), 44))
    return doc


def demo_played(doc):
    level_object(doc)["components"].append(comp("DemoGameScript"))
    return doc


def demo_end(doc, mobile):
    """The demo's end: its text, and the reset button that a key held after it brings."""
    script = "DemoMobileEnd" if mobile else "DemoEndSceneScript"
    end_script(doc, script, "This is where the demo ends.\nHold any key.", faded_text=True,
               fields={"resetButton": {"ref": "end.reset", "type": "Button"}})
    add_to_safe_area(doc, end_button("ResetButton", "end.reset", "Play again", {"target": {"ref": "lm", "type": script},
                                                                               "method": "RestartDemo"}, (0, -80)))
    return doc


def demo_closing(doc):
    return end_script(doc, "GamePlaceholderEnd", "Thank you for playing the demo.\nPress any key.")


# The demo's played scene: the power station's hall, one long floor she starts on.
DEMO_FLOOR = ["." * 14] * 7 + ["<############>"]
DEMO_START = [-4.2, -1.0]
DEMO_EXIT_COLUMN = 12


def demo_items(rooms_id):
    """The door at the hall's far end: going out through it fades to black and ends the scene."""
    import items
    out = items.general("GoOut", "", "OpenDoor", {"viewDirection": "Right", "goToNextAfterTouch": False,
                                                  "playable": {"ref": "exit.timeline", "type": "TimelinePlayer"}},
                        children=[items.exit_player()])
    door = items.item("item.demoexit", "HallDoor", DEMO_EXIT_COLUMN, (1, 1), [
        items.sprite("Leaf", [0, -2.35], [1.0, 2.5], [0.3, 0.33, 0.36]),
        items.sprite("Sign", [0, -0.9], [0.7, 0.22], [0.35, 0.75, 0.4], z=-0.03)], [out], rooms_id)
    return [door]


def demo_scenes(level_index):
    """The demo's scenes by name; its level is level_index in the game manager's list."""
    import floorplans
    floorplans.PLANS.setdefault((DEMO_PLAYED, 0), DEMO_FLOOR)
    level.HEROINE_START.setdefault(DEMO_PLAYED, DEMO_START)
    level.ITEMS.setdefault(DEMO_PLAYED, demo_items)
    tag, analytics, scenes = DEMO_LEVEL
    out = {}
    for n, cut in scenes + [(DEMO_END_SCENE, True), (DEMO_MOBILE_END_SCENE, True), (DEMO_CLOSING, True)]:
        out[n] = level.level_scene(n, level_index, analytics, cut)
    out[DEMO_INTRO] = demo_intro(out[DEMO_INTRO])
    out[DEMO_PLAYED] = demo_played(out[DEMO_PLAYED])
    out[DEMO_END_SCENE] = demo_end(out[DEMO_END_SCENE], False)
    out[DEMO_MOBILE_END_SCENE] = demo_end(out[DEMO_MOBILE_END_SCENE], True)
    out[DEMO_CLOSING] = demo_closing(out[DEMO_CLOSING])
    return out


def demo_reset():
    """The demo's idle reset on the game manager: in the demo's played scene, its end, its menu and
    the settings overlay. The game manager is every build's; the reset arms in the demo builds only."""
    return comp("DemoResetScript", {"maxIdleTimeInMinutes": 0.2,
                                    "resetSceneNames": [DEMO_PLAYED, DEMO_END_SCENE, "PC_DemoMenu", "PC_SettingsOverLay"]})


def cheat_button(name, caption, binding, y, id_prefix="cheat."):
    """A button of a cheat panel, y below its top: a caption on a panel picture."""
    return panel_button(id_prefix + name, name, caption,
                        level.rect([0.5, 1], [0.5, 1], [0.5, 1], pos=(0, y), size=(220, 44)), binding)


def panel_button(object_id, name, caption, rect, binding):
    """A developer screen's button: its caption on a panel picture, placed by rect."""
    text = {"name": "Text", "components": [level.rect(*level.STRETCH), comp("Text", {
        "text": caption, "fontSize": 22, "alignment": "MiddleCenter", "wrap": False, "color": [1, 0.95, 0.85, 1]})]}
    return {"id": object_id, "name": name, "components": [
        rect,
        comp("Image", {"sprite": images.PANEL, "type": "Sliced", "sliceBorder": [images.PANEL_BORDER] * 4,
                       "pixelsPerUnitMultiplier": 1, "color": [0.5, 0.47, 0.44, 1], "raycastTarget": True}),
        comp("Button", {"interactable": True, "normalColor": [1, 1, 1, 1], "highlightedColor": [1, 0.95, 0.82, 1],
                        "pressedColor": [0.75, 0.72, 0.66, 1], "disabledColor": [0.6, 0.6, 0.6, 0.4],
                        "onClick": [binding], "clickSound": {"ref": level.UI_SOUNDS, "type": "AudioSource"}})],
        "children": [text]}


CHEAT_FUNCTIONS = {"ref": "cheatfunctions", "type": "CheatFunctions"}


def cheat_buttons():
    """The cheat panel's buttons below its teleport toggle."""
    cf = CHEAT_FUNCTIONS
    return [cheat_button("ResetSceneButton", "Reset Scene", {"target": cf, "method": "ResetScene"}, -84),
            cheat_button("NextSceneButton", "Next Scene", {"target": cf, "method": "NextScene"}, -136),
            cheat_button("ToggleUIButton", "Remove UI", {"target": cf, "method": "ToggleUI",
                                                         "arg": {"ref": "cheat.ToggleUIButton", "type": "Button"}}, -188)]


def version_text():
    """A cheat panel's build version line, above its foot."""
    return {"name": "VersionText", "components": [
        level.rect([0.5, 0], [0.5, 0], [0.5, 0], pos=(0, 30), size=(220, 20)),
        comp("Text", {"text": "", "fontSize": 14, "alignment": "MiddleCenter", "wrap": False, "color": [0.7, 0.68, 0.62, 1]})]}


# The release panel's size: the selection of cheats that builds with a cheat selection offer.
RELEASE_PANEL_SIZE = (260, 200)


def complete_cheat_menu(doc):
    """The level's cheat menu with both its panels: the work panel (the one its build opens unless
    the build offers a selection of cheats) and the release panel with that selection (next scene,
    reset scene, the feedback form); each shows the build's version. The menu clicks as it opens
    and closes."""
    menu = find(doc["objects"], "CheatMenu")
    if menu is None:
        return doc
    work = find(menu.get("children", []), "Panel")
    work["id"] = "cheat.work"
    work["children"].append(version_text())
    cf = CHEAT_FUNCTIONS
    release = copy.deepcopy({k: v for k, v in work.items() if k != "children"})
    release.update({"id": "cheat.release", "name": "ReleasePanel", "children": [
        cheat_button("NextSceneButton", "Next Scene", {"target": cf, "method": "NextScene"}, -20, "cheat.release."),
        cheat_button("ResetSceneButton", "Reset Scene", {"target": cf, "method": "ResetScene"}, -72, "cheat.release."),
        cheat_button("FeedbackButton", "Feedback", {"target": cf, "method": "ShowFeedBackForm"}, -124, "cheat.release."),
        version_text()]})
    release["components"][0]["fields"]["sizeDelta"] = list(RELEASE_PANEL_SIZE)
    menu["children"].append(release)
    fields = next(c for c in menu["components"] if c["type"] == "CheatMenu").setdefault("fields", {})
    fields.update({"menuPanelWork": {"ref": "cheat.work"}, "menuPanelRelease": {"ref": "cheat.release"},
                   "buttonClickedSound": {"ref": level.UI_SOUNDS, "type": "AudioSource"}})
    return doc


def debug_text():
    """The debug overlay's short text at the panel's foot: the heroine's room."""
    return {"name": "DebugText", "components": [
        level.rect([0.5, 0], [0.5, 0], [0.5, 0], pos=(0, 6), size=(220, 22)),
        comp("Text", {"text": "", "fontSize": 16, "alignment": "MiddleCenter", "wrap": False, "color": [0.8, 0.78, 0.72, 1]})]}
