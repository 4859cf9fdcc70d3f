"""The sample level's building: the rooms of its game layers, their covers, cameras and colour
box, the gates between the rooms and the door between the layers.

"0_b_Prologue" layer 0 (the grid of floorplans.py: x -8.4 .. 8.4, y -4.8 .. 4.8):

    Hall      x -8.4 .. 0, the whole height: the bottom floor's left half, the ladder and its
              landing, the flight up; the door to the cellar at its left end
    Workshop  x 0 .. 8.4, below y -1.2: the bottom floor's right half, tinted by a colour box
              (the lamp's warm light across the floor); its corner area (cameras.corner_area)
              frames the right part of the floor closer
    Loft      x 0 .. 8.4, above y -1.2: the upper floor at the top of the flight

    WorkshopDoor a side door (open) on the bottom floor between Hall and Workshop at x 0, and a
                 scene item whose icon walks her through (the Loft's "SideDoor" is another item)
    FlightGate   a passage (open) at the top of the flight between Hall and Loft

Layer 1 is one room, the Cellar, with a booth (an inner room) on its floor, entered by its door
item, with a shelf and a matchbox inside; its exit door leads back through the cellar door. Every room has covers that hide it until she has been in it and a
room camera (ids "cam.<room>", the rooms "room.<room>"), so that other cameras can be added to a
room by id.

"1_a_Arrival", the warehouse (its rooms show each other, before she has been in them, so that she
sees the guards before she walks in on them):

    layer 0   Entrance (x -8.4 .. -3.6: the start, the toolbox and the rota) and Corridor (x -3.6
              .. 8.4: the walking guard's beat, the cupboard and the crates to hide in and behind),
              joined by an open doorway; the store door (column 13) leads to layer 1
    layer 1   Store (x 0 .. 8.4, the whole height: its back door at column 13, the key and the
              camera's cable box, the camera's body and cable on its ceiling, its flight up to the
              gallery), GuardRoom (x -8.4 .. 0 below y -1.2: the standing guard, the loading door at
              column 0, the far flight's foot) and Gallery (above it: the walk over the guard room);
              an open doorway joins Store and GuardRoom on the floor, passages the gallery's two
              flights
    layer 2   SkullRoom (x -8.4 .. 0 below y 0, solid masonry around it: the skull shelf at
              column 0, its door back to the Entrance at column 1, the walking guard's beat
              beyond); the Entrance's side door (column 1) leads to it
"""

from level import comp, sprite, world_label
import ambience
import cameras
import floorplans
import items
from common import ref

TILE = 1.2
RESPAWN_COLUMN = 2
FLOOR_ROW_Y = -3.0   # the cell row she walks in on the bottom floor
FEET_Y = -3.6
COVER_KEY = 101      # the layer depth key of room covers
COVER = [0.025, 0.025, 0.04, 1.0]
DOOR_FRAME = [0.22, 0.16, 0.12]
# The room cameras show the whole floor plan, as the level's default view does, so that a screen
# point means the same world point in every room.
FULL_VIEW = ((0.0, 0.0), 5.0)


def column_x(column):
    return round(TILE * (column + 0.5 - 7), 4)


def faded(o):
    """Gives a sprite entry the fade tool the covers and layer fades use."""
    o["components"].append(comp("FadeTool"))
    return o


def cover(o):
    """A cover sprite: faded, and drawn over the floor plan's looks (which lie at the icons' depth)."""
    o["components"][0]["fields"]["sortingOrder"] = 1
    return faded(o)


def room(key, name, centre, size, camera, zoom_in=(), zoom_out=(), children=(), cameras_extra=(), seen_before=False):
    """One room: its border box, its cover, its camera (with cameras_extra beside it in "Cameras":
    further cameras and the room's "CameraAreas") and whatever else it holds. A room seen_before
    can be uncovered by another room's lists before she has been in it."""
    cam_pos, cam_size = camera
    cam_id = "cam." + key
    covers = {"zoomInUncoverList": [ref("room." + r, "RoomScript") for r in zoom_in],
              "zoomOutUncoverList": [ref("room." + r, "RoomScript") for r in zoom_out]}
    if seen_before:
        covers = dict({"coverRoomUntilRevealed": False}, **covers)
    children = list(children) + ambience.room_children(key)
    return {"id": "room." + key, "name": name, "components": [
        comp("RoomScript", {"zoomInCamera": ref(cam_id, "VirtualCamera")}),
        comp("RoomCoverController", covers)],
        "children": [
            {"name": "Borders", "children": [
                {"name": "Box", "position": [centre[0], centre[1], 0], "scale": [size[0], size[1], 1]}]},
            {"name": "Covers", "position": [0, 0, round(-0.01 * COVER_KEY, 4)], "children": [
                cover(sprite(name + "Cover", centre, size, COVER))]},
            {"name": "Cameras", "children": [
                {"id": cam_id, "name": name + "Camera", "tag": "RoomCamera", "position": [cam_pos[0], cam_pos[1], 0],
                 "components": [comp("VirtualCamera", {"orthographicSize": cam_size, "follow": ref(cam_id)}),
                                cameras.aspect_settings(cam_id, cam_pos, cam_size)]}] +
                list(cameras_extra)},
        ] + list(children)}


def room_sign(text, centre, width, height=0.5, size=0.3):
    """The room's name on a board on its back wall, above the heads of those who walk there:
    behind whoever passes it, and hidden with the room by the room's cover."""
    return {"name": "Name", "children": [
        sprite("Board", centre, [width, height], [0.14, 0.12, 0.11], key=1),
        world_label("Text", text, centre, size, color=(0.85, 0.8, 0.68), key=2)]}


def colour_box(name, centre, size, corners):
    tl, tr, bl, br = corners
    return {"name": "ColorBoxes", "children": [
        {"name": name, "position": [centre[0], centre[1], 0], "scale": [size[0], size[1], 1],
         "components": [comp("ColorBox", {"topLeft": tl, "topRight": tr, "bottomLeft": bl, "bottomRight": br})]}]}


def trigger(pos, tiles):
    return {"name": "Trigger", "position": [pos[0], pos[1], 0], "components": [comp("TriggerArea", {"tileSize": list(tiles)})]}


def side_door(rooms_id):
    """The open door between Hall and Workshop: its trigger on the two cells either side of x 0,
    its touch area over the doorway and the cover that hides the doorway while both rooms are.
    The door is also a scene item of its own: while she stands on its trigger its icon offers the
    room-gate action, which walks her through to the entry point on the far side."""
    # The left entry point stands clear of the flight's first step (cell 5).
    return doorway("gate.side", "WorkshopDoor", "hall", "workshop", 6, (-2.9, 1.8), rooms_id,
                   ("EnterPointHall", "EnterPointWorkshop"))


def doorway(gate_id, name, left, right, column, enter, rooms_id, enter_names=("EnterPointLeft", "EnterPointRight")):
    """An open side door on the bottom floor between the rooms left and right (their keys), in the
    wall between cells column and column + 1: its trigger on those two cells, its touch area over
    the doorway, the entry points (enter: x from the wall on either side) and the cover that hides
    the doorway while both rooms are covered. The door is also a scene item of its own: while she
    stands on its trigger its icon offers the room-gate action, which walks her through."""
    go_through = {"name": "EnterRoomState", "components": [comp("SceneActionRoomGate", {"iconType": "DobbeltArrowHorizontal"})]}
    wall = round(column_x(column) + TILE / 2, 4)
    o = {"id": gate_id, "name": name, "components": [
        comp("HorizontalGate", {"roomLeft": ref("room." + left, "RoomScript"), "roomRight": ref("room." + right, "RoomScript"),
                                "isOpen": True, "directionSelector": ref(gate_id + ".selector"),
                                "room1EnterPoint": ref(gate_id + ".left"), "room2EnterPoint": ref(gate_id + ".right")}),
        comp("SceneItem", {"type": "RoomGate"})],
        "children": [
            trigger((round(column_x(column) - wall, 4), FLOOR_ROW_Y), (2, 1)),
            {"name": "TouchArea", "position": [0, FLOOR_ROW_Y + 0.35, 0], "scale": [1.2, 2.5, 1]},
            {"id": gate_id + ".selector", "name": "Selector", "position": [0, FLOOR_ROW_Y, 0]},
            {"id": gate_id + ".left", "name": enter_names[0], "position": [enter[0], FLOOR_ROW_Y, 0]},
            {"id": gate_id + ".right", "name": enter_names[1], "position": [enter[1], FLOOR_ROW_Y, 0]},
            # The doorway in the wall, behind her and the things beside it as she walks through:
            # the opening, and its frame's posts and lintel just in front of it.
            {"name": "Doorway", "children": [
                sprite("Opening", [0, FEET_Y + 1.1], [1.1, 2.2], [0.1, 0.08, 0.07], key=1),
                sprite("PostLeft", [-0.65, FEET_Y + 1.2], [0.2, 2.4], DOOR_FRAME, key=1.5),
                sprite("PostRight", [0.65, FEET_Y + 1.2], [0.2, 2.4], DOOR_FRAME, key=1.5),
                sprite("Lintel", [0, FEET_Y + 2.3], [1.5, 0.2], DOOR_FRAME, key=1.5)]},
            {"name": "Cover", "position": [0, FLOOR_ROW_Y + 0.25, round(-0.01 * (COVER_KEY + 1), 4)], "components": [
                comp("SpriteRenderer", {"color": COVER, "size": [1.6, 3.0], "sortingOrder": 1}), comp("FadeTool")]},
            items.handler("ActionHandler", [go_through]),
            items.icon(gate_id, rooms_id)]}
    if wall:
        o["position"] = [wall, 0, 0]
    return o


def flight_gate():
    """The open passage at the top of the flight: her cells around the top step."""
    return passage("gate.flight", "FlightGate", "hall", "loft", 7)


def passage(gate_id, name, lower, upper, column, row_y=-0.6):
    """An open passage between the room lower and the room upper (their keys) at the top step of a
    flight (column, its row's centre row_y): her cells around the top step."""
    return {"id": gate_id, "name": name, "components": [
        comp("VerticalGate", {"roomLeft": ref("room." + lower, "RoomScript"), "roomRight": ref("room." + upper, "RoomScript"),
                              "isOpen": True})],
        "children": [trigger((column_x(column), row_y), (3, 3))]}


def stop_action(goal_x):
    """A layer door's action: she walks to the door and goes through; its icon is a door."""
    return {"name": "StopState", "components": [comp("SceneActionStop", {"viewDirection": "Both", "waitTime": 0.2,
                                                                          "iconType": "OpenDoor"})],
            "children": [{"name": "Goal", "position": [goal_x, FEET_Y, 0]}]}


def door_item(item_id, name, kind, gate, rooms_id, colour, column=0, width=2):
    """A door between the layers on the bottom floor, by default at its left end (cells 0 and 1);
    a door one cell wide stands on its cell."""
    mid = 0.6 if width == 2 else 0.0
    looks = [sprite("Door", [mid, FLOOR_ROW_Y + 0.25], [1.3 if width == 2 else 1.0, 2.7], colour, key=1),
             sprite("Handle", [mid + (0.45 if width == 2 else 0.3), FLOOR_ROW_Y + 0.1], [0.12, 0.12], [0.85, 0.75, 0.4], key=2)]
    o = items.item(item_id, name, column, (width, 1), looks, [stop_action(mid)], rooms_id, extra=[gate])
    o["components"][0]["fields"]["type"] = kind
    return o


def prologue_layer0(rooms_id):
    warm = ([1.0, 0.93, 0.8, 1], [1.0, 0.78, 0.55, 1], [1.0, 0.9, 0.75, 1], [1.0, 0.62, 0.38, 1])
    hall = room("hall", "Hall", (-4.2, 0.0), (8.4, 9.6), FULL_VIEW,
                children=[room_sign("Hall", [-3.2, 2.3], 1.1)])
    workshop = room("workshop", "Workshop", (4.2, -3.0), (8.4, 3.6), FULL_VIEW,
                    children=[colour_box("LampLight", (4.2, -3.0), (8.4, 3.6), warm),
                              room_sign("Workshop", [2.15, -1.42], 1.3, height=0.34, size=0.24)],
                    cameras_extra=cameras.corner_area())
    loft = room("loft", "Loft", (4.2, 1.8), (8.4, 6.0), FULL_VIEW,
                children=[room_sign("Loft", [5.6, 2.6], 1.1)])
    door = door_item("door.cellar", "CellarDoor", "EnterDoor", comp("EnterLayerGate", {"toLayer": ref("layer1", "GameLayer")}),
                     rooms_id, [0.3, 0.2, 0.12])
    # Where she restarts after a discovery: the Hall's floor by the west wall.
    respawn = {"name": "Respawn", "components": [comp("RespawnHandler")],
               "children": [trigger((column_x(RESPAWN_COLUMN), FLOOR_ROW_Y), (1, 1))]}
    return [hall, workshop, loft,
            {"name": "RoomGates", "children": [side_door(rooms_id), flight_gate()]},
            {"name": "EnterDoors", "children": [door]}, respawn]


# The booth stands over its floor of its own (floorplans.BOOTH_FLOOR), centred on its middle cell.
BOOTH_WIDTH = floorplans.BOOTH_FLOOR[1] - floorplans.BOOTH_FLOOR[0] + 1
BOOTH_COLUMN = floorplans.BOOTH_FLOOR[0] + BOOTH_WIDTH // 2
BOOTH_TIMELINE = "timelines/BoothDoor.json"


def booth_timeline():
    """The booth door's timeline: one signal at its start, which takes her in or out."""
    return {"duration": 0.1, "tracks": [{"type": "SignalTrack", "name": "Door", "signals": [{"time": 0, "name": "ChangeRoom"}]}]}


def booth_door(rooms_id):
    """The booth's door: an item on the booth's three cells, beside the booth's object so that the
    item manager keeps it on its tiles. Its one action, used again each time, walks her to the
    middle cell and plays the door's timeline, whose signal has the booth change between inside
    and outside."""
    player_id = "booth.door.player"
    player = {"id": player_id, "name": "DoorTimeline", "components": [
        comp("TimelinePlayer", {"timeline": BOOTH_TIMELINE, "playOnAwake": False, "wrapMode": "None",
                                "bindings": [{"track": "Door", "target": ref(player_id)}]}),
        comp("SignalReceiver", {"reactions": [
            {"signal": "ChangeRoom", "bindings": [{"target": ref("inner.booth", "InnerRoom"), "method": "ChangeRoom"}]}]})]}
    go = items.general("GoInOrOut", "", "OpenDoor", {"goToNextAfterTouch": False, "playable": ref(player_id, "TimelinePlayer")},
                       children=[player])
    return items.item("item.boothdoor", "BoothDoor", BOOTH_COLUMN, (3, 1), [], [go], rooms_id)


def booth(rooms_id):
    """A booth three cells wide on the cellar floor (cells 6 to 8, under the platform): an inner
    room, over a floor of its own, so that inside her path ends at its walls. Its front (with the door drawn on it) hides the inside until she goes in by the door;
    inside stand the shelf (cell 6) to look at and the matchbox on it (cell 8) to take, whose icons
    show only while she is in (items.booth_items)."""
    centre = (column_x(BOOTH_COLUMN), FLOOR_ROW_Y + 0.6)
    door_x = column_x(BOOTH_COLUMN)
    door_y = FEET_Y + 0.9  # the door stands on the floor, 1.8 high
    # The front lies in front of the looks of the items inside (items.ITEM_LOOKS_Z).
    front = [faded(sprite("Front", centre, [3.4, 2.5], [0.36, 0.3, 0.22], key=8)),
             faded(sprite("Door", [door_x, door_y], [0.9, 1.8], [0.26, 0.2, 0.14], key=9)),
             faded(sprite("Knob", [door_x + 0.3, door_y], [0.1, 0.1], [0.85, 0.75, 0.4], key=10))]
    # The back wall lies behind the things inside, and she stands in front of it.
    inside = faded(sprite("Inside", centre, [3.4, 2.5], [0.5, 0.44, 0.34, 0.0], key=1))
    return {"id": "inner.booth", "name": "Booth", "components": [comp("InnerRoom", {
        "sizeInTiles": [BOOTH_WIDTH, 2], "doorToRoom": ref("item.boothdoor"),
        "enterPoint": ref("booth.enter"), "exitPoint": ref("booth.exit")})],
            "children": [
                {"name": "RoomBorderCenter", "position": [column_x(BOOTH_COLUMN), FLOOR_ROW_Y, 0]},
                {"id": "booth.enter", "name": "EnterPoint", "position": [column_x(BOOTH_COLUMN), FEET_Y, 0]},
                {"id": "booth.exit", "name": "ExitPoint", "position": [column_x(BOOTH_COLUMN - 2), FEET_Y, 0]},
                {"name": "Images", "children": [
                    {"name": "Exterior", "children": front},
                    {"name": "Interior", "children": [inside]}]}] + items.booth_items(rooms_id)}


def write(root):
    """The files the buildings use besides the scenes: the booth door's timeline and the
    warehouse's."""
    import json, os
    os.makedirs(os.path.join(root, "timelines"), exist_ok=True)
    with open(os.path.join(root, BOOTH_TIMELINE), "w") as f:
        json.dump(booth_timeline(), f, indent=2)
        f.write("\n")
    write_arrival(root)


def stair_walk(item_id, name, icon_type, flight_id, goals):
    """The tile-group action: the hidden flight comes on for one walk to the goal off her row."""
    return {"name": name, "components": [comp("SceneActionTileGroup", {
        "iconType": icon_type, "tileGroup": ref(flight_id, "StairGroupScript"),
        "goals": [ref("%s.%s" % (item_id, g)) for g, _ in goals]})],
        "children": [{"id": "%s.%s" % (item_id, g), "name": "Goal" + g.capitalize(), "position": [x, y, 0]}
                     for g, (x, y) in goals]}


def folding_stair(rooms_id):
    """The cellar's flight up to its gallery folds away against the wall at its foot: the item lets
    it down for one walk up or down, so it cannot be used otherwise. Its trigger covers every tile
    of the walk (the foot, the flight and the gallery's end) so that it keeps its focus until she
    arrives."""
    flight = floorplans.flight_id(1, floorplans.CELLAR_FLIGHT)
    col, foot_col, top_col = 11, 13, 9
    goals = [("bottom", (column_x(foot_col) - column_x(col), FEET_Y)), ("top", (column_x(top_col) - column_x(col), 0.0))]
    o = items.item("item.foldingstair", "FoldingStair", col, (5, 4), [
        sprite("Folded", [2.4, -1.4], [0.5, 3.2], [0.42, 0.3, 0.18], key=6),
        sprite("Cord", [2.25, -2.8], [0.05, 1.0], [0.8, 0.76, 0.6], key=5)],
        [stair_walk("item.foldingstair", "GoUpOrDown", "DobbeltArrowVertical", flight, goals)], rooms_id)
    o["children"][1]["position"] = [0, FLOOR_ROW_Y + TILE, 0]  # rows 1 to 4, columns 9 to 13
    o["children"][-1]["position"] = [1.2, 0.9, -0.5]
    return [o]


def prologue_layer1(rooms_id):
    cellar = room("cellar", "Cellar", (0.0, 0.0), (16.8, 9.6), FULL_VIEW,
                  children=[booth(rooms_id), room_sign("Cellar", [-5.6, 1.0], 1.4)] +
                  folding_stair(rooms_id))
    exit_gate = comp("ExitLayerGate", {"enterGate": ref("door.cellar", "EnterLayerGate")})
    back = door_item("door.hall", "ExitGate", "ExitGate", exit_gate, rooms_id, [0.26, 0.22, 0.18])
    return [cellar, {"name": "ExitDoors", "children": [back]}, items.door_item(rooms_id), booth_door(rooms_id)]


# ---------------------------------------------------------------------------------------------
# "1_a_Arrival": the warehouse

def all_but(key, keys):
    """A room's uncover list that shows the layer's other rooms while it is shown, so that she sees
    the guards before she walks in on them."""
    return [k for k in keys if k != key]


def dressing(name, parts):
    return {"name": name, "children": parts}


def arrival_layer0(rooms_id):
    keys = ["entrance", "corridor"]
    entrance = room("entrance", "Entrance", (-6.0, 0.0), (4.8, 9.6), FULL_VIEW, zoom_in=all_but("entrance", keys), zoom_out=all_but("entrance", keys), seen_before=True,
                    children=[room_sign("Entrance", [-6.0, 1.4], 1.6),
                              dressing("Dressing", [
                                  sprite("CoatRack", [-4.85, FEET_Y + 1.0], [0.1, 2.0], [0.3, 0.22, 0.16], key=1),
                                  sprite("Coat", [-4.7, FEET_Y + 1.55], [0.45, 0.9], [0.22, 0.28, 0.3], key=1.2)])])
    # Pipes along the corridor's ceiling and the crates stacked along its wall: room art, behind her.
    corridor = room("corridor", "Corridor", (2.4, 0.0), (12.0, 9.6), FULL_VIEW, zoom_in=all_but("corridor", keys), zoom_out=all_but("corridor", keys), seen_before=True,
                    children=[room_sign("Corridor", [-1.2, 1.4], 1.7),
                              dressing("Dressing", [
                                  sprite("Pipe", [2.2, 2.9], [11.6, 0.18], [0.36, 0.34, 0.3], key=1),
                                  sprite("PipeLow", [2.2, 2.55], [11.6, 0.1], [0.3, 0.28, 0.26], key=1),
                                  sprite("Shelf", [3.0, FEET_Y + 2.6], [2.2, 0.1], [0.4, 0.3, 0.2], key=1),
                                  sprite("Boxes", [3.0, FEET_Y + 2.85], [1.6, 0.4], [0.55, 0.42, 0.28], key=1.2)])])
    door = door_item("door.store", "StoreDoor", "EnterDoor", comp("EnterLayerGate", {"toLayer": ref("layer1", "GameLayer")}),
                     rooms_id, [0.34, 0.3, 0.22], column=13, width=1)
    side = door_item(SKULL_DOOR, "SkullRoomDoor", "EnterDoor", comp("EnterLayerGate", {"toLayer": ref("layer2", "GameLayer")}),
                     rooms_id, [0.3, 0.24, 0.2], column=SKULL_DOOR_COLUMN, width=1)
    return [entrance, corridor,
            {"name": "RoomGates", "children": [doorway("gate.corridor", "CorridorDoor", "entrance", "corridor", 3,
                                                       (-1.2, 1.2), rooms_id)]},
            {"name": "EnterDoors", "children": [door, side]}]


def arrival_layer1(rooms_id):
    import security
    keys = ["guardroom", "gallery", "store"]
    guardroom = room("guardroom", "GuardRoom", (-4.2, -3.0), (8.4, 3.6), FULL_VIEW, zoom_in=all_but("guardroom", keys), zoom_out=all_but("guardroom", keys), seen_before=True,
                     children=[room_sign("Guard room", [-1.9, -1.45], 1.3, height=0.3, size=0.22),
                               dressing("Dressing", [
                                   sprite("Desk", [-4.6, FEET_Y + 0.45], [1.4, 0.9], [0.36, 0.26, 0.18], key=1),
                                   sprite("DeskLamp", [-4.2, FEET_Y + 1.05], [0.3, 0.2], [0.95, 0.85, 0.5], key=1.2)])])
    gallery = room("gallery", "Gallery", (-4.2, 1.8), (8.4, 6.0), FULL_VIEW, zoom_in=all_but("gallery", keys), zoom_out=all_but("gallery", keys), seen_before=True,
                   children=[room_sign("Gallery", [-5.8, 1.8], 1.4),
                             dressing("Dressing", [sprite("Rail", [-2.4, 0.9], [3.0, 0.08], [0.4, 0.34, 0.28], key=1)])])
    # The store camera's body on the ceiling and its cable along the ceiling and down the wall to
    # the cable box (items.py): room art, left when the camera is cut off.
    cx, cy = security.STORE_CAMERA_AT
    box_x = column_x(12)
    store = room("store", "Store", (4.2, 0.0), (8.4, 9.6), FULL_VIEW, zoom_in=all_but("store", keys), zoom_out=all_but("store", keys), seen_before=True,
                 children=[room_sign("Store", [6.6, 3.0], 1.3),
                           dressing("CameraMount", [
                               sprite("Bracket", [cx, cy + 0.45], [0.1, 0.7], [0.25, 0.25, 0.27], key=1),
                               sprite("CameraBody", [cx, cy], [0.55, 0.32], [0.2, 0.2, 0.22], key=2),
                               sprite("Cable", [round((cx + box_x) / 2, 4), cy + 0.8], [round(box_x - cx, 4), 0.05],
                                      [0.1, 0.1, 0.1], key=1),
                               sprite("CableDown", [box_x, round((cy + 0.8 + FEET_Y + 1.6) / 2, 4)],
                                      [0.05, round(cy + 0.8 - FEET_Y - 1.6, 4)], [0.1, 0.1, 0.1], key=1)]),
                           dressing("Dressing", [
                               sprite("Racks", [2.4, FEET_Y + 2.2], [1.2, 0.1], [0.4, 0.3, 0.2], key=1),
                               sprite("Sacks", [2.4, FEET_Y + 2.45], [1.0, 0.4], [0.62, 0.55, 0.4], key=1.2)])])
    exit_gate = comp("ExitLayerGate", {"enterGate": ref("door.store", "EnterLayerGate")})
    back = door_item("door.back", "BackDoor", "ExitGate", exit_gate, rooms_id, [0.3, 0.26, 0.2], column=13, width=1)
    # Each item stands in the room that holds it, where the room finds it (in inventory mode the
    # items of her room show where a selected object can be used).
    return place_in_rooms([guardroom, gallery, store,
            {"name": "RoomGates", "children": [
                doorway("gate.guardroom", "GuardRoomDoor", "guardroom", "store", 6, (-1.2, 1.2), rooms_id),
                passage("gate.galleryleft", "GalleryStairs", "guardroom", "gallery", 3),
                passage("gate.galleryright", "StoreStairs", "store", "gallery", 6)]},
            {"name": "ExitDoors", "children": [back]}], items.arrival_back_items(rooms_id))


SKULL_DOOR = "door.skullroom"
SKULL_DOOR_COLUMN = 1
# The skull room: the left end of layer 2's floor (columns 0 to 6) and the four rows above it, the
# rest of the layer solid. Its camera frames it closer than the level's other rooms, its left edge
# on the floor plan's.
SKULL_ROOM = ((-4.2, -2.4), (8.4, 4.8))
SKULL_VIEW = ((-3.2, -2.0), 2.8)


def arrival_layer2(rooms_id):
    """The skull room behind the Entrance: its door back at column 1, the shelf with the skull at
    column 0 (items.skull_shelf) and the guard's beat over the rest; the masonry around it, room
    art that no cover hides, leaves the small room alone lit on its layer."""
    (cx, cy), (w, h) = SKULL_ROOM
    top, right = cy + h / 2, cx + w / 2
    masonry = [0.07, 0.06, 0.06]
    skull_room = room("skullroom", "SkullRoom", SKULL_ROOM[0], SKULL_ROOM[1], SKULL_VIEW,
                      children=[room_sign("Skull room", [-4.4, -0.6], 1.5),
                                dressing("Dressing", [
                                    sprite("Trophies", [-1.6, FEET_Y + 2.5], [1.8, 0.08], [0.4, 0.3, 0.2], key=1),
                                    sprite("Antlers", [-2.0, FEET_Y + 2.72], [0.5, 0.35], [0.62, 0.55, 0.42], key=1.2),
                                    sprite("Plaque", [-1.2, FEET_Y + 2.7], [0.4, 0.3], [0.5, 0.36, 0.22], key=1.2)])])
    exit_gate = comp("ExitLayerGate", {"enterGate": ref(SKULL_DOOR, "EnterLayerGate")})
    back = door_item("door.skullroom.back", "EntranceDoor", "ExitGate", exit_gate, rooms_id, [0.3, 0.24, 0.2],
                     column=SKULL_DOOR_COLUMN, width=1)
    walls = dressing("Masonry", [
        sprite("Above", [0, round((top + 4.8) / 2, 4)], [16.8, round(4.8 - top, 4)], masonry, key=3),
        sprite("Beside", [round((right + 8.4) / 2, 4), cy], [round(8.4 - right, 4), h], masonry, key=3)])
    return place_in_rooms([skull_room, {"name": "ExitDoors", "children": [back]}, walls],
                          items.skull_room_items(rooms_id))


def write_arrival(root):
    """The files the warehouse uses besides the scene: the loading door's timeline."""
    import json, os
    os.makedirs(os.path.join(root, "timelines"), exist_ok=True)
    with open(os.path.join(root, items.EXIT_TIMELINE), "w") as f:
        json.dump(items.exit_timeline(), f, indent=2)
        f.write("\n")


# Per scene and layer: the building's objects below the layer's "Rooms".
BUILDINGS = {("0_b_Prologue", 0): prologue_layer0, ("0_b_Prologue", 1): prologue_layer1,
             ("1_a_Arrival", 0): arrival_layer0, ("1_a_Arrival", 1): arrival_layer1, ("1_a_Arrival", 2): arrival_layer2}


def has_rooms(scene, n):
    """Whether layer n of the scene has a building of its own."""
    return (scene, n) in BUILDINGS


def building(scene, n, rooms_id):
    """The rooms, gates and doors of layer n of the scene (below its "Rooms"), or None."""
    make = BUILDINGS.get((scene, n))
    return make(rooms_id) if make else None


def _room_box(room):
    """A room's border box as (x0, y0, x1, y1), from its "Borders/Box"."""
    box = room["children"][0]["children"][0]
    (x, y, _), (w, h, _) = box["position"], box["scale"]
    return x - w / 2, y - h / 2, x + w / 2, y + h / 2


def place_in_rooms(house, loose):
    """The layer's objects below "Rooms": the house, with each scene item of loose moved into the
    room whose borders hold the cell row it stands on; what no room holds stays beside the rooms."""
    rooms = [o for o in house if any(c["type"] == "RoomScript" for c in o.get("components", []))]
    rest = []
    for o in loose:
        is_item = any(c["type"] == "SceneItem" for c in o.get("components", []))
        x, y = o.get("position", [0, 0, 0])[0], o.get("position", [0, 0, 0])[1] + FLOOR_ROW_Y
        home = next((r for r in rooms if is_item and _inside(_room_box(r), x, y)), None)
        if home is None:
            rest.append(o)
        else:
            home.setdefault("children", []).append(o)
    return house + rest


def _inside(box, x, y):
    x0, y0, x1, y1 = box
    return x0 <= x < x1 and y0 <= y < y1
