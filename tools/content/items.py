"""The scene items of the sample level "0_b_Prologue", on its start layer's "Rooms" (the layer's item
manager). Each item is an object with these children:

    Sprites          what it looks like (the lit set)
    DarkSprites      the set shown while its light is off (items of a light only)
    Trigger          its TriggerArea: the floor tiles she must stand on to act
    ActionHandler    its actions in order (general actions: look, operate), each with a "Goal"
    DarkActionHandler the actions while its light is off (items of a light only)
    Icon             the action icon: a world-space canvas with the picture "Image" (its button
                     presses the item through the item manager) and the "Arrow"

The start layer's tiles are 1.2 units on a 14 x 8 grid centred on the origin; the bottom floor's
tiles are row 1 (centre y -3.0, her feet at -3.6). Along the bottom floor, by column: the cellar
door (0, locked until the fuse box is on, then it takes her to the second layer), the noticeboard
(3), the curtain to hide behind (7), the lamp (9), the fuse box (11: its switch, a tween timer, a look,
then nothing) and the crate (12: a look, then a stop action with a line). The actions' animations
stay None until her item states play them.

The items of "1_a_Arrival" are at the end: the toolbox, the rota and the two hiding places of its
front layer (the start layer's items), and the key, the camera's cable box and the loading door of
its back layer (building.py places them in their rooms).
"""
import ambience
import cameras
import images
import item_selectors
import npcs
import skeletons
from common import comp

TILE = 1.2
FLOOR_ROW_Y = -3.0
FEET_Y = -3.6
ICON_Y = -0.9  # the icons float above her head


def column_x(column):
    return round(TILE * (column + 0.5 - 7), 4)


# An item's looks lie in front of the floor plan's looks (TileMapDrawing, at the first tile layer's
# base), so that what stands on a floor, a flight or by a ladder is drawn over them.
ITEM_LOOKS_Z = -0.03


def sprite(name, pos, size, color, z=-0.02):
    """One of an item's looks; z orders it among the item's others (-0.02 at the back)."""
    return {"name": name, "position": [pos[0], pos[1], round(z + ITEM_LOOKS_Z, 4)],
            "components": [comp("SpriteRenderer", {"color": color, "size": size})]}


def fading(sprite_entry):
    """The sprite with a fade tool of its own, so that its item can fade it in and out."""
    sprite_entry["components"].append(comp("FadeTool"))
    return sprite_entry


def faded_sprites(name, children, active=True):
    o = {"name": name, "children": children}
    if not active: o["active"] = False
    return o


def icon(item_id, rooms_id, arrow="None"):
    press = {"target": {"ref": rooms_id, "type": "SceneItemManager"}, "method": "SceneItemIconPressed",
             "arg": {"ref": item_id, "type": "SceneItem"}}
    picture = {"name": "Image", "components": [
        comp("RectTransform", {"sizeDelta": [1, 1]}),
        comp("Image", {"sprite": images.ICON_LOOK, "color": [1, 1, 1, 0], "raycastTarget": True}),
        comp("ImageFadeTarget"), comp("FadeTool"),
        comp("Button", {"interactable": False, "onClick": [press]})], "active": False}
    pointer = {"name": "Arrow", "components": [
        comp("RectTransform", {"sizeDelta": [0.4, 0.4]}),
        comp("Image", {"sprite": images.ICON_POINTER, "color": [1, 1, 1, 0], "raycastTarget": False}),
        comp("ImageFadeTarget"), comp("FadeTool")], "active": False}
    return {"name": "Icon", "position": [0, ICON_Y, -0.5], "components": [
        comp("RectTransform", {"sizeDelta": [1, 1]}),
        comp("Canvas", {"renderMode": "WorldSpace", "sortingOrder": 10}),
        comp("SceneItemIcon", {"iconArrow": arrow})], "children": [picture, pointer]}


def action(name, text_key, anim, icon_type, goal_x=0.0):
    return {"name": name, "components": [comp("SceneActionMulti", {
        "viewDirection": "Both", "actionAnim": anim, "actionTextKey": text_key, "textStart": "OnActionChange",
        "iconType": icon_type, "talkHead": images.HEAD_SOLENNE})],
        "children": [{"name": "Goal", "position": [goal_x, FEET_Y, 0]}]}


def handler(name, actions):
    return {"name": name, "components": [comp("SceneItemActionHandler")], "children": actions}


def item(item_id, name, column, tiles, looks, actions, rooms_id, dark_actions=None, dark_looks=None, extra=()):
    children = [faded_sprites("Sprites", looks)]
    if dark_looks is not None: children.append(faded_sprites("DarkSprites", dark_looks, active=False))
    children += [{"name": "Trigger", "position": [0, FLOOR_ROW_Y, 0], "components": [comp("TriggerArea", {"tileSize": list(tiles)})]},
                 handler("ActionHandler", actions)]
    if dark_actions: children.append(handler("DarkActionHandler", dark_actions))
    children.append(icon(item_id, rooms_id))
    return {"id": item_id, "name": name, "position": [column_x(column), 0, 0],
            "components": [comp("SceneItem", {"type": "Item"})] + list(extra), "children": children}


def dark_overlay(id, centre, size):
    """A see-through dark veil over part of the room: a world-space canvas whose group the light's
    fade tool fades as a whole (the veil itself keeps its own alpha), drawn under the icons."""
    return {"id": id, "name": "DarkOverlay", "position": [centre[0], centre[1], -0.9], "components": [
        comp("RectTransform", {"sizeDelta": list(size)}),
        comp("Canvas", {"renderMode": "WorldSpace", "sortingOrder": 5}),
        comp("CanvasGroup"), comp("CanvasGroupFadeTarget"), comp("FadeTool")],
        "children": [{"name": "Veil", "components": [
            comp("RectTransform", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}),
            comp("Image", {"color": [0.02, 0.02, 0.06, 0.6], "raycastTarget": False})]}]}


def prologue_items(rooms_id):
    """The noticeboard to look at, the lamp whose light is off at the start (its dark overlay over
    the right of the room) and the crate that raises the tiles below it."""
    board = item("item.board", "Noticeboard", 3, (2, 1), [
        sprite("Board", [0, -2.1], [1.5, 1.1], [0.42, 0.3, 0.18]),
        sprite("Paper", [-0.3, -2.0], [0.45, 0.6], [0.92, 0.9, 0.82], z=-0.03),
        sprite("Paper2", [0.35, -2.2], [0.4, 0.45], [0.85, 0.8, 0.6], z=-0.03)],
        [action("LookAt", "LookNoticeboard", "LookAt", "LookAt"),
         action("Read", "ReadNoticeboard", "LookAt", "LookAt")], rooms_id)
    # Each of the lamp's sprites fades itself when the light swaps its lit and dark sets.
    lamp = item("item.lamp", "Lamp", 9, (2, 1), [
        fading(sprite("Stand", [0.6, -3.0], [0.12, 1.2], [0.25, 0.22, 0.2])),
        fading(sprite("Shade", [0.6, -2.3], [0.6, 0.4], [0.98, 0.85, 0.5], z=-0.03))],
        [action("LookLit", "LookLampLit", "LookAt", "LookAt", 0.6)], rooms_id,
        dark_actions=[action("SwitchOn", "LookLampDark", "Operate", "Operate", 0.6)],
        dark_looks=[fading(sprite("Stand", [0.6, -3.0], [0.12, 1.2], [0.18, 0.16, 0.15])),
                    fading(sprite("Shade", [0.6, -2.3], [0.6, 0.4], [0.35, 0.32, 0.28], z=-0.03))])
    crate = item("item.crate", "Crate", 12, (2, 1), [
        sprite("Box", [0.6, -3.1], [1.1, 1.0], [0.55, 0.4, 0.22]),
        sprite("Slat", [0.6, -3.1], [1.1, 0.12], [0.4, 0.28, 0.15], z=-0.03)],
        [action("LookAt", "LookCrate", "LookAt", "LookAt", 0.6)], rooms_id,
        extra=[comp("Obstacle", {"tileLayerMax": 1})])
    # Switching the lamp on toggles its light: the lamp takes its lit actions and sprites and the
    # dark overlay fades out.
    dark_handler = next(c for c in lamp["children"] if c["name"] == "DarkActionHandler")
    switch_on = next(a for a in dark_handler["children"] if a["name"] == "SwitchOn")
    switch_on["components"][0]["fields"]["itemLight"] = {"ref": "lamp.light", "type": "ItemLight"}
    light = {"id": "lamp.light", "name": "LampLight", "components": [comp("ItemLight", {
        "items": [{"ref": "item.lamp", "type": "SceneItem"}],
        "lightOff": {"ref": "lamp.dark", "type": "FadeTool"}, "turnedOff": True})],
        "children": [dark_overlay("lamp.dark", (5.4, -0.8), (6.2, 7.6))]}
    crate["children"][2]["children"].append(stop_action("Listen", "ListenCrate", 1.0))
    fuse, curtain = fuse_box(rooms_id), curtain_item(rooms_id)
    toolbox = toolbox_item(rooms_id)
    add_inventory_branches({o["name"]: o for o in [board, crate, fuse, curtain]})
    return [board, lamp, crate, light, fuse, curtain, toolbox] + item_selectors.prologue_selectors(rooms_id, lamp)


def general(name, text_key, icon_type, fields=None, children=(), components=(), goal_x=0.0, anim="None"):
    """A general action whose line shows at its change moment, after her animation (anim: LookAt,
    Touch, Operate; None: she turns to the goal and the changes come at once)."""
    f = {"viewDirection": "Both", "actionAnim": anim, "actionTextKey": text_key, "textStart": "OnActionChange",
         "iconType": icon_type, "talkHead": images.HEAD_SOLENNE}
    f.update(fields or {})
    return {"name": name, "components": [comp("SceneActionMulti", f)] + list(components),
            "children": [{"name": "Goal", "position": [goal_x, FEET_Y, 0]}] + list(children)}


def stop_action(name, text_key, wait):
    """A stop action: she walks to its point, waits and says a line."""
    return {"name": name, "components": [comp("SceneActionStop", {
        "waitTime": wait, "actionTextKey": text_key, "iconType": "LookAt"})]}


def door_item(rooms_id):
    """The cellar's store door (layer 1, cells 11 and 12): locked until the fuse box up in the
    workshop is switched on; then it opens and takes her through to the level's back layer behind
    a short cover (a layer changer, not a layer gate)."""
    locked = {"name": "Locked", "components": [comp("SceneActionLocked", {
        "viewDirection": "Left", "actionAnim": "None", "actionTextKey": "DoorLocked", "textStart": "OnActionChange",
        "iconType": "OpenDoor", "talkHead": images.HEAD_SOLENNE, "goToNextAfterTouch": False,
        "lockGameObject": {"ref": "fuse.switch"}})]}
    changer = comp("GameLayerChanger", {"newGameLayer": {"ref": "layer2"}, "duration": 1.0,
                                         "newPosition": {"ref": "door.arrival"}, "fadeTimeForGameCover": 0.5})
    # Her place on the back layer: its bottom floor, one column right of the door (each layer lies
    # 1.03 deeper than the one before).
    arrival = {"id": "door.arrival", "name": "Arrival", "position": [TILE, FEET_Y, 1.03]}
    go = general("GoThrough", "DoorOpens", "OpenDoor", {"viewDirection": "Left"}, children=[arrival], components=[changer])
    return item("item.storedoor", "StoreDoor", 11, (2, 1), [
        sprite("Leaf", [0.6, -2.5], [1.1, 2.2], [0.3, 0.2, 0.14]),
        sprite("Handle", [1.0, -2.6], [0.12, 0.12], [0.8, 0.7, 0.4], z=-0.03)],
        [locked, go], rooms_id)


def fuse_box(rooms_id):
    """The fuse box: switching it on opens the door's lock and lights a spark; a tween timer, from
    the next press, lets the spark die down after three and a half seconds with the camera close on
    the humming box meanwhile (the view she had comes back after, however often she steps off and
    on again meanwhile); she can look at it once more; then it has nothing more to do."""
    spark = sprite("Spark", [0, -2.2], [0.2, 0.2], [1.0, 0.9, 0.4], z=-0.04)
    spark["id"] = "fuse.spark"
    spark["active"] = False
    # Switching on also starts the box's buzz (an ambience sound switch of the Workshop, ambience.py),
    # which the timer's end fades out again.
    switch = general("SwitchOn", "FuseBoxOn", "Operate", {"activate": [{"ref": "fuse.spark"}, {"ref": ambience.FUSE_BUZZ}]},
                     anim="Operate")
    switch["id"] = "fuse.switch"
    close_up = cameras.virtual_camera("fuse.closeup", "CloseUp", 1.6, position=(0, -2.4), world_position=(column_x(11), -2.4))
    hum = {"name": "Hum", "components": [comp("SceneActionTweenTimer", {
        "TimeInSec": 3.5, "tweenID": "fuse.hum", "deactivate": [{"ref": "fuse.spark"}, {"ref": ambience.FUSE_BUZZ}],
        "iconType": "Operate",
        "timerCamera": {"ref": "fuse.closeup", "type": "VirtualCamera"}})], "children": [close_up]}
    look = action("LookHum", "FuseBoxHum", "LookAt", "LookAt")
    done = {"name": "Done", "components": [comp("SceneActionInactive")]}
    # While the timer hums the lever trembles: a short swing up and back, an odd number of times
    # so that completing it leaves the lever where it was.
    lever = sprite("Lever", [0.15, -2.2], [0.1, 0.4], [0.2, 0.2, 0.22], z=-0.03)
    lever["components"].append(comp("TweenAnimation", {
        "id": "fuse.hum", "kind": "LocalMove", "relative": True, "to": [0, 0.06, 0], "duration": 0.1,
        "ease": "InOutSine", "loops": 19, "loopType": "Yoyo"}))
    fb = item("item.fuse", "FuseBox", 11, (1, 1), [
        sprite("Box", [0, -2.2], [0.7, 0.9], [0.45, 0.47, 0.5]),
        lever],
        [switch, hum, look, done], rooms_id)
    fb["children"][0]["children"].append(spark)
    return fb


def curtain_item(rooms_id):
    """A long curtain to hide behind, its hiding place on column 7: she steps in from column 6 or 8."""
    return hiding_place("item.curtain", "Curtain", "curtain", 7, [
        sprite("Cloth", [0, -2.4], [1.2, 2.4], [0.45, 0.12, 0.16]),
        sprite("Rod", [0, -1.15], [1.5, 0.08], [0.3, 0.25, 0.2], z=-0.03)], rooms_id)


def hiding_place(item_id, name, key, column, looks, rooms_id, width=3):
    """A place to hide in or behind on the bottom floor, its hiding place on column: she steps in
    from the cells beside it (its trigger is width cells wide, centred on it). Its icon is the hide
    picture, to go in and to come out again (the animations' hide data, ids "<key>.in" and
    "<key>.out")."""
    hide_icon = comp("SceneActionHideData", {"iconType": "Hide"})
    hide = {"name": "Hide", "position": [0, FLOOR_ROW_Y, 0], "components": [comp("SceneActionHide", {
        "useHideColor": True, "hiddenColor": [0.55, 0.55, 0.65, 1], "iconType": "Hide",
        "startHide": {"ref": key + ".in", "type": "AnimationCustom"},
        "endHide": {"ref": key + ".out", "type": "AnimationCustom"}})],
        "children": [{"id": key + ".in", "name": "StartHide", "components": [skeletons.HIDE_START, hide_icon]},
                     {"id": key + ".out", "name": "EndHide", "components": [skeletons.HIDE_END, hide_icon]}]}
    return item(item_id, name, column, (width, 1), looks, [hide], rooms_id)


ACTION_LINES = [
    "LookNoticeboard;Look;;Heroine;;;Notices, pinned over older notices.",
    "ReadNoticeboard;Look;;Heroine;;;<q>Quiet after ten.<q> Underlined twice.",
    "LookLampLit;Look;;Heroine;;;Warm light. Better.",
    "LookLampDark;Use;;Heroine;;;A lamp. Dark, for now.",
    "LookCrate;Look;;Heroine;;;A crate, nailed shut. Too heavy to move.",
    "ListenCrate;Listen;;Heroine;;;Nothing moves upstairs.",
    "DoorLocked;Open;;Heroine;;;Locked. Something hums behind the wall.",
    "DoorOpens;Open;;Heroine;;;The latch gives.",
    "FuseBoxOn;Use;;Heroine;;;Click. Somewhere a latch lets go.",
    "FuseBoxHum;Look;;Heroine;;;It hums to itself now. Better leave it be.",
] + item_selectors.ACTION_LINES


# ---------------------------------------------------------------------------------------------
# The inventory: the level's objects (below the inventory's "Objects"), their slot pictures, the
# items that want them and the bar in the level interface.
#
# The first puzzle: the toolbox (column 2) hands over the crowbar (the item screen shows it); with
# the crowbar selected in the bar, the crate (12) accepts it: its crowbar branch prises the lid off
# and the crowbar is used up. The toolbox's next pick-up is the oil can, which both the fuse box's
# lever and the curtain want (it is used up on the second of them); then the torch, a reusable
# pick-up that the noticeboard takes again and again (it goes back to the toolbox).

PIC_CROWBAR = "images/inventory/Crowbar.png"
PIC_OILCAN = "images/inventory/Oilcan.png"
PIC_TORCH = "images/inventory/Torch.png"
PIC_MATCHBOX = "images/inventory/Matchbox.png"
PIC_OUTLINE = "images/inventory/Outline.png"
PIC_BAR_AREA = "images/inventory/BarArea.png"
SLOT = 128  # slot pictures are square, in pixels

INVENTORY_BAR = "inventorybar"
BAR_SLOTS = 3
SLOT_STEP = 130  # canvas units between slot origins


def _slot_picture(draw):
    """A slot tile: a dark rounded square, with the object drawn over it."""
    p = images.Picture(SLOT, SLOT)
    p.fill(images.rounded_box(6, 6, 122, 122, 16), (0.1, 0.1, 0.13, 0.85))
    p.fill(images.ring(images.rounded_box(6, 6, 122, 122, 16), 2), (0.55, 0.5, 0.42))
    draw(p)
    return p


def crowbar_picture():
    """A steel crowbar lying across the tile, its claw at the top right and its hook at the bottom left."""
    def draw(p):
        steel, dark = (0.62, 0.65, 0.7), (0.3, 0.32, 0.36)
        bar = images.capsule(38, 96, 92, 34, 6)
        hook = images.union(images.capsule(38, 96, 26, 94, 6), images.capsule(26, 94, 22, 82, 5))
        claw = images.polygon([(88, 26), (104, 24), (100, 40), (92, 40)])
        p.fill(images.union(bar, hook, claw), steel)
        p.fill(images.capsule(44, 92, 88, 40, 1.5), dark)
        p.fill(images.capsule(94, 30, 101, 27, 1.2), (0.1, 0.1, 0.12))
    return _slot_picture(draw)


def oilcan_picture():
    """A round oil can with a long spout."""
    def draw(p):
        tin, dark = (0.78, 0.55, 0.2), (0.45, 0.3, 0.1)
        p.fill(images.ellipse(56, 82, 30, 24), tin)
        p.fill(images.capsule(74, 66, 104, 32, 4), tin)
        p.fill(images.ring(images.circle(56, 48, 10), 4), dark)
        p.fill(images.capsule(30, 84, 82, 84, 2), dark)
    return _slot_picture(draw)


def torch_picture():
    """A torch lying level, its lamp end glowing."""
    def draw(p):
        body, rim = (0.25, 0.32, 0.5), (0.72, 0.74, 0.78)
        p.fill(images.circle(94, 64, 30), (1.0, 0.9, 0.5, 0.25))
        p.fill(images.rounded_box(24, 52, 82, 76, 8), body)
        p.fill(images.rounded_box(78, 46, 96, 82, 4), rim)
        p.fill(images.rounded_box(92, 50, 100, 78, 2), (1.0, 0.93, 0.62))
        p.fill(images.rounded_box(46, 58, 56, 70, 3), rim)
    return _slot_picture(draw)


def matchbox_picture():
    """A matchbox, its drawer half out with the match heads showing."""
    def draw(p):
        box, edge = (0.72, 0.2, 0.16), (0.4, 0.1, 0.08)
        p.fill(images.rounded_box(22, 50, 92, 92, 5), box)
        p.fill(images.rounded_box(22, 84, 92, 92, 3), edge)
        p.fill(images.rounded_box(62, 40, 110, 84, 4), (0.86, 0.8, 0.64))
        for x in (72, 84, 96):
            p.fill(images.capsule(x, 44, x, 74, 2.5), (0.9, 0.84, 0.7))
            p.fill(images.circle(x, 46, 5), (0.55, 0.12, 0.1))
    return _slot_picture(draw)


def outline_picture():
    """The selection outline: a warm ring around the slot."""
    p = images.Picture(SLOT, SLOT)
    p.fill(images.ring(images.rounded_box(4, 4, 124, 124, 18), 5), (1.0, 0.82, 0.4))
    return p


def bar_area_picture():
    """The bar's background: the area that takes the bar's taps, drawn as nothing, so that the
    slots' own tiles are the bar."""
    return images.Picture(4, 4)


images.PICTURES.extend([(PIC_CROWBAR, crowbar_picture), (PIC_OILCAN, oilcan_picture), (PIC_TORCH, torch_picture),
                        (PIC_MATCHBOX, matchbox_picture), (PIC_OUTLINE, outline_picture), (PIC_BAR_AREA, bar_area_picture)])


def inventory_object(id, name, text_tag, picture):
    return {"id": id, "name": name, "components": [comp("InventoryObject", {"textTag": text_tag, "screenSprite": picture})]}


def inventory_objects():
    """The "Objects" child of the level's inventory."""
    import cutscenes
    return {"name": "Objects", "children": [
        inventory_object("inv.crowbar", "Crowbar", "CrowbarPickUp", PIC_CROWBAR),
        inventory_object("inv.oilcan", "Oilcan", "OilcanPickUp", PIC_OILCAN),
        inventory_object("inv.torch", "Torch", "TorchPickUp", PIC_TORCH),
        inventory_object("inv.matchbox", "Matchbox", "MatchboxPickUp", PIC_MATCHBOX)] + cutscenes.prologue_inventory_objects()}


def _ui_rect(anchor_min, anchor_max, pivot, pos=(0, 0), size=(0, 0)):
    return comp("RectTransform", {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
                                  "anchoredPosition": list(pos), "sizeDelta": list(size)})


# A marked slot glows warm once and back (the bar plays a slot's "Selected" tweens when it is marked).
SLOT_SELECTED_TWEEN = comp("TweenAnimation", {
    "id": "Selected", "kind": "Color", "toColor": [1, 0.8, 0.45, 1], "duration": 0.15, "ease": "OutQuad",
    "loops": 1, "loopType": "Yoyo"})


def inventory_bar(size):
    """The bar at the bottom left of the level screen: its background, its slots (laid out along
    the button holder, which the bar places from the preset) and the selection outline."""
    corner = ([0, 0], [0, 0], [0, 0])
    width = SLOT_STEP * BAR_SLOTS + 2 * 20
    background = {"name": "Background", "active": False, "components": [
        _ui_rect(*corner, pos=(0, 0), size=(width, size + 40)),
        comp("Image", {"sprite": PIC_BAR_AREA, "color": [1, 1, 1, 0.4], "raycastTarget": True}),
        comp("ImageFadeTarget"), comp("FadeTool", {"fadeAlphaMax": 0.4})]}
    slots = []
    for i in range(BAR_SLOTS):
        slot_id = "inventory.slot%d" % i
        press = {"target": {"ref": INVENTORY_BAR, "type": "InventoryUI"}, "method": "ButtonClicked",
                 "arg": {"ref": slot_id, "type": "InventoryObjectHolder"}}
        slots.append({"id": slot_id, "name": "Slot%d" % i, "active": False, "components": [
            _ui_rect(*corner, pos=(i * SLOT_STEP, 0), size=(size, size)),
            comp("Image", {"color": [1, 1, 1, 1], "raycastTarget": True}),
            comp("ImageFadeTarget"), comp("FadeTool"),
            comp("Button", {"interactable": True, "normalColor": [1, 1, 1, 1], "highlightedColor": [1, 0.95, 0.85, 1],
                            "pressedColor": [0.8, 0.77, 0.7, 1], "disabledColor": [1, 1, 1, 1], "onClick": [press]}),
            comp("InventoryObjectHolder"), SLOT_SELECTED_TWEEN]})
    holder = {"name": "ButtonHolder", "components": [_ui_rect(*corner, size=(size, size))], "children": slots}
    outline = {"id": "inventory.outline", "name": "Outline", "active": False, "components": [
        _ui_rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], size=(size, size)),
        comp("Image", {"sprite": PIC_OUTLINE, "color": [1, 1, 1, 1], "raycastTarget": False}),
        comp("ImageFadeTarget"), comp("FadeTool")]}
    return {"id": INVENTORY_BAR, "name": "InventoryBar", "components": [
        _ui_rect([0, 0], [1, 1], [0.5, 0.5]),
        comp("InventoryUI", {"buttonOutline": {"ref": "inventory.outline"}})],
        "children": [background, holder, outline]}


def branches(name, wanted, reusable, branch_list):
    """An item's inventory handler: the objects it wants and takes again, and one branch per object
    (an action handler whose holder names the object)."""
    children = []
    for obj_id, obj_name, actions in branch_list + [(None, "Default", [cannot_use()])]:
        if obj_id is None:
            children.append({"name": obj_name, "components": [comp("SceneItemActionHandler")], "children": actions})
            continue
        children.append({"name": obj_name, "components": [
            comp("SceneItemActionHandler"), comp("InventoryObjectHolder", {"obj": {"ref": obj_id, "type": "InventoryObject"}})],
            "children": actions})
    return {"name": "InventoryHandler", "components": [comp("SceneItemInventoryHandler", {
        "desiredObjects": [{"ref": o, "type": "InventoryObject"} for o in wanted],
        "reusableObjects": [{"ref": o, "type": "InventoryObject"} for o in reusable]})],
        "children": children}


def use_action(name, text_key, anim="Operate", once=True, fields=None, goal_x=0.6):
    f = {"useInventoryObject": True, "goToNextAfterTouch": once, "iconType": "Inventory"}
    f.update(fields or {})
    a = general(name, text_key, "Inventory", f, anim=anim, goal_x=goal_x)
    a["position"] = [goal_x, FEET_Y, 0]  # her stop point on the bottom floor
    return a


def cannot_use():
    """The "Default" branch's action: any other object does not work here."""
    a = general("DefaultState", "CannotUse", "Inventory", {"goToNextAfterTouch": False, "iconType": "Inventory"})
    a["position"] = [0.6, FEET_Y, 0]
    return a


def pick_up(name, obj_id, text_key, reusable=False, goal_x=0.0):
    return {"name": name, "components": [comp("SceneActionPickUp", {
        "inventoryObject": {"ref": obj_id, "type": "InventoryObject"}, "itemActionTextKey": text_key,
        "talkHead": images.HEAD_SOLENNE, "reusablePickUp": reusable, "iconType": "PickUp"})],
        # Her stop point on the bottom floor; she reaches for the goal above it.
        "position": [goal_x, FEET_Y, 0],
        "children": [{"name": "Goal", "position": [goal_x, FEET_Y + 0.6, 0]}]}


def booth_items(rooms_id):
    """The things inside the cellar's booth (building.booth), below its inner room, so that their
    icons show only while she is inside: the shelf on cell 6 to look at and the matchbox on cell 8
    to take. Their triggers cover the booth's three cells, wherever inside she stands."""
    shelf = item("item.boothshelf", "BoothShelf", 6, (3, 1), [
        sprite("Board", [0, -2.5], [0.9, 0.08], [0.42, 0.3, 0.18]),
        sprite("Jar", [-0.2, -2.3], [0.22, 0.32], [0.6, 0.7, 0.65], z=-0.03),
        sprite("Tin", [0.2, -2.35], [0.26, 0.22], [0.5, 0.5, 0.55], z=-0.03)],
        [action("LookAt", "LookBoothShelf", "LookAt", "LookAt")], rooms_id)
    matches = item("item.matchbox", "Matchbox", 8, (3, 1), [
        sprite("Stool", [0, -3.2], [0.5, 0.8], [0.4, 0.3, 0.2]),
        sprite("Box", [0, -2.75], [0.24, 0.12], [0.72, 0.2, 0.16], z=-0.03)],
        [pick_up("Take", "inv.matchbox", "TakeMatchbox")], rooms_id)
    # Once taken, the box leaves the stool and the matchbox has nothing more to offer.
    box = matches["children"][0]["children"][1]
    box["id"] = "booth.matchbox.box"
    take = matches["children"][2]["children"][0]["components"][0]["fields"]
    take.update({"removeIcon": True, "deactivate": [{"ref": "booth.matchbox.box"}]})
    for column, o in ((6, shelf), (8, matches)):
        o["components"][0]["fields"]["isInInnerRoom"] = True
        # The trigger's cells are the booth's, centred on the middle one.
        o["children"][1]["position"][0] = column_x(7) - column_x(column)
    return [shelf, matches]


BOOTH_ACTION_LINES = [
    "LookBoothShelf;Look;;Heroine;;;Jars of screws. Someone sorted them by size.",
    "TakeMatchbox;Take;;Heroine;;;A matchbox. It rattles.",
]


def toolbox_item(rooms_id):
    """The toolbox: the crowbar first, then the oil can (with the timelines of cutscenes.py), then
    the torch as often as it is put back."""
    import cutscenes
    return item("item.toolbox", "Toolbox", 2, (1, 1), [
        sprite("Box", [0, -3.35], [0.9, 0.5], [0.55, 0.12, 0.1]),
        sprite("Handle", [0, -3.0], [0.4, 0.12], [0.2, 0.2, 0.22], z=-0.03)],
        [pick_up("TakeCrowbar", "inv.crowbar", "TakeCrowbar"),
         cutscenes.with_oilcan_timelines(pick_up("TakeOilcan", "inv.oilcan", "TakeOilcan")),
         pick_up("TakeTorch", "inv.torch", "TakeTorch", reusable=True)], rooms_id)


def add_inventory_branches(items_by_name):
    """The inventory handlers of the items that want or take an object."""
    crate = items_by_name["Crate"]
    slat = crate["children"][0]["children"][1]
    slat["id"] = "crate.slat"
    crate["children"].insert(2, branches("Crate", ["inv.crowbar"], [], [
        ("inv.crowbar", "Crowbar", [use_action("PryOpen", "CratePried", fields={"deactivate": [{"ref": "crate.slat"}]})])]))
    fuse = items_by_name["FuseBox"]
    fuse["children"].insert(2, branches("FuseBox", ["inv.oilcan"], [], [
        ("inv.oilcan", "Oilcan", [use_action("OilLever", "FuseOiled")])]))
    curtain = items_by_name["Curtain"]
    curtain["children"].insert(2, branches("Curtain", ["inv.oilcan"], [], [
        ("inv.oilcan", "Oilcan", [use_action("OilRod", "CurtainOiled", goal_x=0.0)])]))
    board = items_by_name["Noticeboard"]
    board["children"].insert(2, branches("Noticeboard", [], ["inv.torch"], [
        ("inv.torch", "Torch", [use_action("ReadByTorch", "BoardByTorch", anim="LookAt", once=False)])]))


INVENTORY_ACTION_LINES = [
    "TakeCrowbar;Take;;Heroine;;;A crowbar. That might open something.",
    "TakeOilcan;Take;;Heroine;;;An oil can, still half full.",
    "TakeTorch;Take;;Heroine;;;A torch.",
    "CratePried;Use;;Heroine;;;The lid gives with a groan.",
    "FuseOiled;Use;;Heroine;;;The lever moves freely now.",
    "CurtainOiled;Use;;Heroine;;;The rings slide without a sound now.",
    "BoardByTorch;Look;;Heroine;;;In the torchlight: a name, scratched out.",
]
ACTION_LINES += INVENTORY_ACTION_LINES + BOOTH_ACTION_LINES
ACTION_LINES += npcs.ACTION_LINES

INVENTORY_LINES = [
    "CrowbarPickUp;the crowbar in the toolbox;;;Tool;A crowbar;Cold iron<d> one end split like a claw.",
    "OilcanPickUp;the oil can in the toolbox;;;Tool;An oil can;It smells of machines and old rooms.",
    "TorchPickUp;the torch in the toolbox;;;Tool;A torch;The batteries rattle<d> but it works.",
    "MatchboxPickUp;the matchbox in the booth;;;Tool;A matchbox;Three matches left.",
]


# ---------------------------------------------------------------------------------------------
# "1_a_Arrival": the warehouse's items. Layer 0 (the front), along the bottom floor by column: the
# toolbox with the pliers (0, then only a look), the night rota to read (2), the cupboard (6) and
# the crates (10) to hide in and behind while the corridor guard walks past, the store door (13,
# building.py). Layer 1 (the back): the key on its hook (11, under the store camera's eye), the
# camera's cable box (12: the pliers cut the cable and switch the camera off) and the loading
# door (0, behind the guard room's guard): locked until the key turns in it, then the way out,
# whose timeline ends the scene. Layer 2 (the skull room, behind the Entrance): the shelf with the
# skull trophy (0), which its cheat guard lets her take only while the room's guard looks away.

PIC_PLIERS = "images/inventory/Pliers.png"
PIC_KEY = "images/inventory/StoreKey.png"
PIC_SKULL = "images/inventory/Skull.png"
EXIT_TIMELINE = "timelines/LoadingDoor.json"
EXIT_VEIL_TIME = 0.8   # the screen fades to black over this long as she steps out
EXIT_END = 1.0         # then the scene ends (its sound fades out over EXIT_SOUND_FADE)
EXIT_SOUND_FADE = 1.0


def pliers_picture():
    """A pair of pliers, jaws up and to the right, red grips."""
    def draw(p):
        steel, grip = (0.68, 0.7, 0.74), (0.75, 0.15, 0.12)
        p.fill(images.union(images.capsule(64, 64, 96, 30, 5), images.capsule(64, 64, 100, 40, 5)), steel)
        p.fill(images.circle(64, 64, 8), (0.45, 0.47, 0.5))
        p.fill(images.capsule(60, 68, 30, 104, 7), grip)
        p.fill(images.capsule(68, 70, 44, 108, 7), grip)
    return _slot_picture(draw)


def key_picture():
    """A long iron key: its ring at the left, the bit at the right."""
    def draw(p):
        iron = (0.78, 0.66, 0.35)
        p.fill(images.ring(images.circle(38, 64, 18), 7), iron)
        p.fill(images.capsule(54, 64, 104, 64, 5), iron)
        p.fill(images.rounded_box(88, 64, 98, 84, 2), iron)
        p.fill(images.rounded_box(100, 64, 108, 78, 2), iron)
    return _slot_picture(draw)


def skull_picture():
    """A bone-white skull, face on: the dome, the jaw, dark eye sockets and the nose."""
    def draw(p):
        bone, shade, dark = (0.92, 0.89, 0.8), (0.72, 0.68, 0.58), (0.12, 0.1, 0.1)
        p.fill(images.union(images.ellipse(64, 56, 34, 32), images.rounded_box(44, 70, 84, 100, 8)), bone)
        p.fill(images.rounded_box(48, 92, 80, 100, 3), shade)
        for x in (50, 78):
            p.fill(images.ellipse(x, 62, 9, 10), dark)
        p.fill(images.polygon([(64, 72), (59, 84), (69, 84)]), dark)
        for x in (54, 61, 68, 75):
            p.fill(images.rounded_box(x - 2, 90, x + 2, 100, 1), dark)
    return _slot_picture(draw)


images.PICTURES.extend([(PIC_PLIERS, pliers_picture), (PIC_KEY, key_picture), (PIC_SKULL, skull_picture)])


def arrival_inventory_objects():
    return {"name": "Objects", "children": [
        inventory_object("inv.pliers", "Pliers", "PliersPickUp", PIC_PLIERS),
        inventory_object("inv.key", "Key", "StoreKeyPickUp", PIC_KEY),
        inventory_object("inv.skull", "Skull", "SkullPickUp", PIC_SKULL)]}


# Per scene: the "Objects" of the level's inventory (the others have the prologue's).
INVENTORIES = {"1_a_Arrival": arrival_inventory_objects}


def scene_inventory_objects(scene):
    make = INVENTORIES.get(scene)
    return make() if make else inventory_objects()


def arrival_items(rooms_id):
    """The front layer's items: the toolbox, the rota and the two hiding places."""
    toolbox = item("item.toolbox", "Toolbox", 0, (1, 1), [
        sprite("Box", [0, -3.35], [0.9, 0.5], [0.2, 0.3, 0.5]),
        sprite("Handle", [0, -3.0], [0.4, 0.12], [0.2, 0.2, 0.22], z=-0.03)],
        [pick_up("TakePliers", "inv.pliers", "TakePliers"), action("LookAt", "ToolboxEmpty", "LookAt", "LookAt")], rooms_id)
    rota = item("item.rota", "Rota", 2, (1, 1), [
        sprite("Board", [0, -2.0], [0.8, 1.0], [0.42, 0.3, 0.18]),
        sprite("Sheet", [0, -2.0], [0.6, 0.8], [0.9, 0.88, 0.8], z=-0.03)],
        [action("Read", "ReadRota", "LookAt", "LookAt")], rooms_id)
    cupboard = hiding_place("item.cupboard", "Cupboard", "cupboard", 6, [
        sprite("Body", [0, -2.4], [1.1, 2.4], [0.32, 0.24, 0.16]),
        sprite("Gap", [0, -2.4], [0.05, 2.2], [0.12, 0.09, 0.06], z=-0.03),
        sprite("Knob", [0.15, -2.4], [0.08, 0.08], [0.8, 0.7, 0.4], z=-0.03)], rooms_id)
    crates = hiding_place("item.crates", "Crates", "crates", 10, [
        sprite("Low", [0, -3.05], [1.4, 1.1], [0.55, 0.4, 0.22]),
        sprite("High", [0.1, -1.95], [1.0, 1.1], [0.5, 0.36, 0.2], z=-0.03),
        sprite("Slat", [0, -3.05], [1.4, 0.1], [0.4, 0.28, 0.15], z=-0.04)], rooms_id)
    return [toolbox, rota, cupboard, crates]


def exit_timeline():
    """The loading door's way out: she is handed to the timeline, the screen fades to black and the
    scene ends."""
    return {"duration": EXIT_END + 0.1, "tracks": [
        {"type": "ActivationTrack", "name": "Veil", "clips": [{"start": 0, "duration": EXIT_END + 0.1}]},
        {"type": "SignalTrack", "name": "Control", "signals": [
            {"time": 0, "name": "TakeControl"}, {"time": EXIT_END, "name": "NextScene"}]}]}


def exit_player():
    """The way out's timeline player, with the black veil it fades up over the whole screen."""
    id = "exit.timeline"
    tm = {"ref": "lm", "type": "TimelineManager"}
    veil = {"id": "exit.veil", "name": "Veil", "active": False, "components": [
        comp("Canvas", {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 90}),
        comp("Image", {"color": [0, 0, 0, 0], "raycastTarget": True}),
        comp("TweenAnimation", {"kind": "Fade", "toAlpha": 1.0, "duration": EXIT_VEIL_TIME, "ease": "InOutQuad",
                                "autoPlay": True})]}
    return {"id": id, "name": "WayOut", "components": [
        comp("TimelinePlayer", {"timeline": EXIT_TIMELINE, "playOnAwake": False, "wrapMode": "Hold",
                                "bindings": [{"track": "Veil", "target": {"ref": "exit.veil"}},
                                             {"track": "Control", "target": {"ref": id}}]}),
        comp("SignalReceiver", {"reactions": [
            {"signal": "TakeControl", "bindings": [{"target": tm, "method": "StartControl", "arg": {"ref": id, "type": "TimelinePlayer"}}]},
            {"signal": "NextScene", "bindings": [{"target": tm, "method": "GotoNextScene", "arg": EXIT_SOUND_FADE}]}]})],
        "children": [veil]}


def loading_door(rooms_id):
    """The loading door at the guard room's far end (layer 1, column 0): locked until the key has
    been used on it; then it opens onto the yard and the scene ends."""
    locked = {"name": "Locked", "components": [comp("SceneActionLocked", {
        "viewDirection": "Left", "actionAnim": "None", "actionTextKey": "LoadingDoorLocked", "textStart": "OnActionChange",
        "iconType": "OpenDoor", "talkHead": images.HEAD_SOLENNE, "goToNextAfterTouch": False,
        "lockGameObject": {"ref": "exit.unlock"}})]}
    out = general("GoOut", "", "OpenDoor", {"viewDirection": "Left", "goToNextAfterTouch": False,
                                            "playable": {"ref": "exit.timeline", "type": "TimelinePlayer"}},
                  children=[exit_player()])
    door = item("item.loadingdoor", "LoadingDoor", 0, (1, 1), [
        sprite("Leaf", [0, -2.35], [1.0, 2.5], [0.28, 0.3, 0.32]),
        sprite("Bar", [0, -2.5], [0.9, 0.12], [0.5, 0.45, 0.35], z=-0.03),
        sprite("Lock", [0.3, -2.3], [0.14, 0.2], [0.8, 0.7, 0.4], z=-0.03)], [locked, out], rooms_id)
    unlock = use_action("Unlock", "LoadingDoorUnlocked", goal_x=0.0)
    unlock["id"] = "exit.unlock"
    door["children"].insert(2, branches("LoadingDoor", ["inv.key"], [], [("inv.key", "Key", [unlock])]))
    return door


def arrival_back_items(rooms_id):
    """The back layer's items: the key on its hook, the cable box and the loading door."""
    import security
    hook = item("item.keyhook", "KeyHook", 11, (1, 1), [
        sprite("Board", [0, -2.3], [0.6, 0.5], [0.36, 0.26, 0.18]),
        sprite("Key", [0, -2.4], [0.12, 0.3], [0.85, 0.72, 0.35], z=-0.03)],
        [pick_up("Take", "inv.key", "TakeKey")], rooms_id)
    key = hook["children"][0]["children"][1]
    key["id"] = "keyhook.key"
    hook["children"][2]["children"][0]["components"][0]["fields"].update(
        {"removeIcon": True, "deactivate": [{"ref": "keyhook.key"}]})
    box = item("item.cablebox", "CableBox", 12, (1, 1), [
        sprite("Box", [0, -2.2], [0.6, 0.7], [0.42, 0.44, 0.46]),
        sprite("Wires", [0, -2.5], [0.4, 0.1], [0.75, 0.3, 0.15], z=-0.03)],
        [action("LookAt", "LookCableBox", "LookAt", "LookAt")], rooms_id)
    cut = use_action("CutCable", "CableCut", fields={"deactivate": [{"ref": security.STORE_CAMERA}]}, goal_x=0.0)
    box["children"].insert(2, branches("CableBox", ["inv.pliers"], [], [("inv.pliers", "Pliers", [cut])]))
    return [hook, box, loading_door(rooms_id)]


def skull_shelf(rooms_id):
    """The skull room's shelf (layer 2, column 0) with the skull trophy on it. Its first entry is a
    cheat guard: while the room's walking guard looks away (his back to the shelf) she takes the
    skull ("Take", a pick-up); while he faces her as she begins, or once he turns to her while she
    still walks to it, she is caught instead ("Caught": her line, which she can try again after)
    and he stops and looks around. With the skull taken the shelf is only to look at."""
    take = pick_up("Take", "inv.skull", "TakeSkull")
    take["id"] = "skull.take"
    take["components"][0]["fields"]["deactivate"] = [{"ref": "skullshelf.skull"}]
    # The same icon as the pick-up's: the icon does not tell her whether he is looking.
    caught = general("Caught", "SkullCaught", "PickUp", {"goToNextAfterTouch": False, "viewDirection": "Right"})
    caught["id"] = "skull.caught"
    guard = {"name": "CheatGuard", "components": [comp("SceneActionCheatGuard", {
        "discovered": {"ref": "skull.caught", "type": "SceneActionMulti"},
        "cheat": {"ref": "skull.take", "type": "SceneActionPickUp"},
        "walkingGuard": {"ref": npcs.SKULL_GUARD_ID, "type": "GuardWalking"},
        "discoveredSeguernce": {"ref": npcs.SKULL_SPOTTED, "type": "AnimationSequence"}})],
        "children": [caught, take]}
    skull = sprite("Skull", [0.05, -2.15], [0.34, 0.32], [0.9, 0.87, 0.78], z=-0.03)
    skull["id"] = "skullshelf.skull"
    skull["children"] = [{"name": n, "position": [x, y, -0.005], "components": [comp("SpriteRenderer", {"color": c, "size": size})]}
                         for n, x, y, c, size in (("EyeLeft", -0.07, 0.02, [0.12, 0.1, 0.1], [0.08, 0.09]),
                                                  ("EyeRight", 0.07, 0.02, [0.12, 0.1, 0.1], [0.08, 0.09]),
                                                  ("Jaw", 0.0, -0.13, [0.78, 0.74, 0.64], [0.2, 0.08]))]
    return item("item.skullshelf", "SkullShelf", 0, (1, 1), [
        sprite("Bracket", [0, -2.55], [0.08, 0.3], [0.3, 0.22, 0.15]),
        sprite("Board", [0, -2.36], [0.9, 0.08], [0.42, 0.3, 0.18], z=-0.025),
        skull], [guard, action("LookAt", "SkullShelfEmpty", "LookAt", "LookAt")], rooms_id)


def skull_room_items(rooms_id):
    """The skull room's items (building.py places them in the room)."""
    return [skull_shelf(rooms_id)]


ARRIVAL_ACTION_LINES = [
    "TakePliers;Take;;Heroine;;;Pliers. Someone left them in a hurry.",
    "ToolboxEmpty;Look;;Heroine;;;Only rust and bent nails now.",
    "ReadRota;Look;;Heroine;;;Night rota: one walks the corridor<d> one keeps the loading door.<br>And the camera in the store never sleeps.",
    "TakeKey;Take;;Heroine;;;The loading door's key. Heavy.",
    "LookCableBox;Look;;Heroine;;;The camera's cable runs into this box.",
    "CableCut;Use;;Heroine;;;Snip. The red light goes out.",
    "LoadingDoorLocked;Open;;Heroine;;;Locked. The key must be somewhere in here.",
    "LoadingDoorUnlocked;Use;;Heroine;;;The key turns. Slowly<d> quietly.",
    "TakeSkull;Take;;Heroine;;;Got it. He never turned round.",
    "SkullCaught;Take;;Heroine;;;He is looking right at me. Not now.",
    "SkullShelfEmpty;Look;;Heroine;;;Only a ring in the dust where the skull sat.",
]
ACTION_LINES += ARRIVAL_ACTION_LINES

INVENTORY_LINES += [
    "PliersPickUp;the pliers in the warehouse toolbox;;;Tool;Pliers;Insulated grips. They would cut a wire.",
    "StoreKeyPickUp;the key in the warehouse store;;;Key;The loading door's key;Long<d> iron<d> stamped <q>LOADING<q>.",
    "SkullPickUp;the skull trophy in the warehouse's skull room;;;Trophy;A skull;Polished smooth by many hands. Someone's prize.",
]
