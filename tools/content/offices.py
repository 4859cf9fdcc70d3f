"""The sample game's third level, "2_a_Offices": an office floor at night, and the way up to the roof.

Two game layers on the floor-plan grid (tiles of 1.2 on 14 x 8, column c centred at x 1.2 * (c - 6.5);
her cell row on the bottom floor is row 1, y -3.0, her feet at y -3.6):

    layer 0   OpenPlan (the bottom floor, and the high ceiling over its right part, with the tall
              windows the city's towers show through), Archive (x -8.4 .. -2.4 above y 0: the
              mezzanine at the top of the ladder, its floor row 4, her row 5 with her feet at
              y 1.2). The ladder stands at column 4, rows 1 to 4, its landing at its left; a
              passage along it lets her room change as she climbs. By column on the bottom floor:
              the ladder's foot (4), the desk with the memo (6), the cleaner's trolley where she
              talks to the cleaner (9; he stands at column 10), the level save trigger (12) and the
              service door with its card reader (13), which leads to layer 1. On the landing: the
              filing cabinet with the manager's spare keycard (1).
    layer 1   ServiceCorridor (the bottom floor) and PlantRoom (above y 0: the upper floor, row 3
              from column 4 to 13, her row 4 with her feet at y 0); the service lift (column 4,
              climbing.cellar_lift's cabin) rides between them along its shaft's passage. The door
              back to the offices is at column 13; the locker with the wheel's handle at column 8.
              In the plant room: the hatch's wheel (9) and the roof hatch (12).

The puzzle: the cleaner tells her the lift to the roof is behind the service door, whose reader
wants a manager's card; the spare is in the archive's filing cabinet, up the ladder. The card opens
the service door (it is used up). In the service corridor the locker holds the wheel's handle;
the lift takes her up to the plant room, where the handle goes onto the hatch's wheel (used up) and
the wheel is turned (a timeline-wait action: its timeline has her turn it, then the hatch stands
open). The hatch is the level's end: its way-out timeline veils the screen and ends the scene, and
the rooftop cutscene follows.

Sound: each room has its ambience; the open plan's wall clock and the plant room's ventilation
are sound areas, heard only in their rooms. A step into the service corridor, a trigger plays the
corridor's music sting once over the music bed.

The module puts its entries into the shared per-scene tables (register) when it is imported.
"""

from common import comp, ref, write_json
import ambience
import building
import climbing
import dialogues
import floorplans
import images
import items
import level
import npcs
import npc_skeletons as sk
import periphery
import sounds
import texts
import triggers

SCENE = "2_a_Offices"
TILE = floorplans.TILE
W = floorplans.W
FLOOR_ROW_Y = building.FLOOR_ROW_Y
FEET_Y = building.FEET_Y
column_x = building.column_x

# ---------------------------------------------------------------------------------------------
# Floor plans

PLANS = {
    (SCENE, 0): [
        "..............",
        "..............",
        "..............",
        "<###H.........",
        "....H.........",
        "....H.........",
        "....H.........",
        "<############>",
    ],
    (SCENE, 1): [
        "..............",
        "..............",
        "..............",
        "..............",
        "....<########>",
        "..............",
        "..............",
        "<############>",
    ],
}
LADDER_COLUMN = 4
LADDER_ROWS = (1, 4)
LADDER_FIRST = LADDER_ROWS[0] * W + LADDER_COLUMN
LADDERS = {(SCENE, 0): [(LADDER_FIRST, False, "Ladder")]}

LANDING_RISE = TILE * 4   # the archive's landing lies four rows above the bottom floor
UPPER_RISE = TILE * 3     # the plant room's floor three rows above it

# ---------------------------------------------------------------------------------------------
# Texts

CHAT_LINES = [
    ("cleaner", "CleanerLine1", "Working late? Nobody works this late. Except me."),
    ("her", "CleanerLine2", "I need to get up to the roof."),
    ("cleaner", "CleanerLine3", "Only the service lift goes up. The door to it wants a manager's card."),
    ("her", "CleanerLine4", "And the manager keeps a spare<d>"),
    ("cleaner", "CleanerLine5", "In the archive, up the ladder. You did not hear it from me."),
]

ACTION_LINES = ["%s;Talk;;%s;;;%s" % (tag, "Heroine" if who == "her" else "Cleaner", text) for who, tag, text in CHAT_LINES] + [
    "ReadMemo;Look;;Heroine;;;A memo: <q>Roof access by the service lift only. Card required.<q>",
    "TakeKeycard;Take;;Heroine;;;The manager's spare card. Still in its sleeve.",
    "CabinetEmpty;Look;;Heroine;;;Old minutes, in triplicate.",
    "ServiceDoorLocked;Open;;Heroine;;;The reader blinks red. It wants a card.",
    "CardSwiped;Use;;Heroine;;;Green. The lock clicks open.",
    "TakeHandle;Take;;Heroine;;;A spoked handle. It would fit a wheel.",
    "LockerEmpty;Look;;Heroine;;;Overalls and a hard hat. Nothing else.",
    "WheelNoHandle;Use;;Heroine;;;The wheel has no handle to turn it by.",
    "HandleFitted;Use;;Heroine;;;The handle slides onto the wheel.",
    "WheelDone;Look;;Heroine;;;The hatch stands open. The night air comes in.",
    "HatchShut;Open;;Heroine;;;Shut tight. The wheel must open it.",
]

INVENTORY_LINES = [
    "KeycardPickUp;the keycard in the archive;;;Card;A keycard;<q>Management<q>. The photo has been scratched off.",
    "WheelHandlePickUp;the handle in the service locker;;;Tool;A wheel handle;Iron<d> four spokes and a square hole.",
]

# ---------------------------------------------------------------------------------------------
# Pictures

PIC_KEYCARD = "images/inventory/Keycard.png"
PIC_HANDLE = "images/inventory/WheelHandle.png"


def keycard_picture():
    """A white plastic card with a blue band and a chip."""
    def draw(p):
        p.fill(images.rounded_box(26, 38, 102, 90, 6), (0.92, 0.92, 0.9))
        p.fill(images.rounded_box(26, 44, 102, 56, 1), (0.2, 0.35, 0.65))
        p.fill(images.rounded_box(36, 64, 54, 80, 3), (0.85, 0.7, 0.3))
    return items._slot_picture(draw)


def handle_picture():
    """An iron handle with four spokes around its square hole."""
    def draw(p):
        iron = (0.55, 0.57, 0.6)
        p.fill(images.ring(images.circle(64, 64, 34), 6), iron)
        p.fill(images.union(images.capsule(34, 64, 94, 64, 5), images.capsule(64, 34, 64, 94, 5)), iron)
        p.fill(images.rounded_box(56, 56, 72, 72, 2), (0.12, 0.12, 0.14))
    return items._slot_picture(draw)


images.PICTURES.extend([(PIC_KEYCARD, keycard_picture), (PIC_HANDLE, handle_picture)])


def inventory_objects():
    return {"name": "Objects", "children": [
        items.inventory_object("inv.keycard", "Keycard", "KeycardPickUp", PIC_KEYCARD),
        items.inventory_object("inv.handle", "WheelHandle", "WheelHandlePickUp", PIC_HANDLE)]}


# ---------------------------------------------------------------------------------------------
# The cleaner and the conversation

CLEANER_ID = "npc.cleaner"
CLEANER_AT = (5.4, -1)     # column 10, facing her
TALK_COLUMN = 9
CHAT_TIMELINE = "timelines/CleanerChat.json"
LINES_START = 0.3
LINE_SECONDS = 1.0


def cleaner():
    return npcs.npc(CLEANER_ID, "Cleaner", CLEANER_AT, npcs.BOTTOM_FEET_Y, sk.WORKER, sk.WORKER_SKINS[1], "Worker_Idle",
                    "Worker_Walk", ["Worker_WipeBrow"], (5.0, 9.0), heads=[(npcs.HEAD_WORKER_APRON, sk.WORKER_SKINS[1], "", "")])


def chat_timeline():
    """The lines one after the other, each with its speaker's head and talk animation, each held
    until a tap; then a closing clip with no tag."""
    clip = dialogues.clip
    lines, hers, his = dialogues.line_clips(CHAT_LINES, LINES_START, LINE_SECONDS, "CleanerHead", "Worker_Talk", "Worker_Idle")
    end = round(LINES_START + len(CHAT_LINES) * LINE_SECONDS, 3)
    lines.append(clip(end, 0.2, textTag=""))
    return {"duration": round(end + 0.2, 3), "tracks": [
        {"type": "OLD_SpineDialogStateTrack", "name": "CleanerTalk", "clips": his},
        {"type": "OLD_MainCharacterDialogAnimationTrack", "name": "HeroineTalk", "clips": hers},
        {"type": "DialogControlTrack", "name": "Dialog", "clips": lines}]}


def trolley(rooms_id):
    """The cleaner's trolley beside him: its dialogue action plays the conversation, as often as
    she likes."""
    action_id = "cleaner.talk"
    talk = {"id": action_id, "name": "Talk", "components": [
        comp("SceneActionDialog", {"goToNextAfterTouch": False, "iconType": "Talk"}),
        comp("TimelinePlayer", {"timeline": CHAT_TIMELINE, "playOnAwake": False, "wrapMode": "None",
                                "bindings": [{"track": "Dialog", "target": ref(action_id, "SceneActionDialog")},
                                             {"track": "CleanerTalk", "target": ref(CLEANER_ID, "NPC_SkeletonController")},
                                             {"track": "HeroineTalk", "target": ref("heroine/skeleton", "MC_SkeletonController")}],
                                "exposedReferences": [{"name": "CleanerHead", "target": ref(CLEANER_ID, "DialogHeadSelector")}]})]}
    looks = [items.sprite("Cart", [0.2, -3.25], [0.8, 0.7], [0.3, 0.42, 0.55]),
             items.sprite("Bucket", [-0.1, -2.75], [0.35, 0.3], [0.75, 0.7, 0.2], z=-0.03),
             items.sprite("Mop", [0.45, -2.5], [0.06, 1.5], [0.6, 0.5, 0.35], z=-0.03)]
    return items.item("item.trolley", "Trolley", TALK_COLUMN, (1, 1), looks, [talk], rooms_id)


# ---------------------------------------------------------------------------------------------
# The items

def raised(o, rise):
    """An item placed rise above the bottom floor (its trigger, goals and looks move with it)."""
    o["position"][1] = round(o["position"][1] + rise, 4)
    return o


def desk(rooms_id):
    return items.item("item.desk", "Desk", 6, (1, 1), [
        items.sprite("Top", [0, -3.0], [1.1, 0.1], [0.45, 0.36, 0.26]),
        items.sprite("Legs", [0, -3.3], [0.9, 0.5], [0.3, 0.24, 0.18]),
        items.sprite("Screen", [-0.2, -2.7], [0.5, 0.4], [0.35, 0.55, 0.7], z=-0.03),
        items.sprite("Memo", [0.3, -2.93], [0.3, 0.05], [0.95, 0.93, 0.7], z=-0.03)],
        [items.action("Read", "ReadMemo", "LookAt", "LookAt")], rooms_id)


def filing_cabinet(rooms_id):
    """On the archive's landing: the spare keycard, then only old papers."""
    take = items.pick_up("Take", "inv.keycard", "TakeKeycard")
    take["components"][0]["fields"]["deactivate"] = [ref("cabinet.card")]
    card = items.sprite("Card", [0.25, -2.55], [0.22, 0.14], [0.92, 0.92, 0.9], z=-0.04)
    card["id"] = "cabinet.card"
    o = items.item("item.cabinet", "FilingCabinet", 1, (1, 1), [
        items.sprite("Body", [0, -2.9], [0.8, 1.4], [0.42, 0.44, 0.46]),
        items.sprite("Drawers", [0, -2.9], [0.7, 0.05], [0.25, 0.26, 0.28], z=-0.03), card],
        [take, items.action("LookAt", "CabinetEmpty", "LookAt", "LookAt")], rooms_id)
    return raised(o, LANDING_RISE)


def service_door(rooms_id):
    """The door to the service corridor (layer 1) at column 13, with its card reader: locked until
    the keycard is swiped, then it takes her through."""
    locked = {"name": "Locked", "components": [comp("SceneActionLocked", {
        "viewDirection": "Right", "actionAnim": "None", "actionTextKey": "ServiceDoorLocked", "textStart": "OnActionChange",
        "iconType": "OpenDoor", "talkHead": images.HEAD_SOLENNE, "goToNextAfterTouch": False,
        "lockGameObject": ref("door.swipe")})]}
    enter = building.stop_action(0.0)
    enter["name"] = "Enter"
    looks = [items.sprite("Door", [0, FEET_Y + 1.2], [1.0, 2.4], [0.32, 0.34, 0.36]),
             items.sprite("Reader", [0.55, -2.4], [0.16, 0.26], [0.15, 0.15, 0.17], z=-0.03),
             items.sprite("ReaderLight", [0.55, -2.33], [0.06, 0.06], [0.9, 0.2, 0.15], z=-0.04)]
    o = items.item("door.service", "ServiceDoor", 13, (1, 1), looks, [locked, enter], rooms_id,
                   extra=[comp("EnterLayerGate", {"toLayer": ref("layer1", "GameLayer")})])
    o["components"][0]["fields"]["type"] = "EnterDoor"
    swipe = items.use_action("Swipe", "CardSwiped", goal_x=0.0)
    swipe["id"] = "door.swipe"
    o["children"].insert(2, items.branches("ServiceDoor", ["inv.keycard"], [], [("inv.keycard", "Keycard", [swipe])]))
    return o


def ladder(rooms_id):
    """The open plan's ladder up to the archive, climbable from both ends."""
    o = climbing.prologue_ladder(rooms_id)
    o["position"][0] = items.column_x(LADDER_COLUMN)
    o["components"][0]["fields"]["climableGroup"] = ref(floorplans.ladder_id(0, LADDER_FIRST), "ClimbableGroupScript")
    return o


def locker(rooms_id):
    take = items.pick_up("Take", "inv.handle", "TakeHandle")
    take["components"][0]["fields"]["deactivate"] = [ref("locker.handle")]
    handle = items.sprite("HandleOnHook", [0, -2.6], [0.36, 0.36], [0.55, 0.57, 0.6], z=-0.04)
    handle["id"] = "locker.handle"
    return items.item("item.locker", "Locker", 8, (1, 1), [
        items.sprite("Body", [0, -2.5], [0.9, 2.2], [0.3, 0.4, 0.34]),
        items.sprite("Vents", [0, -1.8], [0.5, 0.2], [0.2, 0.28, 0.24], z=-0.03), handle],
        [take, items.action("LookAt", "LockerEmpty", "LookAt", "LookAt")], rooms_id)


WHEEL_TIMELINE = "timelines/HatchWheel.json"
WHEEL_SECONDS = 2.4


def wheel_timeline():
    """She turns the wheel while the timeline has the game."""
    return {"duration": WHEEL_SECONDS, "tracks": [{"type": "SpineCutsceneTrack", "name": "Heroine", "clips": [
        {"start": 0, "duration": WHEEL_SECONDS, "params": {"animation": "Solenne_Operate_Center_HalfUp_Loop", "loop": True}}]}]}


def hatch_wheel(rooms_id):
    """The wheel that opens the roof hatch, in the plant room (column 9): without its handle it will
    not turn; with it, its timeline-wait action plays her turning it and, once it is done, the
    hatch stands open."""
    no_handle = {"name": "NoHandle", "components": [comp("SceneActionLocked", {
        "viewDirection": "Both", "actionAnim": "None", "actionTextKey": "WheelNoHandle", "textStart": "OnActionChange",
        "iconType": "Operate", "talkHead": images.HEAD_SOLENNE, "goToNextAfterTouch": False,
        "lockGameObject": ref("wheel.fit")})]}
    player_id = "wheel.timeline"
    player = {"id": player_id, "name": "WheelTimeline", "components": [
        comp("TimelinePlayer", {"timeline": WHEEL_TIMELINE, "playOnAwake": False, "wrapMode": "None",
                                "bindings": [{"track": "Heroine", "target": ref("heroine/skeleton", "MC_SkeletonController")}]})]}
    turn = {"id": "wheel.turn", "name": "Turn", "components": [comp("SceneActionTimelineWait", {
        "actionAnim": "Operate", "iconType": "Operate", "playable": ref(player_id, "TimelinePlayer"),
        "deactivateOnDone": ref("hatch.shut"), "activateOnDone": ref("hatch.open")})],
        "children": [{"name": "Goal", "position": [0.0, items.FEET_Y, 0]}, player]}
    spoke = items.sprite("Spoke", [0, -2.2], [0.5, 0.08], [0.55, 0.57, 0.6], z=-0.03)
    spoke["id"] = "wheel.spoke"
    spoke["active"] = False
    fit = items.use_action("FitHandle", "HandleFitted", goal_x=0.0, fields={"activate": [ref("wheel.spoke")]})
    fit["id"] = "wheel.fit"
    o = items.item("item.wheel", "HatchWheel", 9, (1, 1), [
        items.sprite("Pipe", [0, -2.9], [0.16, 1.4], [0.4, 0.36, 0.3]),
        items.sprite("Wheel", [0, -2.2], [0.6, 0.6], [0.6, 0.2, 0.15], z=-0.025), spoke],
        [no_handle, turn, items.action("LookAt", "WheelDone", "LookAt", "LookAt")], rooms_id)
    o["children"].insert(2, items.branches("HatchWheel", ["inv.handle"], [], [("inv.handle", "WheelHandle", [fit])]))
    return raised(o, UPPER_RISE)


def roof_hatch(rooms_id):
    """The roof hatch over the plant room's far end (column 12), with its short ladder: shut until
    the wheel has turned; then she climbs out, the screen veils and the scene ends."""
    shut = {"name": "Shut", "components": [comp("SceneActionLocked", {
        "viewDirection": "Both", "actionAnim": "None", "actionTextKey": "HatchShut", "textStart": "OnActionChange",
        "iconType": "OpenDoor", "talkHead": images.HEAD_SOLENNE, "goToNextAfterTouch": False,
        "lockGameObject": ref("wheel.turn")})]}
    out = items.general("GoOut", "", "OpenDoor", {"goToNextAfterTouch": False,
                                                  "playable": ref("exit.timeline", "TimelinePlayer")},
                        children=[items.exit_player()])
    closed = items.sprite("Closed", [0, -0.75], [1.1, 0.16], [0.35, 0.36, 0.38], z=-0.03)
    closed["id"] = "hatch.shut"
    opened = items.sprite("Open", [0, -0.75], [1.1, 0.16], [0.55, 0.65, 0.85], z=-0.03)
    opened["id"] = "hatch.open"
    opened["active"] = False
    steel = [0.4, 0.4, 0.43]
    rungs = [items.sprite("Rail%d" % i, [x, -2.2], [0.06, 2.8], steel) for i, x in enumerate((-0.25, 0.25))]
    rungs += [items.sprite("Rung%d" % i, [0, round(-3.3 + 0.45 * i, 4)], [0.5, 0.05], steel) for i in range(6)]
    o = items.item("item.hatch", "RoofHatch", 12, (1, 1), rungs + [closed, opened], [shut, out], rooms_id)
    return raised(o, UPPER_RISE)


# ---------------------------------------------------------------------------------------------
# The rooms

OPEN_PLAN_BORDERS = [((0.0, -2.4), (16.8, 4.8)), ((3.0, 2.4), (10.8, 4.8))]
ARCHIVE = ((-5.4, 2.4), (6.0, 4.8))


def bordered(room, boxes):
    """The room's border boxes and covers, one per box (the first holds its sign)."""
    borders, covers = room["children"][0], room["children"][1]
    borders["children"] = [{"name": "Box", "position": [c[0], c[1], 0], "scale": [w, h, 1]} for c, (w, h) in boxes]
    covers["children"] = [building.cover(level.sprite("%sCover%d" % (room["name"], i), c, size, building.COVER))
                          for i, (c, size) in enumerate(boxes)]
    return room


def ladder_passage():
    """The open passage along the ladder between the open plan and the archive: the ladder's column
    and the landing's end, from her row on the bottom floor to her row on the landing."""
    return {"id": "gate.ladder", "name": "LadderShaft", "components": [
        comp("VerticalGate", {"roomLeft": ref("room.openplan", "RoomScript"), "roomRight": ref("room.archive", "RoomScript"),
                              "isOpen": True})],
        "children": [{"name": "Trigger", "position": [column_x(LADDER_COLUMN - 1), -0.6, 0],
                      "components": [comp("TriggerArea", {"tileSize": [2, 5]})]}]}


def lift_passage():
    low, high = climbing.LIFT_ROWS
    y = round(TILE * ((low + high) // 2 + 0.5 - floorplans.H / 2), 4)
    return {"id": "gate.lift", "name": "LiftShaft", "components": [
        comp("VerticalGate", {"roomLeft": ref("room.servicecorridor", "RoomScript"),
                              "roomRight": ref("room.plantroom", "RoomScript"), "isOpen": True})],
        "children": [{"name": "Trigger", "position": [items.column_x(climbing.LIFT_COLUMN), y, 0],
                      "components": [comp("TriggerArea", {"tileSize": [1, high - low + 1]})]}]}


def dressing(name, parts):
    return {"name": name, "children": parts}


def layer0(rooms_id):
    lamp = [0.95, 0.9, 0.7]
    openplan = bordered(building.room(
        "openplan", "OpenPlan", OPEN_PLAN_BORDERS[0][0], OPEN_PLAN_BORDERS[0][1], building.FULL_VIEW,
        zoom_in=["archive"], zoom_out=["archive"], seen_before=True,
        children=[building.room_sign("Open plan", [-0.6, -1.0], 1.6),
                  dressing("Dressing", [
                      level.sprite("DeskRow", [1.2, FEET_Y + 0.45], [1.8, 0.9], [0.3, 0.26, 0.22], key=1),
                      level.sprite("Partition", [1.2, FEET_Y + 1.1], [2.0, 0.4], [0.35, 0.42, 0.45], key=1.1),
                      level.sprite("CeilingLamp", [1.8, 2.9], [1.4, 0.1], lamp, key=1),
                      level.sprite("CeilingLamp2", [6.0, 2.9], [1.4, 0.1], lamp, key=1),
                      level.sprite("Clock", [-2.0, 0.6], [0.44, 0.44], [0.85, 0.83, 0.75], key=1, children=[
                          level.sprite("Hand", [0, 0.08], [0.04, 0.18], [0.15, 0.15, 0.15], key=0.1)])])]),
        OPEN_PLAN_BORDERS)
    archive = building.room("archive", "Archive", ARCHIVE[0], ARCHIVE[1], building.FULL_VIEW,
                            zoom_in=["openplan"], zoom_out=["openplan"], seen_before=True,
                            children=[building.room_sign("Archive", [-6.6, 3.6], 1.4),
                                      dressing("Dressing", [
                                          level.sprite("Shelves", [-4.8, 2.6], [2.2, 2.6], [0.34, 0.28, 0.2], key=1),
                                          level.sprite("Boxes", [-4.8, 2.9], [2.0, 0.4], [0.6, 0.52, 0.38], key=1.2)])])
    return [openplan, archive,
            {"name": "Climbables", "children": [ladder(rooms_id)]},
            {"name": "RoomGates", "children": [ladder_passage()]},
            {"name": "EnterDoors", "children": [service_door(rooms_id)]},
            towers()]


def layer1(rooms_id):
    corridor = building.room("servicecorridor", "ServiceCorridor", (0.0, -2.4), (16.8, 4.8), building.FULL_VIEW,
                             zoom_in=["plantroom"], zoom_out=["plantroom"], seen_before=True,
                             children=[building.room_sign("Service corridor", [-6.0, -1.6], 2.4, height=0.4, size=0.26),
                                       dressing("Dressing", [
                                           level.sprite("Pipes", [0, -1.5], [16.0, 0.14], [0.36, 0.34, 0.3], key=1)])])
    plant = building.room("plantroom", "PlantRoom", (0.0, 2.4), (16.8, 4.8), building.FULL_VIEW,
                          zoom_in=["servicecorridor"], zoom_out=["servicecorridor"], seen_before=True,
                          children=[building.room_sign("Plant room", [-4.8, 2.4], 1.8),
                                    dressing("Dressing", [
                                        level.sprite("Boiler", [2.4, 1.2], [2.0, 2.4], [0.4, 0.3, 0.24], key=1),
                                        level.sprite("Duct", [-0.6, 2.7], [4.8, 0.5], [0.42, 0.44, 0.46], key=1)])])
    exit_gate = comp("ExitLayerGate", {"enterGate": ref("door.service", "EnterLayerGate")})
    back = building.door_item("door.service.back", "OfficeDoor", "ExitGate", exit_gate, rooms_id, [0.32, 0.34, 0.36],
                              column=13, width=1)
    return [corridor, plant,
            {"name": "Elevators", "children": [climbing.cellar_lift(rooms_id)]},
            {"name": "RoomGates", "children": [lift_passage()]},
            periphery.exit_doors([back])]


def layer0_items(rooms_id):
    """The start layer's items (level.py hands them to the rooms)."""
    return [desk(rooms_id), filing_cabinet(rooms_id), trolley(rooms_id)]


def layer1_items(rooms_id):
    return [locker(rooms_id), hatch_wheel(rooms_id), roof_hatch(rooms_id)]


def building_layer0(rooms_id):
    return layer0(rooms_id)


def building_layer1(rooms_id):
    return building.place_in_rooms(layer1(rooms_id), layer1_items(rooms_id))


# ---------------------------------------------------------------------------------------------
# The back wall with its windows, and the towers seen through them

WINDOWS = [(0.0, 2.4), (3.0, 2.4), (6.0, 2.4)]  # centre x, width
WINDOW_Y = (0.3, 2.6)                            # sill and head
WALL_TOP = 3.0
WALL_BOTTOM = -4.6


def planes(n, tint, wide):
    """Layer 0's back wall, in pieces around the tall windows of the open plan (the skyline shows
    through them); the other layer has the plain room art."""
    if n != 0:
        return level.room_art(tint, wide, [], planned=True)
    wall = level.mix(tint, [0.0, 0.0, 0.0], 0.15)
    frame = level.mix(tint, [0.6, 0.6, 0.6], 0.3)
    half = wide / 2
    sill, head = WINDOW_Y
    parts = [
        level.sprite("WallLow", [0, round((WALL_BOTTOM + sill) / 2, 4)], [wide, round(sill - WALL_BOTTOM, 4)], wall, key=0),
        level.sprite("WallHigh", [0, round((head + WALL_TOP) / 2, 4)], [wide, round(WALL_TOP - head, 4)], wall, key=0)]
    edges = [-half] + [e for x, w in WINDOWS for e in (x - w / 2, x + w / 2)] + [half]
    for i in range(0, len(edges), 2):
        left, right = edges[i], edges[i + 1]
        if right - left > 0:
            parts.append(level.sprite("WallPier%d" % (i // 2), [round((left + right) / 2, 4), round((sill + head) / 2, 4)],
                                      [round(right - left, 4), round(head - sill, 4)], wall, key=0))
    for i, (x, w) in enumerate(WINDOWS):
        parts.append(level.sprite("Mullion%d" % i, [x, round((sill + head) / 2, 4)], [0.08, round(head - sill, 4)], frame, key=0.5))
        parts.append(level.sprite("Sill%d" % i, [x, sill], [w + 0.2, 0.1], frame, key=0.5))
    return parts


# Office towers behind the windows: x, width, top; their lit windows in rows.
TOWERS = [(-0.6, 1.6, 2.2), (1.4, 1.2, 3.4), (3.2, 1.8, 1.8), (5.0, 1.0, 2.9), (6.8, 1.6, 2.4), (8.4, 1.2, 3.0)]
TOWER_FOOT = -0.4


def towers():
    """The city's towers, far behind the open plan's windows: a parallax layer of their own that
    spreads with the zoom like the skyline of roofs above the building."""
    sky = level.BACKGROUNDS[2]
    body = [min(1.0, c + 0.08) for c in sky] + [1.0]
    lit = [0.95, 0.85, 0.5, 1.0]
    children = []
    for i, (x, w, top) in enumerate(TOWERS):
        h = top - TOWER_FOOT
        lights = [{"name": "Light%d" % k, "position": [round((k % 2 - 0.5) * w * 0.4, 4), round(h * 0.5 - 0.4 - 0.5 * (k // 2), 4), -0.001],
                   "components": [comp("SpriteRenderer", {"color": lit, "size": [0.16, 0.2], "sortingOrder": -19})]}
                  for k in range(4) if (i + k) % 3]
        o = {"name": "Tower%d" % i, "position": [x, round(TOWER_FOOT + h / 2, 4), 0], "components": [
            comp("SpriteRenderer", {"color": body, "size": [w, round(h, 4)], "sortingOrder": -20}),
            comp("Parallax2DLayerChild")]}
        if lights: o["children"] = lights
        children.append(o)
    layer = {"name": "Towers", "position": [0, 0, 0.5], "components": [comp("Parallax2DLayer", {"parallaxFactor": 4.0})],
             "children": children}
    return {"name": "CityView", "components": [comp("Parallax2DHandler")], "children": [layer]}


# ---------------------------------------------------------------------------------------------
# Triggers: the level save on the open plan's floor; in the service corridor, a step past the door
# from the offices, a one-time trigger switches on the corridor's music sting (a cue below "Music",
# level.MUSIC_CUES), which plays once over the music bed.

SAVE_COLUMN = 12
STING_COLUMN = 11
STING_ID = "music.sting"


def layer0_triggers():
    save = triggers.trigger("OfficeSave_%d" % (1 * W + SAVE_COLUMN), "LevelSaveTrigger", SAVE_COLUMN, FLOOR_ROW_Y, (1, 1),
                            {"mode": "EveryTime", "minTimeBetweenSavesInSec": 20})
    return [save], {}


def layer1_triggers():
    sting = triggers.trigger("CorridorSting_%d" % (1 * W + STING_COLUMN), "ObjectTrigger", STING_COLUMN, FLOOR_ROW_Y, (1, 1),
                             {"mode": "OneTime", "objectToActivate": ref(STING_ID)})
    return [sting], {}


# ---------------------------------------------------------------------------------------------

def write(root):
    for path, doc in ((CHAT_TIMELINE, chat_timeline()), (WHEEL_TIMELINE, wheel_timeline())):
        write_json(root, path, doc)


_registered = False


def register():
    """Puts the level's entries into the shared per-scene tables (once)."""
    global _registered
    if _registered:
        return
    _registered = True
    floorplans.PLANS.update(PLANS)
    floorplans.LADDERS.update(LADDERS)
    building.BUILDINGS.update({(SCENE, 0): building_layer0, (SCENE, 1): building_layer1})
    level.ITEMS[SCENE] = layer0_items
    level.HEROINE_START[SCENE] = [1.8, -1.0]
    level.WALL_WIDTHS[SCENE] = 16.8
    level.PLANES[SCENE] = planes
    level.LAYER_COUNTS[SCENE] = 2
    items.INVENTORIES[SCENE] = inventory_objects
    npcs.LAYERS[(SCENE, 0)] = lambda: [cleaner()]
    triggers.LAYERS[(SCENE, 0)] = layer0_triggers
    triggers.LAYERS[(SCENE, 1)] = layer1_triggers
    level.MUSIC_CUES[SCENE] = [(STING_ID, "CorridorSting", sounds.STING, 0.7)]
    periphery.BORDER[SCENE] = (16.8, 9.0)
    ambience.ROOM_AMBIENCE.update({"openplan": (sounds.AMBIENCE, 0.4), "archive": (sounds.WIND, 0.3),
                                   "servicecorridor": (sounds.RUMBLE, 0.4), "plantroom": (sounds.RUMBLE, 0.5)})
    ambience.SOUND_AREAS.update({"openplan": [("WallClock", sounds.TICKING, 0.3)],
                                 "plantroom": [("Ventilation", sounds.BUZZ, 0.3)]})
    texts.ACTION_LINES.extend(ACTION_LINES)
    texts.INVENTORY_LINES.extend(INVENTORY_LINES)


register()
