"""The menu scenes that open over the level select or a running level, and the menus' top button
row:

    WarningOverlay      a warning's headline, description and OK button (MessageOverlay)
    PC_ExitOverlay      "Leave the game?" with Leave and Stay (ExitGameMenu)
    PC_SettingsOverLay  display mode, resolution, window size and volume (DisplayMenuScript)
    Credits             the credits pages built from resources/Credits.txt (CreditsManager)
    PC_DemoMenu         the demo build's main menu (DemoMenuScript): resume, restart, settings,
                        the store page and exit, each behind the menu's own short cover fade
    prefabs/TopButtonMenu.json  the level select's row at the top right: achievements, settings,
                        sound, exit; and the build version text the level select places

Each overlay draws on its own screen canvas above the level's cover (sorting order 100) and the
level select, and carries its own cover. Their texts are the table resources/Texts/MenuTexts.txt,
read by a text manager in each overlay scene. The row's buttons call the level select; a scene
places the prefab with top_button_menu_instance(level_select_id, instance_id, layer), which binds them.
"""
import os

import cutscenes, images, mixers, sounds
from images import Picture, capsule, circle, intersect, polygon, rounded_box, ring, subtract, union
from common import comp

MENU_TEXTS = "resources/Texts/MenuTexts.txt"
TOP_BUTTON_MENU_PREFAB = "prefabs/TopButtonMenu.json"

ICON_SETTINGS = "images/ui/Settings.png"
ICON_EXIT = "images/ui/Exit.png"
ICON_SOUND_ON = "images/ui/SoundOn.png"
ICON_SOUND_OFF = "images/ui/SoundOff.png"
ICON_LEFT = "images/ui/ArrowLeft.png"
ICON_RIGHT = "images/ui/ArrowRight.png"
ICON_BACK = "images/ui/Back.png"
ICON_ACHIEVEMENTS = "images/ui/Achievements.png"

OVERLAY_SORTING = 300  # above the level's cover and the level select
# The main menu's canvas: it opens over a running level whose cover (sorting order 100) stays
# black below it, so it must sort above that cover to be seen.
MAIN_MENU_SORTING = 200
CLICK_ID = "menu.click"

TEXT_LINES = [
    ("AlertMemoryHeadline", "disk full", "The game could not be saved"),
    ("AlertMemoryDescription", "disk full", "There is no room left on the disk. Free some space so that your progress can be kept."),
    ("AlertAchievementsLoginHeadline", "achievements", "Achievements are not available"),
    ("AlertAchievementsSteam", "achievements", "Sign in to Steam to see your achievements."),
    ("AlertAchievementsAndroid", "achievements", "Sign in to Google Play Games to see your achievements."),
    ("AlertAchievementsIOS", "achievements", "Sign in to Game Center to see your achievements."),
    ("AlertAchievementsSignInAndroid", "achievements", "Sign in to Google Play Games first."),
    ("AlertAchievementsSignIOS", "achievements", "Sign in to Game Center first."),
    ("AlertAchievementsDefault", "achievements", "Sign in to the game services to see your achievements."),
    ("AlertAchievementsOfflineIOS", "achievements", "You are offline. Try again when you are connected."),
    ("AlertSteamOverlayHeadline", "steam", "The Steam overlay is off"),
    ("AlertSteamOverlayDescription", "steam", "Turn the Steam overlay on to see this page."),
    ("AlertDefaultHeadline", "any other warning", "Something went wrong"),
    ("AlertDefaultDescription", "any other warning", "Please try again."),
]


def rect(anchor_min, anchor_max, pivot, pos=(0, 0), size=(0, 0)):
    return comp("RectTransform", {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
                                  "anchoredPosition": list(pos), "sizeDelta": list(size)})


STRETCH = ([0, 0], [1, 1], [0.5, 0.5])
CENTRE = ([0.5, 0.5], [0.5, 0.5], [0.5, 0.5])
TOP = ([0, 1], [1, 1], [0.5, 1])
TOP_CENTRE = ([0.5, 1], [0.5, 1], [0.5, 1])
TOP_RIGHT = ([1, 1], [1, 1], [1, 1])
BOTTOM_LEFT = ([0, 0], [0, 0], [0, 0])

WHITE = [1, 1, 1, 1]
TEXT_COLOUR = [0.95, 0.93, 0.88, 1]


def text(name, value, rect_comp, size, align="MiddleCenter", fade=True, id=None, color=TEXT_COLOUR, active=True):
    comps = [rect_comp, comp("Text", {"text": value, "fontSize": size, "alignment": align, "wrap": True,
                                      "color": list(color)})]
    if fade:
        comps += [comp("TextFadeTarget"), comp("FadeTool")]
    o = {"name": name, "components": comps}
    if id:
        o["id"] = id
    if not active:
        o["active"] = False
    return o


def image(name, rect_comp, sprite=None, color=WHITE, fade=True, id=None, raycast=False, extra=(), children=None,
          sliced=False, active=True):
    fields = {"color": list(color), "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    if sliced:
        fields.update({"type": "Sliced", "sliceBorder": [images.PANEL_BORDER] * 4, "pixelsPerUnitMultiplier": 1})
    comps = [rect_comp, comp("Image", fields)] + list(extra)
    if fade:
        comps += [comp("ImageFadeTarget"), comp("FadeTool")]
    o = {"name": name, "components": comps}
    if id:
        o["id"] = id
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def button(name, rect_comp, binding, sprite=images.PANEL, label=None, label_size=26, id=None, fade=True,
           sliced=True, extra=(), active=True):
    """A pressable image; with label, a text on it."""
    b = comp("Button", {"interactable": True, "normalColor": WHITE, "highlightedColor": [1, 0.95, 0.82, 1],
                        "pressedColor": [0.75, 0.72, 0.66, 1], "disabledColor": [0.6, 0.6, 0.6, 0.4],
                        "onClick": [binding] if binding else []})
    children = [text("Label", label, rect(*STRETCH), label_size, fade=fade)] if label is not None else None
    return image(name, rect_comp, sprite, fade=fade, id=id, raycast=True, extra=[b] + list(extra), children=children,
                 sliced=sliced and sprite == images.PANEL, active=active)


def call(target_id, component, method, argument=None):
    b = {"target": {"ref": target_id, "type": component}, "method": method}
    if argument is not None:
        b["arg"] = argument
    return b


def canvas(children, sorting=OVERLAY_SORTING):
    return {"name": "Canvas", "components": [
        comp("Canvas", {"renderMode": "ScreenSpaceOverlay", "sortingOrder": sorting}),
        comp("CanvasScaler", {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                              "matchWidthOrHeight": 0.5})],
        "children": children}


def cover(id, active=True):
    """The overlay's own full-screen cover; it starts full and the overlay fades it out."""
    return image("Cover", rect(*STRETCH), color=[0, 0, 0, 1], id=id, raycast=True, active=active)


def texts_manager():
    return comp("TextManager", {"texts": [{"texts": MENU_TEXTS, "textType": "SimpleTexts"}]})


def click_sound():
    return {"id": CLICK_ID, "name": "ClickSound", "components": [comp("AudioSource", {
        "clip": sounds.CLICK, "playOnAwake": False, "outputGroup": mixers.group("Effects")})]}


def base_objects():
    return [{"name": "EventSystem", "components": [comp("EventSystem")]}, click_sound()]


def preset_object(name, kind, fields):
    f = {"settingsName": name, "type": 0, "allScreenSizes": True, "allAspectRatios": True}
    f.update(fields)
    return {"name": name, "components": [comp(kind, f)]}


# ---------------------------------------------------------------------------------------------
# The warning overlay

def warning_overlay():
    """A dark veil with the warning stacked from the top: the headline, the description right
    under it (a child of the headline, so its inset counts from the headline's top) and the OK
    button below both."""
    me = "overlay"
    presets = {"id": "overlay.settings", "name": "Settings", "children": [
        preset_object("desktop", "SettingsMessageOverlay", {
            "textWidth": 760, "buttonSize": 72, "fontSizeHeadline": 44, "fontSizeText": 26,
            "topToHeadlineY": 190, "headlineToTextY": 24, "textToButtonY": 44})]}
    description = text("Description", "", rect(*TOP_CENTRE, size=(760, 1)), 26, align="UpperCenter", id="overlay.description")
    headline = text("Headline", "", rect(*TOP, pos=(0, -190), size=(-160, 60)), 44, align="UpperCenter",
                    id="overlay.headline")
    headline["children"] = [description]
    ok = button("CancelButton", rect(*TOP_CENTRE, pos=(0, -400), size=(160, 72)), call(me, "MessageOverlay", "RemoveAlert"),
                label="OK", id="overlay.cancel")
    overlay = {"id": me, "name": "Overlay", "components": [
        rect(*STRETCH), texts_manager(),
        comp("MessageOverlay", {"headline": {"ref": "overlay.headline", "type": "Text"},
                                "description": {"ref": "overlay.description", "type": "Text"},
                                "cancelButton": {"ref": "overlay.cancel", "type": "Button"},
                                "uiSettingsParent": {"ref": "overlay.settings"}})],
        "children": [image("Veil", rect(*STRETCH), color=[0.02, 0.02, 0.04, 0.88], raycast=True), headline, ok]}
    return {"objects": base_objects() + [presets, canvas([overlay])]}


# ---------------------------------------------------------------------------------------------
# The exit overlay

def exit_overlay():
    me = "exitmenu"
    click = {"ref": CLICK_ID, "type": "AudioSource"}
    panel = image("Panel", rect(*CENTRE, size=(560, 280)), images.PANEL, sliced=True, fade=False, children=[
        text("Question", "Leave the game?", rect(*TOP, pos=(0, -40), size=(-60, 80)), 38, fade=False),
        button("LeaveButton", rect(*CENTRE, pos=(-120, -60), size=(200, 72)), call(me, "ExitGameMenu", "ExitButtonClicked"),
               label="Leave", fade=False),
        button("StayButton", rect(*CENTRE, pos=(120, -60), size=(200, 72)), call(me, "ExitGameMenu", "CancelButtonClicked"),
               label="Stay", fade=False)])
    root = {"id": me, "name": "ExitMenu", "components": [
        rect(*STRETCH), comp("ExitGameMenu", {"cover": {"ref": "exit.cover", "type": "FadeTool"}, "clickAudio": click,
                                              "fadeInTime": 0.5, "fadeOutTime": 0.5})],
        "children": [image("Veil", rect(*STRETCH), color=[0.02, 0.02, 0.04, 0.8], raycast=True, fade=False), panel,
                     cover("exit.cover")]}
    return {"objects": base_objects() + [canvas([root])]}


# ---------------------------------------------------------------------------------------------
# The demo menu

STORE_PAGE = "https://example.com/hush/store"
# The demo menu's buttons, top to bottom: name, caption, DemoMenuScript operation.
DEMO_MENU_BUTTONS = [("ResumeButton", "Resume", "Resume"), ("RestartButton", "Restart", "Restart"),
                     ("SettingsButton", "Settings", "GoToDisplayMenu"), ("WishlistButton", "Wishlist", "Wishlist"),
                     ("ExitButton", "Exit", "Exit")]
DEMO_MENU_TOP = 110  # the first button's centre above the screen's centre
DEMO_MENU_STEP = 80


def demo_menu():
    """The demo's main menu, opaque, over the level it may lie on; it comes out from behind its
    cover when it has loaded."""
    me = "demomenu"
    buttons = [button(name, rect(*CENTRE, pos=(0, DEMO_MENU_TOP - i * DEMO_MENU_STEP), size=(300, 64)),
                      call(me, "DemoMenuScript", method), label=caption, fade=False)
               for i, (name, caption, method) in enumerate(DEMO_MENU_BUTTONS)]
    root = {"id": me, "name": "DemoMenu", "components": [
        rect(*STRETCH), comp("DemoMenuScript", {"cover": {"ref": "demo.cover", "type": "FadeTool"},
                                                "clickAudio": {"ref": CLICK_ID, "type": "AudioSource"},
                                                "fadeInTime": 0.5, "fadeOutTime": 0.5, "storePageUrl": STORE_PAGE})],
        "children": [image("Backdrop", rect(*STRETCH), color=[0.08, 0.09, 0.12, 1], raycast=True, fade=False),
                     text("Heading", "hush", rect(*TOP_CENTRE, pos=(0, -50), size=(800, 80)), 56, fade=False,
                          color=[0.85, 0.55, 0.35, 1]),
                     text("Subheading", "Demo", rect(*TOP_CENTRE, pos=(0, -120), size=(800, 40)), 28, fade=False)]
                    + buttons + [cover("demo.cover")]}
    return {"objects": base_objects() + [canvas([root], sorting=MAIN_MENU_SORTING)]}


# ---------------------------------------------------------------------------------------------
# The settings overlay

ROW_WIDTH, ROW_HEIGHT, ARROW = 420, 50, 50


def selector(name, id, options, wrap=False, active=True):
    """A TextSelector: the option text between its two arrows, which sit outside the text cell."""
    me = {"ref": id, "type": "TextSelector"}
    o = {"id": id, "name": name, "components": [
        rect(*TOP_CENTRE, size=(ROW_WIDTH, ROW_HEIGHT)),
        comp("TextSelector", {"options": options, "wrap": wrap, "fadeTime": 0.1,
                              "increaseButton": {"ref": id + ".right", "type": "Button"},
                              "decreaseButton": {"ref": id + ".left", "type": "Button"},
                              "text": {"ref": id + ".text", "type": "Text"}})],
        "children": [
            image("Cell", rect(*STRETCH), images.PANEL, sliced=True),
            text("Text", options[0] if options else "", rect(*CENTRE, size=(ROW_WIDTH, ROW_HEIGHT)), 28, id=id + ".text"),
            button("Left", rect([0, 0.5], [0, 0.5], [0, 0.5], pos=(-(12 + ARROW), 0), size=(ARROW, ARROW)),
                   {"target": me, "method": "Decrease"}, sprite=ICON_LEFT, id=id + ".left"),
            button("Right", rect([1, 0.5], [1, 0.5], [1, 0.5], pos=(12 + ARROW, 0), size=(ARROW, ARROW)),
                   {"target": me, "method": "Increase"}, sprite=ICON_RIGHT, id=id + ".right")]}
    if not active:
        o["active"] = False
    return o


def settings_overlay():
    me = "displaymenu"
    cell = (ROW_WIDTH, 40)
    rows = [
        text("ModeLabel", "Display", rect(*TOP_CENTRE, size=cell), 26, fade=False),
        selector("ModeSelector", "display.mode", ["Full screen", "Window"]),
        text("FullscreenLabel", "Resolution", rect(*TOP_CENTRE, size=cell), 26, id="display.fulltext"),
        selector("FullscreenSelector", "display.full", []),
        text("WindowedLabel", "Window size", rect(*TOP_CENTRE, size=cell), 26, id="display.windowtext", active=False),
        selector("WindowedSelector", "display.window", [], active=False),
        text("VolumeLabel", "Volume", rect(*TOP_CENTRE, size=cell), 26, fade=False),
        {"id": "display.slider", "name": "VolumeSlider", "components": [
            rect(*TOP_CENTRE, size=(ROW_WIDTH, ROW_HEIGHT)), comp("Image", {"color": [0.3, 0.3, 0.34, 1], "raycastTarget": True}),
            comp("MenuSlider", {"value": 0.5, "handle": {"ref": "display.knob", "type": "RectTransform"}})],
         "children": [{"id": "display.knob", "name": "Handle", "components": [
             rect([0.5, 0], [0.5, 1], [0.5, 0.5], size=(24, 0)), comp("Image", {"color": [0.95, 0.85, 0.6, 1], "raycastTarget": False})]}]},
    ]
    # Authored where the desktop preset puts them, one cell a row; the window rows take the places
    # of the full-screen rows, as only one pair shows at a time (the menu lays the rows out again
    # from the preset that fits).
    y = 0
    for row in rows:
        if row["name"] == "WindowedLabel":
            y -= 120
        row["components"][0]["fields"]["anchoredPosition"] = [0, -y]
        row["components"][0]["fields"]["sizeDelta"] = [ROW_WIDTH, 50]
        y += 60
    group = {"id": "display.group", "name": "ButtonGroup", "components": [rect(*TOP_CENTRE, pos=(0, -130), size=(ROW_WIDTH, 480))],
             "children": rows}
    presets = {"id": "display.settings", "name": "Settings", "children": [
        preset_object("desktop", "SettingsDisplayMenu", {"cellHeight": 50, "cellWidth": ROW_WIDTH, "fontSize": 26,
                                                          "arrowSize": ARROW, "spacing": [12, 10]}),
        preset_object("desktopTop", "SettingsTopButtons", {"buttonSize": [64, 64], "buttonSpacing": 20,
                                                            "buttonMarginTop": 20, "buttonMarginRight": 20})]}
    top = {"id": "display.top", "name": "TopButtonMenu", "components": [rect(*TOP_RIGHT, pos=(-20, -20), size=(64, 64)),
                                                                         comp("TopButtonMenu")],
           "children": [button("BackButton", rect(*TOP_RIGHT, size=(64, 64)), call(me, "DisplayMenuScript", "RemoveDisplayMenu"),
                               sprite=ICON_BACK)]}
    root = {"id": me, "name": "DisplayMenu", "components": [
        rect(*STRETCH), comp("DisplayMenuScript", {
            "selectorFadeTime": 0.2, "settingsParent": {"ref": "display.settings"},
            "topButtonMenu": {"ref": "display.top", "type": "TopButtonMenu"}, "buttonGroup": {"ref": "display.group"},
            "displayModeSelector": {"ref": "display.mode", "type": "TextSelector"},
            "fullscreenText": {"ref": "display.fulltext"}, "fullscreenSelector": {"ref": "display.full", "type": "TextSelector"},
            "windowedText": {"ref": "display.windowtext"}, "windowedSelector": {"ref": "display.window", "type": "TextSelector"},
            "volumeSlider": {"ref": "display.slider", "type": "MenuSlider"}, "cover": {"ref": "display.cover", "type": "FadeTool"},
            "buildVersion": {"ref": "display.version", "type": "Text"}, "buildName": {"ref": "display.buildname", "type": "Text"}})],
        "children": [
            image("Background", rect(*STRETCH), color=[0.06, 0.07, 0.1, 0.96], raycast=True, fade=False),
            text("Title", "Settings", rect(*TOP_CENTRE, pos=(0, -40), size=(600, 70)), 48, fade=False),
            group, top,
            button("RestartButton", rect([0.5, 0], [0.5, 0], [0.5, 0], pos=(0, 40), size=(300, 64)),
                   call(me, "DisplayMenuScript", "Restart"), label="Restart level", fade=False),
            text("Version", "", rect(*BOTTOM_LEFT, pos=(30, 20), size=(300, 30)), 20, align="LowerLeft", fade=False,
                 id="display.version"),
            text("BuildName", "", rect(*BOTTOM_LEFT, pos=(30, 50), size=(300, 30)), 20, align="LowerLeft", fade=False,
                 id="display.buildname"),
            cover("display.cover")]}
    return {"objects": base_objects() + [presets, canvas([root])]}


def menu_backdrop(title="Levels"):
    """The main menu's own screen: an opaque backdrop with its heading, above a level's cover."""
    return canvas([image("Backdrop", rect(*STRETCH), color=[0.08, 0.09, 0.12, 1], raycast=True, fade=False),
                   text("Heading", title, rect(*TOP_CENTRE, pos=(0, -60), size=(800, 80)), 52, fade=False),
                   text("Hint", "Escape: back to the game", rect([0.5, 0], [0.5, 0], [0.5, 0], pos=(0, 40), size=(800, 40)),
                        24, fade=False, color=[0.7, 0.7, 0.68, 1])], sorting=MAIN_MENU_SORTING)


# ---------------------------------------------------------------------------------------------
# The top button row (a prefab the level select places in each of its layers) and the version text

TOP_BUTTON = 64


def top_button_menu():
    """The row at the top right: achievements, settings, sound on/off and exit, each button's call
    bound where the prefab is placed. Which of them show is decided there and by the game."""
    size = (TOP_BUTTON, TOP_BUTTON)
    audio = button("AudioButton", rect(*TOP_RIGHT, size=size), None, sprite=None, fade=False, id="top.audio", extra=[
        comp("AudioToggleButton", {"fadeTime": 0.2, "imageOn": {"ref": "top.soundon", "type": "Image"},
                                   "imageOff": {"ref": "top.soundoff", "type": "Image"}})])
    audio["components"][1]["fields"]["color"] = [1, 1, 1, 0]
    audio["children"] = [image("SoundOn", rect(*STRETCH), ICON_SOUND_ON, id="top.soundon"),
                         image("SoundOff", rect(*STRETCH), ICON_SOUND_OFF, id="top.soundoff", active=False)]
    return {"id": "top.row", "name": "TopButtonMenu", "components": [
        rect(*TOP_RIGHT, pos=(-20, -20), size=(4 * TOP_BUTTON + 60, TOP_BUTTON)), comp("TopButtonMenu")],
        "children": [button("AchievementsButton", rect(*TOP_RIGHT, size=size), None, sprite=ICON_ACHIEVEMENTS, id="top.achievements"),
                     button("SettingsButton", rect(*TOP_RIGHT, size=size), None, sprite=ICON_SETTINGS, id="top.settings"),
                     audio,
                     button("ExitButton", rect(*TOP_RIGHT, size=size), None, sprite=ICON_EXIT, id="top.exit")]}


def top_button_menu_instance(level_select_id, instance_id, layer):
    """The prefab placed in a layer of the level select with that id, its buttons bound to the
    level select. In the level layer ("level") every button is there: the game shows the settings
    button on desktop builds and the sound button on phone builds, and the exit button is the
    layer's cancel control. In the play layer ("play") the row holds the achievements button and a
    back button to the level layer. The buttons are "<instance_id>/top.<achievements, settings,
    audio, exit>" in that scene."""
    target = {"ref": level_select_id, "type": "LevelSelectManager"}

    def bind(path, method, arg=None):
        b = {"target": target, "method": method}
        if arg is not None:
            b["arg"] = arg
        return {"path": path, "component": "Button", "fields": {"onClick": [b]}}

    overrides = [bind("AchievementsButton", "ShowAchivements")]
    if layer == "level":
        overrides += [bind("SettingsButton", "GoToDisplayMenu"),
                      bind("AudioButton", "ToggleAudio", {"ref": instance_id + "/top.audio"}),
                      bind("ExitButton", "CancelPressed")]
    else:
        overrides += [{"path": "SettingsButton", "active": False}, {"path": "AudioButton", "active": False},
                      {"path": "ExitButton", "name": "BackButton"},
                      {"path": "ExitButton", "component": "Image", "fields": {"sprite": ICON_BACK}},
                      bind("ExitButton", "PlayLayerCancelClicked")]
    return {"prefab": TOP_BUTTON_MENU_PREFAB, "id": instance_id, "name": "TopButtonMenu", "overrides": overrides}


def build_version_button(id):
    """The build version text in the bottom-left corner of its parent; every third click hides or
    shows it. The level select places it clear of the safe area."""
    return {"id": id, "name": "BuildVersion", "components": [
        rect(*BOTTOM_LEFT, pos=(40, 40), size=(240, 36)), comp("Image", {"color": [1, 1, 1, 0], "raycastTarget": True}),
        comp("Button", {"interactable": True, "onClick": [call(id, "BuildVersionButton", "ButtonClicked")]}),
        comp("BuildVersionButton", {"fontSize": 24, "marginX": 40, "marginBottom": 40,
                                    "versionText": {"ref": id + ".text", "type": "Text"}})],
        "children": [text("Text", "", rect(*STRETCH), 24, align="LowerLeft", fade=False, id=id + ".text",
                          color=[0.8, 0.8, 0.78, 1])]}


# ---------------------------------------------------------------------------------------------
# The credits: the table, and the pages as CreditsManager.CreateCreditPages builds them from it

CREDITS_TABLE = "resources/Credits.txt"
CREDITS_ROWS = [  # page, line, text, size kind
    (1, 1, "hush", 2), (1, 2, "a quiet house, a heroine and her lamp", 0),
    (2, 1, "Made by", 2), (2, 2, "the hush team", 0),
    (3, 1, "Thank you for playing", 2),
]
CREDITS_SIZES = (34, 46)  # normal, large


def credits_lines():
    return ["Page;Line;Text;Size;Image;Height"] + ["%d;%d;%s;%d;;" % row for row in CREDITS_ROWS]


CREDITS_SCENE = "Credits"
CREDITS_SORTING = 95  # above the level's interface, below its cover (100)


def credits_scene(last_level):
    pages = []
    page_numbers = sorted({r[0] for r in CREDITS_ROWS})
    assert len(page_numbers) == cutscenes.CREDITS_PAGES
    for n in page_numbers:
        rows = sorted((r for r in CREDITS_ROWS if r[0] == n), key=lambda r: r[1])
        text_value = "\n".join("<size=%d>%s</size>" % (CREDITS_SIZES[1] if r[3] == 2 else CREDITS_SIZES[0], r[2]) for r in rows)
        block = {"id": "credits.text%d" % n, "name": "Text_%d" % n, "components": [
            rect(*STRETCH), comp("Text", {"text": text_value, "fontSize": CREDITS_SIZES[0], "alignment": "MiddleCenter",
                                          "wrap": True, "color": TEXT_COLOUR}),
            comp("CreditsText"), comp("TextFadeTarget"), comp("FadeTool")]}
        page = {"name": "PageText_%d" % n, "components": [rect(*STRETCH, pos=(0, 20)), comp("CreditsPage", {"pageNumber": n})],
                "children": [block]}
        if n != 1:
            page["active"] = False
        pages.append(page)
    root = {"id": "credits", "name": "Credits", "components": [
        rect(*STRETCH), comp("CreditsManager", {"fontSize1": CREDITS_SIZES[0], "fontSize2": CREDITS_SIZES[1], "yOffset": 20,
                                                "textDocument": CREDITS_TABLE, "pageParent": {"ref": "credits.pages"},
                                                "timeline": {"ref": "credits", "type": "TimelinePlayer"}}),
        cutscenes.credits_player(["credits.text%d" % n for n in page_numbers])],
        "children": [image("Background", rect(*STRETCH), color=[0.03, 0.03, 0.05, 1], fade=False),
                     {"id": "credits.pages", "name": "Pages", "components": [rect(*STRETCH)], "children": pages}]}
    # The credits close the game's last level: they are one of its scenes, a cutscene, whose screen
    # covers the level's world and interface and lies below its cover, which lifts as the scene
    # starts.
    import level
    doc = level.level_scene(CREDITS_SCENE, last_level, "Credits", True)
    doc["objects"].append(canvas([root], sorting=CREDITS_SORTING))
    return doc


# ---------------------------------------------------------------------------------------------
# Pictures

def settings_icon():
    def shape(dx, dy, grow):
        cx, cy = 48 + dx, 48 + dy
        teeth = [capsule(cx, cy, cx + 30 * c, cy + 30 * s, 7 + grow)
                 for c, s in [(1, 0), (0.7071, 0.7071), (0, 1), (-0.7071, 0.7071), (-1, 0), (-0.7071, -0.7071),
                              (0, -1), (0.7071, -0.7071)]]
        return subtract(union(circle(cx, cy, 24 + grow), *teeth), circle(cx, cy, 10 - grow))
    return images.icon(shape)


def exit_icon():
    def shape(dx, dy, grow):
        frame = ring(rounded_box(18 + dx, 16 + dy, 58 + dx, 80 + dy, 4), 4 + grow)
        arrow = union(capsule(40 + dx, 48 + dy, 74 + dx, 48 + dy, 5 + grow),
                      lambda x, y: polygon([(66 + dx, 34 + dy), (84 + dx, 48 + dy), (66 + dx, 62 + dy)])(x, y) - grow)
        return union(frame, arrow)
    return images.icon(shape)


def speaker(dx, dy, grow):
    return union(lambda x, y: rounded_box(16 + dx, 36 + dy, 32 + dx, 60 + dy, 2)(x, y) - grow,
                 lambda x, y: polygon([(28 + dx, 38 + dy), (50 + dx, 20 + dy), (50 + dx, 76 + dy), (28 + dx, 58 + dy)])(x, y) - grow)


def sound_on_icon():
    def shape(dx, dy, grow):
        # Two arcs in front of the cone: rings around a point inside it, kept within 40 degrees of
        # the way it faces.
        cx, cy = 40 + dx, 48 + dy
        ahead = lambda x, y: abs(y - cy) * 0.766 - (x - cx) * 0.643
        waves = [intersect(ring(circle(cx, cy, r + grow), 4.5 + 2 * grow), ahead) for r in (23, 36)]
        return union(speaker(dx, dy, grow), *waves)
    return images.icon(shape)


def sound_off_icon():
    def shape(dx, dy, grow):
        cross = union(capsule(60 + dx, 36 + dy, 82 + dx, 60 + dy, 4.5 + grow), capsule(82 + dx, 36 + dy, 60 + dx, 60 + dy, 4.5 + grow))
        return union(speaker(dx, dy, grow), cross)
    return images.icon(shape)


def achievements_icon():
    """A cup on a stem and foot, with its two handles."""
    def shape(dx, dy, grow):
        cup = lambda x, y: polygon([(28 + dx, 18 + dy), (68 + dx, 18 + dy), (60 + dx, 50 + dy), (36 + dx, 50 + dy)])(x, y) - grow
        handles = [ring(circle(cx + dx, 30 + dy, 10), 4 + grow) for cx in (26, 70)]
        stem = capsule(48 + dx, 48 + dy, 48 + dx, 66 + dy, 4 + grow)
        foot = lambda x, y: rounded_box(32 + dx, 66 + dy, 64 + dx, 78 + dy, 3)(x, y) - grow
        return union(cup, stem, foot, *handles)
    return images.icon(shape)


def arrow_icon(left):
    def shape(dx, dy, grow):
        pts = [(62, 20), (30, 48), (62, 76)] if left else [(34, 20), (66, 48), (34, 76)]
        tri = polygon([(x + dx, y + dy) for x, y in pts])
        return lambda x, y: tri(x, y) - 4 - grow
    return images.icon(shape)


def back_icon():
    def shape(dx, dy, grow):
        return union(capsule(30 + dx, 48 + dy, 74 + dx, 48 + dy, 6 + grow),
                     capsule(30 + dx, 48 + dy, 48 + dx, 30 + dy, 6 + grow),
                     capsule(30 + dx, 48 + dy, 48 + dx, 66 + dy, 6 + grow))
    return images.icon(shape)


PICTURES = [(ICON_SETTINGS, settings_icon), (ICON_EXIT, exit_icon), (ICON_SOUND_ON, sound_on_icon),
            (ICON_SOUND_OFF, sound_off_icon), (ICON_LEFT, lambda: arrow_icon(True)), (ICON_RIGHT, lambda: arrow_icon(False)),
            (ICON_BACK, back_icon), (ICON_ACHIEVEMENTS, achievements_icon)]


# ---------------------------------------------------------------------------------------------

def scene_documents(last_level):
    """The overlay scenes by name; the credits belong to the last level (its index)."""
    return {"WarningOverlay": warning_overlay(), "PC_ExitOverlay": exit_overlay(), "PC_SettingsOverLay": settings_overlay(),
            CREDITS_SCENE: credits_scene(last_level), "PC_DemoMenu": demo_menu()}


def write(root):
    """The overlays' text table, the top button prefab and the pictures (the scenes are written
    with the others)."""
    import json
    os.makedirs(os.path.join(root, os.path.dirname(MENU_TEXTS)), exist_ok=True)
    with open(os.path.join(root, MENU_TEXTS), "w") as f:
        f.write("\n".join(["Tag;Comment;Text"] + [";".join(line) for line in TEXT_LINES]) + "\n")
    with open(os.path.join(root, CREDITS_TABLE), "w") as f:
        f.write("\n".join(credits_lines()) + "\n")
    os.makedirs(os.path.join(root, "prefabs"), exist_ok=True)
    with open(os.path.join(root, TOP_BUTTON_MENU_PREFAB), "w") as f:
        json.dump(top_button_menu(), f, indent=2)
        f.write("\n")
    for path, draw in PICTURES:
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(draw().png())
