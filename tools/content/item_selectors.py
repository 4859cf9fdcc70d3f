"""The sample level's items whose action lists hold a composite entry, on the upper floor of the
start layer (her feet at y 0, her tile in row 4):

    Radio     a toggle between switching it on (a green glow lights) and off again; silent at the start
    Door      a side selector: from the left it is bolted; from the right she slides the bolt back,
              which uses the selector up, and after that the door only has its look at the open bolt
    Portrait  a switch whose entry follows the lamp: while the lamp's dark "SwitchOn" action is still
              to run (the lamp is off) it is too dark to see, once the lamp is on she sees the picture

The module is named so that it does not hide the standard library's "selectors". Where each item
stands is in PLACES, so that the rooms can be reworked around them.
"""
import items

# Item -> (column, trigger width in tiles), on the start layer's upper floor.
PLACES = {"Radio": (8, 1), "Door": (9, 3), "Portrait": (10, 1)}
# The upper floor lies 3.6 above the bottom floor the item helpers place items on.
UPPER = 3.6


def upper(entry):
    entry["position"][1] = UPPER
    return entry


def placed(action, x=0.0):
    """The action stands at x from the item on her tile row (her stop point); its goal stays at the
    item's centre at her feet."""
    action["position"] = [x, items.FLOOR_ROW_Y, 0]
    goal = next(c for c in action["children"] if c["name"] == "Goal")
    goal["position"] = [-x, items.FEET_Y - items.FLOOR_ROW_Y, 0]
    return action


def repeatable(name, text_key, icon_type, fields=None, anim="LookAt", x=0.0):
    """A general action that stays for the next press (it does not hand over to the next entry)."""
    f = {"goToNextAfterTouch": False}
    f.update(fields or {})
    return placed(items.general(name, text_key, icon_type, f, anim=anim), x)


def radio(rooms_id):
    column, width = PLACES["Radio"]
    glow = items.sprite("Glow", [0, -2.85], [0.5, 0.12], [0.45, 0.95, 0.5], z=-0.04)
    glow["id"] = "radio.glow"
    glow["active"] = False
    on = repeatable("TurnOn", "RadioOn", "Operate", {"activate": [{"ref": "radio.glow"}]}, anim="Operate")
    on["id"] = "radio.on"
    off = repeatable("TurnOff", "RadioOff", "Operate", {"deactivate": [{"ref": "radio.glow"}]}, anim="Operate")
    off["id"] = "radio.off"
    toggle = {"name": "ActionToggle", "components": [items.comp("SceneActionToggle", {
        "turnOnAction": {"ref": "radio.on"}, "turnOffAction": {"ref": "radio.off"}, "startAsOn": False})],
        "children": [on, off]}
    r = items.item("item.radio", "Radio", column, (width, 1), [
        items.sprite("Cabinet", [0, -3.15], [0.8, 0.9], [0.4, 0.26, 0.16]),
        items.sprite("Dial", [0, -3.0], [0.5, 0.3], [0.85, 0.8, 0.6], z=-0.03), glow], [toggle], rooms_id)
    return upper(r)


def door(rooms_id):
    column, width = PLACES["Door"]
    left = repeatable("FromLeft", "DoorBolted", "OpenDoor", {"viewDirection": "Right"}, x=-items.TILE)
    left["id"] = "sidedoor.left"
    right = placed(items.general("FromRight", "DoorUnbolt", "OpenDoor", {"viewDirection": "Left"}, anim="Touch"), items.TILE)
    right["id"] = "sidedoor.right"
    selector = {"name": "SideSelector", "components": [items.comp("SceneActionSelectorVertical", {
        "leftAction": {"ref": "sidedoor.left", "type": "SceneActionMulti"},
        "rightAction": {"ref": "sidedoor.right", "type": "SceneActionMulti"},
        "leftRightDivider": {"ref": "sidedoor.divider"}})],
        "children": [left, right, {"id": "sidedoor.divider", "name": "Divider", "position": [0, items.FLOOR_ROW_Y, 0]}]}
    look = repeatable("LookOpen", "DoorOpenBothWays", "LookAt")
    d = items.item("item.sidedoor", "SideDoor", column, (width, 1), [
        items.sprite("Leaf", [0, -2.5], [0.9, 2.2], [0.36, 0.24, 0.16]),
        items.sprite("Bolt", [0.35, -2.5], [0.2, 0.08], [0.7, 0.7, 0.72], z=-0.03)], [selector, look], rooms_id)
    return upper(d)


def portrait(rooms_id, lamp):
    """lamp: the lamp item's entry; its dark "SwitchOn" action gets the id the switch refers to."""
    column, width = PLACES["Portrait"]
    dark_handler = next(c for c in lamp["children"] if c["name"] == "DarkActionHandler")
    switch_on = next(a for a in dark_handler["children"] if a["name"] == "SwitchOn")
    switch_on["id"] = "lamp.switchon"
    dark = repeatable("TooDark", "PortraitDark", "LookAt")
    dark["id"] = "portrait.dark"
    lit = repeatable("LookPortrait", "PortraitLit", "LookAt")
    lit["id"] = "portrait.lit"
    queue = [{"activeObject": {"ref": "lamp.switchon"}, "action": {"ref": "portrait.dark", "type": "SceneActionMulti"}},
             {"activeObject": None, "action": {"ref": "portrait.lit", "type": "SceneActionMulti"}}]
    switch = {"name": "ActionSwitch", "components": [items.comp("SceneActionSwitch", {"actionQueue": queue})],
              "children": [dark, lit]}
    p = items.item("item.portrait", "Portrait", column, (width, 1), [
        items.sprite("Frame", [0, -2.4], [0.8, 1.0], [0.5, 0.38, 0.16]),
        items.sprite("Picture", [0, -2.4], [0.6, 0.8], [0.35, 0.42, 0.5], z=-0.03)], [switch], rooms_id)
    return upper(p)


def prologue_selectors(rooms_id, lamp):
    """The radio, the side door and the portrait, for the sample level's item list."""
    return [radio(rooms_id), door(rooms_id), portrait(rooms_id, lamp)]


ACTION_LINES = [
    "RadioOn;Use;;Heroine;;;Static, then a slow waltz. Very quietly.",
    "RadioOff;Use;;Heroine;;;Click. Better not wake anyone.",
    "DoorBolted;Open;;Heroine;;;Bolted from the other side.",
    "DoorUnbolt;Open;;Heroine;;;I slide the bolt back.",
    "DoorOpenBothWays;Look;;Heroine;;;The bolt is back. It opens from both sides now.",
    "PortraitDark;Look;;Heroine;;;Too dark to see what it shows.",
    "PortraitLit;Look;;Heroine;;;A woman at a window, her finger to her lips.",
]
