"""The level scenes and the intro timelines they play.

Every level scene has the same root objects, in this order:

    EventSystem   the interface's event system
    GameUI        (tag "GameUI", id "gameui") the level interface: LevelUIManager, SafeAreaManager
                  and IconManager, with these children:
                    Settings   (id "uisettings") the presets Phone, Tablet, Desktop, Default, most
                               specific first, each an IngameUISettings
                    Canvas     "SafeArea" holds "DialogBox" (Background, DialogHead, DialogText,
                               CancelButton, ContinueButton; shown by the box), the
                               "MenuButton" at the top right and below it the cheat panel
                               "CheatMenu/Panel" (hidden; with the heroine, her "TeleportButton"
                               with its caption "Text"); "ItemScreen" (Background, ItemImage,
                               HeadlineText, BodyText) covers the screen while it shows an item
                    GameCover  the cover "GameCover/Canvas/BgImage" with the intro's texts
                    UISounds   (id "uisounds") the interface's click, which the buttons play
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
    Music         the level's music bed, routed to the mixer's "Music" group; in a level with
                  music cues (MUSIC_CUES) also the cues, each switched off in the file and playing
                  once when a trigger switches it on (such a cue carries the music marker, so a
                  level resumed from its save does not play it again; the bed carries none)
    MainCharacter the heroine (prefabs/MainCharacter.json) in a scene whose start layer has a
                  floor plan: a root object, so that she stays on when a layer change switches her
                  first layer off; she starts above the floor and falls onto it

The sample game's stealth level, "1_a_Arrival" (the warehouse), has the prologue's layout with its
own building, items, guards, camera and respawn areas: she comes in by the Entrance, slips past the
corridor's walking guard by hiding while he walks by, cuts the store camera's cable with the pliers
from the Entrance's toolbox, takes the key it watched, crosses over the guard room by the gallery,
behind the back of the guard who watches that room, and leaves by the loading door, which ends the
scene (content/scripts/arrival.txt plays it).
"""
import json, os

import ambience, cameras, cutscenes, dialogues, images, items, mixers, npcs, periphery, save_markers, security, sounds, texts

from floorplans import tilemap as _tilemap
from common import comp

INTRO_TIMELINE = "timelines/Intro_TamarinPresents.json"
# The title card's sequence: seconds the cover stays on, the title shows, the scene lasts.
INTRO_COVER_END = 0.5
INTRO_TITLE = (0.8, 5.2)
INTRO_DURATION = 6.5
INTRO_SOUND_FADE = 1.0  # EndScene's sound fade; the next scene follows 0.9 s later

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


# The level interface's ids: the GameUI object and its parts that other objects refer to.
GAME_UI = "gameui"
UI_SETTINGS = "uisettings"
DIALOG_BOX = "dialogbox"
DIALOG_CANCEL = "dialog.cancel"
DIALOG_CONTINUE = "dialog.continue"
UI_SOUNDS = "uisounds"
MENU_BUTTON = "menubutton"
ITEM_SCREEN = "itemscreen"

# The presets' sizes, in canvas units of the 1280 x 720 reference canvas: a phone's screen is small,
# so it gets the largest type and buttons, a tablet sits between it and a desktop screen.
UI_PRESET_SIZES = {
    "phone": {"buttonSize": 84, "intro": (30, 60, 28), "introGaps": (140, 50, 80),
              "dialogHeadSize": [130, 130], "dialogFontSize": 30, "margins": 16,
              "inventoryButtonSize": 120, "itemImageSize": [300, 300], "itemFonts": (48, 30),
              "itemGaps": (70, 24, 14), "descriptionWidth": 760, "cheatMenuScale": 1.4, "cameraLiftY": 60, "tutorialFont": 44},
    "tablet": {"buttonSize": 72, "intro": (28, 56, 26), "introGaps": (150, 50, 90),
               "dialogHeadSize": [120, 120], "dialogFontSize": 27, "margins": 18,
               "inventoryButtonSize": 110, "itemImageSize": [280, 280], "itemFonts": (44, 26),
               "itemGaps": (80, 24, 12), "descriptionWidth": 680, "cheatMenuScale": 1.2, "cameraLiftY": 50, "tutorialFont": 40},
    "desktop": {"buttonSize": 64, "intro": (26, 52, 24), "introGaps": (150, 50, 90),
                "dialogHeadSize": [110, 110], "dialogFontSize": 24, "margins": 20,
                "inventoryButtonSize": 100, "itemImageSize": [260, 260], "itemFonts": (40, 22),
                "itemGaps": (90, 24, 12), "descriptionWidth": 600, "cheatMenuScale": 1.0, "cameraLiftY": 40, "tutorialFont": 36},
}


def ui_preset(name, device_type, heights=None):
    """One IngameUISettings preset object. Without heights it fits every screen size; the default
    preset (no sizes entry) keeps the component's own sizes."""
    fields = {"settingsName": name, "type": device_type, "allScreenSizes": heights is None}
    if heights is not None:
        fields["screenHeightCm"] = list(heights)
    fields["allAspectRatios"] = True
    z = UI_PRESET_SIZES.get(name)
    if z:
        m = z["margins"]
        fields.update({
            "cameraLiftY": z["cameraLiftY"], "buttonSize": z["buttonSize"],
            "introChapterFontSize": z["intro"][0], "introHeadlineFontSize": z["intro"][1],
            "introDescriptionFontSize": z["intro"][2], "introTopEdgeToChapter": z["introGaps"][0],
            "introChapterToHeadline": z["introGaps"][1], "introHeadlineToDescription": z["introGaps"][2],
            "dialogHeadSize": z["dialogHeadSize"], "dialogFontSize": z["dialogFontSize"],
            "dialogHeadToTextSpace": m, "dialogTextToButtonSpace": m,
            "dialogueMargins": {"top": m, "left": m, "right": m, "bottom": m},
            "inventoryButtonSize": z["inventoryButtonSize"],
            "inventoryMargins": {"top": m, "left": m, "right": m, "bottom": m},
            "itemImageSize": z["itemImageSize"], "itemHeadlineFontSize": z["itemFonts"][0],
            "itemDescriptionFontSize": z["itemFonts"][1], "itemTopToImage": z["itemGaps"][0],
            "itemImageToheadline": z["itemGaps"][1], "itemHeadlineToDescription": z["itemGaps"][2],
            "descriptionWidth": z["descriptionWidth"], "cheatMenuScale": z["cheatMenuScale"],
            "tutorialContentScale": 1.0, "tutorialContentCenterOffsetY": 90, "tutorialFontSize": z["tutorialFont"],
            "tutorialSpaceContentToText": 24})
    return {"name": name.capitalize(), "components": [comp("IngameUISettings", fields)]}


def ui_settings():
    """The level presets, most specific first: the first that fits the device wins."""
    return {"id": UI_SETTINGS, "name": "Settings", "children": [
        ui_preset("phone", 1, (0, 10)), ui_preset("tablet", 1, (10, 100)),
        ui_preset("desktop", 3), ui_preset("default", 0)]}


def rect(anchor_min, anchor_max, pivot, pos=(0, 0), size=(0, 0)):
    return comp("RectTransform", {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
                                  "anchoredPosition": list(pos), "sizeDelta": list(size)})


STRETCH = ([0, 0], [1, 1], [0.5, 0.5])
TOP = ([0, 1], [1, 1], [0.5, 1])
TOP_LEFT = ([0, 1], [0, 1], [0, 1])
TOP_RIGHT = ([1, 1], [1, 1], [1, 1])
TOP_CENTRE = ([0.5, 1], [0.5, 1], [0.5, 1])


def faded(name, rect_comp, graphic, active=True, id=None, extra=()):
    """An interface part its box fades: its rectangle, its Image or Text with the matching fade
    target, and the FadeTool."""
    target = "ImageFadeTarget" if graphic["type"] == "Image" else "TextFadeTarget"
    o = {"name": name, "components": [rect_comp, graphic] + list(extra) + [comp(target), comp("FadeTool")]}
    if id: o["id"] = id
    if not active: o["active"] = False
    return o


def icon_button(name, id, rect_comp, sprite, binding, active=True, fade=True):
    button = comp("Button", {"interactable": True, "normalColor": [1, 1, 1, 1], "highlightedColor": [1, 0.95, 0.82, 1],
                             "pressedColor": [0.75, 0.72, 0.66, 1], "disabledColor": [0.6, 0.6, 0.6, 0.4],
                             "onClick": [binding], "clickSound": {"ref": UI_SOUNDS, "type": "AudioSource"}})
    image = comp("Image", {"sprite": sprite, "color": [1, 1, 1, 1], "raycastTarget": True})
    if fade:
        return faded(name, rect_comp, image, active, id, extra=[button])
    o = {"id": id, "name": name, "components": [rect_comp, image, button]}
    if not active: o["active"] = False
    return o


# The dialogue box at the desktop preset's sizes (the box lays itself out again from the preset
# that fits): a panel along the top, clear of the menu button at the top right, with the speaker's
# head at its left, the line beside it and the cancel and continue buttons in a column at its right.
DIALOG_HEIGHT = 240
PANEL_INSET = (20, 20, 20 + 64 + 20)  # top, left, right (the right leaves room for the menu button)
PANEL_HEIGHT = 200
PANEL_PADDING = 20
DIALOG_BUTTON = 64


def dialog_box():
    """The box lies along the top, clear of the menu button; its panel fills it and the parts sit
    inside the panel, at the box's margins."""
    top, left, right = PANEL_INSET
    pad = PANEL_PADDING
    head = UI_PRESET_SIZES["desktop"]["dialogHeadSize"][0]
    text_left = pad + head + pad
    text_right = pad + DIALOG_BUTTON + pad
    box = comp("DialogBox", {"minShowTime": 0.2, "fadeTime": 0.5, "breakToShowAgain": 0.5,
                             "cancelButton": {"ref": DIALOG_CANCEL, "type": "Button"},
                             "continueButton": {"ref": DIALOG_CONTINUE, "type": "Button"},
                             "buttonClickedSound": {"ref": UI_SOUNDS, "type": "AudioSource"}})
    me = {"ref": DIALOG_BOX, "type": "DialogBox"}
    return {"id": DIALOG_BOX, "name": "DialogBox", "components": [
        rect(*TOP, pos=((left - right) // 2, -top), size=(-(left + right), DIALOG_HEIGHT)), box,
        comp("AudioSource", {"clip": sounds.CLICK, "playOnAwake": False, "outputGroup": mixers.group("Effects")})],
        "children": [
            faded("Background", rect(*TOP, size=(0, PANEL_HEIGHT)),
                  comp("Image", {"sprite": images.PANEL, "type": "Sliced", "sliceBorder": [images.PANEL_BORDER] * 4,
                                 "pixelsPerUnitMultiplier": 1, "color": [1, 1, 1, 1], "raycastTarget": False}),
                  active=False),
            faded("DialogHead", rect(*TOP_LEFT, pos=(pad, -pad), size=(head, head)),
                  comp("Image", {"sprite": images.HEAD_SOLENNE, "color": [1, 1, 1, 1], "raycastTarget": False}),
                  active=False),
            faded("DialogText", rect(*TOP, pos=((text_left - text_right) // 2, -pad),
                                     size=(-(text_left + text_right), PANEL_HEIGHT - 2 * pad)),
                  comp("Text", {"text": "", "fontSize": UI_PRESET_SIZES["desktop"]["dialogFontSize"],
                                "alignment": "UpperLeft", "wrap": True, "color": [1, 1, 1, 1]}),
                  active=False),
            icon_button("CancelButton", DIALOG_CANCEL,
                        rect(*TOP_RIGHT, pos=(-pad, -pad), size=(DIALOG_BUTTON, DIALOG_BUTTON)),
                        images.CANCEL, {"target": me, "method": "CancelClicked"}, active=False),
            icon_button("ContinueButton", DIALOG_CONTINUE,
                        rect(*TOP_RIGHT, pos=(-pad, -pad), size=(DIALOG_BUTTON, DIALOG_BUTTON)),
                        images.CONTINUE, {"target": me, "method": "ContinueClicked"}, active=False)]}


def item_screen():
    """The picked-up item over a dark veil: its picture, headline and description, at the desktop
    preset's sizes; the screen starts hidden. The screen stacks the body under the headline by the
    height the headline's text takes when it is laid out, so the headline holds a one-line
    placeholder until the first item fills it."""
    z = UI_PRESET_SIZES["desktop"]
    image, gaps, fonts = z["itemImageSize"], z["itemGaps"], z["itemFonts"]
    headline_top = gaps[0] + image[1] + gaps[1]
    body_top = headline_top + round(fonts[0] * 1.2) + gaps[2]
    return {"id": ITEM_SCREEN, "name": "ItemScreen", "components": [
        rect(*STRETCH), comp("ItemScreen", {"fadeDuration": 0.2}),
        comp("AudioSource", {"clip": sounds.CLICK, "playOnAwake": False, "outputGroup": mixers.group("Effects")})],
        "children": [
            faded("Background", rect(*STRETCH), comp("Image", {"color": [0.02, 0.02, 0.04, 0.82], "raycastTarget": False}),
                  active=False),
            faded("ItemImage", rect(*TOP_CENTRE, pos=(0, -gaps[0]), size=image),
                  comp("Image", {"sprite": images.ITEM_LETTER, "color": [1, 1, 1, 1], "raycastTarget": False}),
                  active=False),
            faded("HeadlineText", rect(*TOP_CENTRE, pos=(0, -headline_top), size=(z["descriptionWidth"], round(fonts[0] * 1.2))),
                  comp("Text", {"text": "Headline", "fontSize": fonts[0], "alignment": "UpperCenter", "wrap": False,
                                "color": [1, 0.95, 0.85, 1]}), active=False),
            faded("BodyText", rect(*TOP_CENTRE, pos=(0, -body_top), size=(z["descriptionWidth"], 200)),
                  comp("Text", {"text": "", "fontSize": fonts[1], "alignment": "UpperCenter", "wrap": True,
                                "color": [0.92, 0.92, 0.9, 1]}), active=False)]}


# The cheat panel below the menu button (desktop sizes) and its teleport button.
CHEAT_PANEL_SIZE = (260, 270)
TELEPORT_BUTTON_SIZE = (220, 56)


def cheat_menu(teleport):
    """The developer panel that builds with a cheat menu open from the menu button: hidden at
    start, below the menu button. With the heroine in the scene it holds her teleport toggle, whose
    caption her teleport state sets."""
    b = UI_PRESET_SIZES["desktop"]["buttonSize"]
    m = UI_PRESET_SIZES["desktop"]["margins"]
    buttons = []
    if teleport:
        caption = {"name": "Text", "components": [rect(*STRETCH), comp("Text", {
            "text": "Teleport", "fontSize": 24, "alignment": "MiddleCenter", "wrap": False, "color": [1, 0.95, 0.85, 1]})]}
        buttons.append({"name": "TeleportButton", "components": [
            rect([0.5, 1], [0.5, 1], [0.5, 1], pos=(0, -20), size=TELEPORT_BUTTON_SIZE),
            comp("Image", {"sprite": images.PANEL, "type": "Sliced", "sliceBorder": [images.PANEL_BORDER] * 4,
                           "pixelsPerUnitMultiplier": 1, "color": [0.55, 0.5, 0.45, 1], "raycastTarget": True}),
            comp("Button", {"interactable": True, "normalColor": [1, 1, 1, 1], "highlightedColor": [1, 0.95, 0.82, 1],
                            "pressedColor": [0.75, 0.72, 0.66, 1], "disabledColor": [0.6, 0.6, 0.6, 0.4],
                            "onClick": [{"target": {"ref": "cheatfunctions", "type": "CheatFunctions"}, "method": "TeleportToggle"}],
                            "clickSound": {"ref": UI_SOUNDS, "type": "AudioSource"}})],
            "children": [caption]})
    import scene_scripts  # the cheat functions' buttons; that module builds on this one
    buttons += scene_scripts.cheat_buttons()
    buttons.append(scene_scripts.debug_text())
    panel = {"name": "Panel", "active": False, "components": [
        rect(*TOP_RIGHT, pos=(-m, -(m + b + m)), size=CHEAT_PANEL_SIZE),
        comp("Image", {"sprite": images.PANEL, "type": "Sliced", "sliceBorder": [images.PANEL_BORDER] * 4,
                       "pixelsPerUnitMultiplier": 1, "color": [1, 1, 1, 1], "raycastTarget": True})],
        "children": buttons}
    return {"id": "cheatfunctions", "name": "CheatMenu", "components": [rect(*STRETCH), comp("CheatMenu"), comp("CheatFunctions"),
                                                                      comp("OnScreenDebug")],
            "children": [panel, frame_rate_panel()]}


def frame_rate_panel():
    """The debug overlay's values (the frame rate among them) at the top left; its overlay shows
    it in the builds with a cheat menu."""
    m = UI_PRESET_SIZES["desktop"]["margins"]
    text = {"name": "FrameRateText", "components": [rect(*STRETCH, size=(-12, -8)), comp("Text", {
        "text": "", "fontSize": 18, "alignment": "UpperLeft", "wrap": False, "color": [0.9, 1, 0.8, 1]})]}
    return {"name": "FrameRateCanvas", "active": False, "components": [
        rect(*TOP_LEFT, pos=(m, -m), size=(220, 34)),
        comp("Image", {"color": [0, 0, 0, 0.45], "raycastTarget": False})],
        "children": [text]}


def level_canvas(teleport=False):
    """The level screen's canvas: the dialogue box, the menu button and the cheat panel inside the
    safe area, and the item screen over the whole screen."""
    b = UI_PRESET_SIZES["desktop"]["buttonSize"]
    m = UI_PRESET_SIZES["desktop"]["margins"]
    menu = icon_button("MenuButton", MENU_BUTTON, rect(*TOP_RIGHT, pos=(-m, -m), size=(b, b)), images.MENU,
                       {"target": {"ref": GAME_UI, "type": "LevelUIManager"}, "method": "MenuButtonPressed"})
    safe = {"name": "SafeArea", "components": [rect(*STRETCH), comp("SafeArea")],
            "children": [dialog_box(), menu, cheat_menu(teleport), periphery.achievement_banner()]}
    return {"name": "Canvas", "components": [
        comp("Canvas", {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 50}),
        comp("CanvasScaler", {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                              "matchWidthOrHeight": 0.5})],
        "children": [safe, item_screen()]}


def game_ui(teleport=False):
    """The level interface: its presets, its canvas with the dialogue box, the menu button, the
    cheat panel (with the heroine's teleport toggle when teleport is set) and the item screen, the
    cover (which starts shown; the level manager covers at once anyway) and the interface sounds."""
    cover = {"id": "level.cover", "name": "GameCover", "components": [comp("GameCover", {"coverColor": [0, 0, 0, 1]})], "children": [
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
    sounds_obj = {"id": UI_SOUNDS, "name": "UISounds", "components": [comp("AudioSource", {
        "clip": sounds.CLICK, "playOnAwake": False, "outputGroup": mixers.group("Effects")})]}
    return {"id": GAME_UI, "name": "GameUI", "tag": "GameUI", "components": [
        comp("LevelUIManager", {"settingsParent": {"ref": UI_SETTINGS}, "timeScreenToDialog": 0.2,
                                "menuButton": {"ref": MENU_BUTTON, "type": "Button"}}),
        comp("SafeAreaManager"), comp("IconManager", {
            "actionIconOpenDoor": images.ICON_DOOR, "actionIconLookAt": images.ICON_LOOK,
            "actionIconPickUp": images.ICON_PICK_UP, "actionIconOperate": images.ICON_OPERATE,
            "actionIconTalk": images.ICON_TALK, "actionIconDoubleArrow": images.ICON_DOUBLE_ARROW,
            "actionIconArrow": images.ICON_ARROW, "actionIconInventory": images.ICON_INVENTORY,
            "actionIconHide": images.ICON_HIDE,
            "iconClickedSound": {"ref": UI_SOUNDS, "type": "AudioSource"}})],
        "children": [ui_settings(), level_canvas(teleport), inventory_canvas(), cover, sounds_obj]}


def inventory_canvas():
    """The inventory bar's own canvas, under the dialogue box and over the world (items.py)."""
    return {"name": "InventoryCanvas", "components": [
        comp("Canvas", {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 40}),
        comp("CanvasScaler", {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                              "matchWidthOrHeight": 0.5})],
        "children": [items.inventory_bar(UI_PRESET_SIZES["desktop"]["inventoryButtonSize"])]}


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
             ambience.footstep_manager(), comp("TextManager", {"texts": texts.scene_tables()})]
    comps += [comp("UserInputManager"), comp("TouchTapDetector"), comp("DiscoveredHandler")]
    o = {"id": "lm", "name": "LevelManager", "tag": "MainGameObject", "components": comps}
    if intro: o["children"] = [intro_player()]
    return o


# The default views: zoomed in, the start room as a whole; zoomed out, a little more around it.
# Each follows its own object, so the view stays put (a camera that names no target follows the
# heroine).
ZOOM_IN_VIEW = ([0, 0, 0], 5.0)
ZOOM_OUT_VIEW = ([0, -0.4, 0], 6.2)


def main_camera(bg, scene=None):
    controller = [comp("CameraController", periphery.camera_fields(cameras.controller_fields(scene, {
        "defaultZoomInCamera": {"ref": "vcam.in", "type": "VirtualCamera"},
        "defaultZoomOutCamera": {"ref": "vcam.out", "type": "VirtualCamera"}})))]
    return {"id": "camera", "name": "MainCamera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [comp("Camera", periphery.main_camera_fields({"orthographicSize": 5, "backgroundColor": bg})),
                           cameras.brain()] + controller + periphery.camera_components(),
            "children": periphery.camera_children(bg)}


def default_cameras(scene=None):
    def view(id, name, place):
        pos, size = place
        return {"id": id, "name": name, "position": pos, "components": [comp("VirtualCamera", {
            "orthographicSize": size, "follow": {"ref": id}})]}
    return {"name": "DefaultCameras", "children": cameras.level_cameras(scene, [view("vcam.in", "ZoomInCamera", ZOOM_IN_VIEW),
                                                                               view("vcam.out", "ZoomOutCamera", ZOOM_OUT_VIEW)])}


HEROINE_PREFAB = "prefabs/MainCharacter.json"
HEROINE_ID = "heroine"
# Where she starts in the sample level: above the start layer's bottom floor, between the ladder
# and the flight, so that she falls onto the bottom floor first.
# In the warehouse: above the Entrance floor, by the rota.
HEROINE_START = {"0_b_Prologue": [-3.0, -1.0], "1_a_Arrival": [-5.4, -1.0]}


def heroine(scene, start_layer):
    at = HEROINE_START.get(scene)
    if at is None or _tilemap(scene, start_layer) is None:
        return []
    return [{"prefab": HEROINE_PREFAB, "id": HEROINE_ID, "name": "MainCharacter",
             "position": [at[0], at[1], round(start_layer * 1.03, 4)]}]


def inventory(scene=None):
    return {"name": "Inventory", "tag": "Inventory", "components": [comp("InventoryHandler")],
            "children": [items.scene_inventory_objects(scene)]}


# Per scene: the music cues below "Music", as (id, name, clip, volume).
MUSIC_CUES = {}


def music(play_on_awake, scene=None):
    cues = [{"id": id, "name": name, "active": False, "components": [comp("AudioSource", {
        "clip": clip, "loop": False, "volume": volume, "playOnAwake": True, "outputGroup": mixers.group("Music")})]}
            for id, name, clip, volume in MUSIC_CUES.get(scene, ())]
    return {"name": "Music", "children": [
        {"id": "musicbed", "name": "MusicBed", "components": [comp("AudioSource", {
            "clip": sounds.MUSIC_BED, "loop": play_on_awake, "volume": 0.6, "playOnAwake": play_on_awake,
            "outputGroup": mixers.group("Music")})]}] + cues}


# ---------------------------------------------------------------------------------------------
# Game layers

def room_art(tint, wide, labels, planned=False):
    """A room seen from the side: back wall, a window and a lamp, in the tint. A layer without a
    floor plan also gets a floor and a door standing on it (y -4.6); on a planned layer the floors
    are the plan's (TileMapDrawing) and the doors are its items."""
    wall = mix(tint, [0.0, 0.0, 0.0], 0.15)
    art = [
        sprite("BackWall", [0, -0.8], [wide, 7.6], wall, key=0),
        sprite("Window", [-3.2, 0.4], [1.8, 2.2], mix(tint, [0.55, 0.65, 0.8], 0.55), key=1,
               children=[sprite("Cross", [0, 0], [0.12, 2.2], wall, key=0)]),
        sprite("Lamp", [0.4, 2.4], [0.5, 0.25], [0.95, 0.85, 0.55], key=1),
    ]
    if not planned:
        art[1:1] = [sprite("Floor", [0, -4.75], [wide + 1, 0.3], mix(tint, [0.35, 0.3, 0.25], 0.6), key=2)]
        art[3:3] = [sprite("Door", [3.6, -3.25], [1.3, 2.7], mix(tint, [0.3, 0.2, 0.12], 0.7), key=1)]
    return art + labels


# The scenes whose start layer holds scene items (items.py).
ITEMS = {"0_b_Prologue": lambda rooms_id: items.prologue_items(rooms_id) + cutscenes.prologue_items(rooms_id)
                            + dialogues.prologue_items(rooms_id),
         "1_a_Arrival": items.arrival_items}


def rooms(scene, n, start):
    """The layer's item manager with the layer's items below it; in a scene with a building
    (building.py) also its room manager and gate manager with the rooms, gates and doors."""
    import building
    o = {"name": "Rooms", "components": [comp("SceneItemManager")]}
    o["id"] = "rooms%d" % n
    children = []
    make = ITEMS.get(scene)
    if start and make:
        children += periphery.place_unlocks(scene, npcs.drive(scene, make(o["id"]), o["id"]), npcs.find)
    house = building.building(scene, n, o["id"])
    if house is not None:
        o["components"] += [comp("RoomManager"), comp("LayerGateManager")]
        # Each item stands in the room that holds it, where the room finds it (in inventory mode
        # the items of her room show where a selected object can be used).
        children = building.place_in_rooms(house, children)
    import triggers
    triggers.place(scene, n, o, children)
    if children:
        o["children"] = children
    else:
        del o["id"]
    return o


# The back wall's width on every layer of a scene whose layers all span the whole floor plan
# (elsewhere each layer's wall is two units narrower than the one in front of it).
WALL_WIDTHS = {"1_a_Arrival": 16.8}
# Per scene: its own back walls, by (layer number, tint, width), in place of room_art.
PLANES = {}


def game_layer(scene, n, tint, bg, active, labels=(), with_ambience=False):
    plan = _tilemap(scene, n)
    tilemap = plan or {"name": "Tilemap"}
    visuals = {"name": "Visuals", "children": list(labels)}
    import building
    if with_ambience and not building.has_rooms(scene, n):
        # A layer without rooms hums as a whole; rooms carry their own ambience (ambience.py).
        visuals["children"].append({"name": "RoomAmbience", "components": [comp("AudioSource", {
            "clip": sounds.AMBIENCE, "loop": True, "volume": 0.5, "outputGroup": mixers.group("Ambience")})]})
    o = {"id": "layer%d" % n, "name": "Layer%d" % n, "position": [0, 0, round(n * 1.03, 4)],
         "components": [comp("GameLayer", {"layerNum": n, "backgroundColor": bg, "usesFarCamera": periphery.uses_far_camera(scene, n)})],
         "children": [tilemap,
                      rooms(scene, n, active),
                      {"name": "Planes", "children": planes(scene, n, tint, plan is not None)},
                      visuals,
                      layer_npcs(scene, n)] + periphery.layer_children(scene, n, bg, active)}
    cameras_of_layer = security.layer_security(scene, n)
    if cameras_of_layer: o["children"].append(cameras_of_layer)
    if not active: o["active"] = False
    return o


def planes(scene, n, tint, planned):
    wide = WALL_WIDTHS.get(scene, 16 - 2 * n)
    make = PLANES.get(scene)
    return make(n, tint, wide) if make else room_art(tint, wide, [], planned=planned)


def layer_npcs(scene, n):
    """The layer's "NPCs": its other characters and, on a layer with guards, the watch that holds
    them (security.layer_watch)."""
    o = npcs.layer_npcs(scene, n)
    watch = security.layer_watch(scene, n)
    if watch:
        o.setdefault("children", []).append(watch)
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
        tint = mix(TINTS[i % len(TINTS)], [0.05, 0.05, 0.08], 0.25 * n)
        bg = mix(BACKGROUNDS[i % len(BACKGROUNDS)], [0.0, 0.0, 0.02], 0.3 * n)
        out.append(game_layer(scene, n, tint, bg, n == start, labels if n == start else (), with_ambience=n == start))
    return out


# Per scene of a level of its own module: the number of its game layers.
LAYER_COUNTS = {}


def level_scene(n, i, analytics, cut):
    """The scene document of level scene n of level i."""
    intro = n == "0_a_TamarinPresents"
    if intro:
        start = 0
        labels = [world_label("Presents", "Tamarin presents", [0, 0.4], 0.9, key=96, active=False, id="introtitle")]
        layers = layer_set(n, i, 2, start, labels)
    elif n == "0_b_Prologue":
        # The sample level starts on the layer whose floor plan has it all: a flight up to an upper
        # floor, a ladder and a gap in the upper floor to fall through. Its rooms carry their names
        # (building.py); the level's own name is the level select's.
        start = 0
        labels = []
        layers = layer_set(n, i, 3, start, labels)
    elif n == "1_a_Arrival":
        # The stealth level: the warehouse's front and back, with its guards, its camera and the
        # way out at the back, and the skull room behind the Entrance (building.py, items.py,
        # npcs.py, security.py); its rooms carry their names.
        start = 0
        labels = []
        layers = layer_set(n, i, 3, start, labels)
    elif n == "1_b_Warehouse":
        # The warehouse level's end: the yard behind the loading door, a cutscene without her (yard.py).
        import yard
        start = 0
        layers = layer_set(n, i, 2, start, yard.yard_art())
    elif n in LAYER_COUNTS:
        # A level of its own module (offices.py): its layers, its rooms carry their names.
        start = 0
        labels = []
        layers = layer_set(n, i, LAYER_COUNTS[n], start, labels)
    else:
        start = 0
        labels = [world_label("SceneName", n + (" (cutscene)" if cut else ""), [0, 3.4], 0.5),
                  world_label("LevelName", "Level %d: %s" % (i, analytics), [0, 2.7], 0.3, color=(0.6, 0.62, 0.66))]
        layers = layer_set(n, i, 2, start, labels)
    bg = layers[start]["components"][0]["fields"]["backgroundColor"]
    her = heroine(n, start)
    return save_markers.mark({"objects": [
        event_system(),
        game_ui(teleport=bool(her)),
        level_manager(cut, intro),
        main_camera(bg, n),
        default_cameras(n),
        inventory(n),
        game_layers(layers),
        music(not intro, n),
    ] + periphery.scene_objects(n) + her})


def write_assets(root):
    """The files the level scenes use besides their own: the intro timeline, the sounds, the mixer
    and the interface pictures."""
    sounds.write(root)
    ambience.write(root)
    images.write(root)
    mixers.write(root)
    os.makedirs(os.path.join(root, "timelines"), exist_ok=True)
    with_control = bool(intro_player()["components"][1]["fields"]["reactions"])
    with open(os.path.join(root, INTRO_TIMELINE), "w") as f:
        json.dump(intro_timeline(with_control), f, indent=2)
        f.write("\n")
