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
(3), the curtain to hide behind (7), the lamp (9), the fuse box (11: its switch, a tween timer,
then nothing) and the crate (12: a look, then a stop action with a line). The actions' animations
stay None until her item states play them.
"""
import images
import item_selectors
import skeletons

TILE = 1.2
FLOOR_ROW_Y = -3.0
FEET_Y = -3.6
ICON_Y = -0.9  # the icons float above her head


def comp(type_name, fields=None):
    c = {"type": type_name}
    if fields: c["fields"] = fields
    return c


def column_x(column):
    return round(TILE * (column + 0.5 - 7), 4)


def sprite(name, pos, size, color, z=-0.02):
    return {"name": name, "position": [pos[0], pos[1], z], "components": [comp("SpriteRenderer", {"color": color, "size": size})]}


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
    lamp = item("item.lamp", "Lamp", 9, (2, 1), [
        sprite("Stand", [0.6, -3.0], [0.12, 1.2], [0.25, 0.22, 0.2]),
        sprite("Shade", [0.6, -2.3], [0.6, 0.4], [0.98, 0.85, 0.5], z=-0.03)],
        [action("LookLit", "LookLampLit", "LookAt", "LookAt", 0.6)], rooms_id,
        dark_actions=[action("SwitchOn", "LookLampDark", "Operate", "Operate", 0.6)],
        dark_looks=[sprite("Stand", [0.6, -3.0], [0.12, 1.2], [0.18, 0.16, 0.15]),
                    sprite("Shade", [0.6, -2.3], [0.6, 0.4], [0.35, 0.32, 0.28], z=-0.03)])
    crate = item("item.crate", "Crate", 12, (2, 1), [
        sprite("Box", [0.6, -3.1], [1.1, 1.0], [0.55, 0.4, 0.22]),
        sprite("Slat", [0.6, -3.1], [1.1, 0.12], [0.4, 0.28, 0.15], z=-0.03)],
        [action("LookAt", "LookCrate", "LookAt", "LookAt", 0.6)], rooms_id,
        extra=[comp("Obstacle", {"tileLayerMax": 1})])
    light = {"name": "LampLight", "components": [comp("ItemLight", {
        "items": [{"ref": "item.lamp", "type": "SceneItem"}],
        "lightOff": {"ref": "lamp.dark", "type": "FadeTool"}, "turnedOff": True})],
        "children": [dark_overlay("lamp.dark", (5.4, -0.8), (6.2, 7.6))]}
    crate["children"][2]["children"].append(stop_action("Listen", "ListenCrate", 1.0))
    fuse, curtain = fuse_box(rooms_id), curtain_item(rooms_id)
    return [board, lamp, crate, light, fuse, curtain] + item_selectors.prologue_selectors(rooms_id, lamp)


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
        sprite("Leaf", [0.6, -3.0], [1.1, 2.2], [0.3, 0.2, 0.14]),
        sprite("Handle", [1.0, -3.0], [0.12, 0.12], [0.8, 0.7, 0.4], z=-0.03)],
        [locked, go], rooms_id)


def fuse_box(rooms_id):
    """The fuse box: switching it on opens the door's lock and lights a spark; a tween timer lets
    the spark die down after two seconds; then it has nothing more to do."""
    spark = sprite("Spark", [0, -2.2], [0.2, 0.2], [1.0, 0.9, 0.4], z=-0.04)
    spark["id"] = "fuse.spark"
    spark["active"] = False
    switch = general("SwitchOn", "FuseBoxOn", "Operate", {"activate": [{"ref": "fuse.spark"}]}, anim="Operate")
    switch["id"] = "fuse.switch"
    hum = {"name": "Hum", "components": [comp("SceneActionTweenTimer", {
        "TimeInSec": 2.0, "tweenID": "fuse.hum", "deactivate": [{"ref": "fuse.spark"}], "iconType": "Operate"})]}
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
        [switch, hum, done], rooms_id)
    fb["children"][0]["children"].append(spark)
    return fb


def curtain_item(rooms_id):
    """A long curtain to hide behind, its hiding place on column 7: she steps in from column 6 or 8."""
    hide = {"name": "Hide", "position": [0, FLOOR_ROW_Y, 0], "components": [comp("SceneActionHide", {
        "useHideColor": True, "hiddenColor": [0.55, 0.55, 0.65, 1], "iconType": "SingleArrowUp",
        "startHide": {"ref": "curtain.in", "type": "AnimationCustom"},
        "endHide": {"ref": "curtain.out", "type": "AnimationCustom"}})],
        "children": [{"id": "curtain.in", "name": "StartHide", "components": [skeletons.HIDE_START]},
                     {"id": "curtain.out", "name": "EndHide", "components": [skeletons.HIDE_END]}]}
    return item("item.curtain", "Curtain", 7, (3, 1), [
        sprite("Cloth", [0, -2.6], [1.2, 2.8], [0.45, 0.12, 0.16]),
        sprite("Rod", [0, -1.15], [1.5, 0.08], [0.3, 0.25, 0.2], z=-0.03)],
        [hide], rooms_id)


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
] + item_selectors.ACTION_LINES
