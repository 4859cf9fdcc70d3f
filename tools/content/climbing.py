"""Climbing in the sample levels: the heroine's climbing state with its two climbing sequences, the
prologue's ladder as a climbable item and the cellar's lift as an elevator.

The sequences (MC_StateClimbing.ladderSequence and ladderOnFenceSequence, on her child
"ClimbingSequences") each hold six pieces of her skeleton's climb animations (skeletons.py): a get
on, one loop step and a get off for each way, with the whole tiles each piece moves her at its
start and end (x in her facing, y up) and the animation that holds after it. A ladder leans
against the wall beside its landing: she faces the landing going up and the ladder going down.

    prologue ladder   layer 0, column 2, rows 1 to 4 (floorplans.LADDER): from the Hall's bottom
                      floor up to the landing at its top left (row 4, columns 0 and 1). The climb
                      up grips the ladder, loops one rung a tile to row 3 (one row below the top
                      tile) and steps onto the landing one column to the left and two rows up; the
                      climb down steps onto the ladder one column right and two rows down, then
                      loops down to the bottom tile.
    cellar lift       layer 1, column 4: a cabin between the cellar floor (the room Cellar) and the
                      left end of its platform (the room Platform, building.py). Each stop rides
                      her three rows to the other one; the cabin's picture moves with her.
"""
from common import comp, ref
import mixers
import sounds
import floorplans
import items
import skeletons

TILE = floorplans.TILE
W = floorplans.W

# The prologue's ladder: its tiles, bottom to top, and the side of its landing.
LADDER_COLUMN = 2
LADDER_ROWS = (1, 4)
LADDER_FIRST = LADDER_ROWS[0] * W + LADDER_COLUMN
LADDER_ID = "tm0.ladder%d" % LADDER_FIRST
SEQUENCES_ID = "climb.sequences"


def piece(name, on_start=(0, 0), on_end=(0, 0), next_name=None, flip=False):
    """One piece of a climb: the animation, what holds after it (itself by default, so that a loop
    runs on), the tile moves and the turn after it."""
    return {"animation": skeletons.ref(name), "nextAnimation": skeletons.ref(next_name or name),
            "MoveTileOnStart": list(on_start), "MoveTileOnEnd": list(on_end), "endAction": "Flip" if flip else "None"}


def sequence(seq_id, name, prefix):
    """A climbing sequence of her climb animations prefix + "_StandToHang" ... for the way up and
    prefix + "Down_..." for the way down."""
    up, down = prefix, prefix + "Down"
    return {"id": seq_id, "name": name, "components": [comp("ClimbingSequence", {
        "startUpDirection": "Front", "startDownDirection": "Front",
        "upStartStandToHang": piece(up + "_StandToHang", next_name=up + "_HangToHang"),
        "upLoopHangToHang": piece(up + "_HangToHang", on_end=(0, 1)),
        "upEndHangToStand": piece(up + "_HangToStand", on_end=(1, 2), next_name="Solenne_Idle"),
        "downStartStandToHang": piece(down + "_StandToHang", on_end=(1, -2), next_name=down + "_HangToHang"),
        "downLoopHangToHang": piece(down + "_HangToHang", on_end=(0, -1)),
        "downEndHangToStand": piece(down + "_HangToStand", next_name="Solenne_Idle")})]}


def heroine_sequences():
    """Her child "ClimbingSequences" with the sequence of a ladder and of a ladder on a fence."""
    return {"id": SEQUENCES_ID, "name": "ClimbingSequences", "children": [
        sequence("climb.ladder", "Ladder", "Solenne_Climb"),
        sequence("climb.fence", "LadderOnFence", "Solenne_FenceClimb")]}


def heroine_state():
    """Her climbing state, with the two sequences."""
    return comp("MC_StateClimbing", {"ladderSequence": ref("climb.ladder", "ClimbingSequence"),
                                     "ladderOnFenceSequence": ref("climb.fence", "ClimbingSequence")})


def climb_action(name, direction):
    return {"name": name, "components": [comp("SceneActionClimb", {
        "direction": direction, "iconType": "DobbeltArrowVertical", "canUseInventory": False, "viewDirection": "Both"})]}


def end(name, handler, row, action):
    """An end of the ladder: its trigger on her cell row there, over the ladder's column and its
    neighbours, and its handler with the climb action."""
    y = round(TILE * (row + 0.5 - floorplans.H / 2), 4)
    return {"name": name, "children": [
        {"name": "Trigger", "position": [0, y, 0], "components": [comp("TriggerArea", {"tileSize": [3, 1]})]},
        {"name": handler, "components": [comp("SceneItemActionHandler")], "children": [action]}]}


def prologue_ladder(rooms_id):
    """The Hall's ladder as a climbable item (under the layer's "Climbables"): its foot's end on
    the bottom floor's cells 1 to 3, its top's end on the landing's row, the icon beside the ladder
    on the landing's side, below the landing (clear of the heads on the floor)."""
    item_id = "item.ladder"
    bottom, top = LADDER_ROWS
    icon = items.icon(item_id, rooms_id, item_type="SceneItemClimbable")
    icon["position"] = [-TILE / 2, round(TILE * (top - floorplans.H / 2), 4), -0.5]
    return {"id": item_id, "name": "Ladder", "position": [items.column_x(LADDER_COLUMN), 0, 0],
            "components": [comp("SceneItemClimbable", {"type": "ClimbableItem", "climableGroup": ref(LADDER_ID, "ClimbableGroupScript")})],
            "children": [end("Up", "ActionHandlerUp", bottom, climb_action("ClimbUp", "Up")),
                         end("Down", "ActionHandlerDown", top + 1, climb_action("ClimbDown", "Down")),
                         icon]}


# The cellar's lift: its column, the rows she stands in at its stops and the rows between them.
LIFT_COLUMN = 4
LIFT_ROWS = (1, 4)
CABIN = [0.38, 0.34, 0.3]


def ride(item_id, name, rows, icon_type, to_hide, to_show, icon_y):
    """A stop's ride: she walks into the cabin, works the lever and is carried rows up (down for
    negative rows) at the end of it; the cabin's picture moves to the other stop. It can be used
    again and again. The icon shows above her head at this stop."""
    action_id = item_id + "." + name
    anchor = action_id + ".icon"
    lever = skeletons.custom_animation("Solenne_Operate_Center_Center")
    lever["fields"]["moveTilesVectorOnDone"] = [0, rows]
    return {"id": action_id, "name": name, "components": [
        comp("SceneActionMulti", {"viewDirection": "Both", "actionAnim": "Custom", "goToNextAfterTouch": False,
                                  "iconType": icon_type, "canUseInventory": False,
                                  "changeIconPositionTo": ref(anchor),
                                  "deactivate": [ref(to_hide)], "activate": [ref(to_show)]}),
        lever],
        "children": [{"name": "Goal", "position": [0, 0, 0]},
                     {"id": anchor, "name": "IconPoint", "position": [0, icon_y, 0]}]}


def lift_stop(item_id, name, row, action):
    y = round(TILE * (row + 0.5 - floorplans.H / 2), 4)
    return {"id": item_id + "." + name.lower(), "name": name, "components": [comp("ElevatorGroup")], "children": [
        {"name": "Trigger", "position": [0, y, 0], "components": [comp("TriggerArea", {"tileSize": [1, 1]})]},
        {"name": "ActionHandler", "position": [0, y - TILE / 2, 0], "components": [comp("SceneItemActionHandler")],
         "children": [action]}]}


def lift_passage():
    """The open passage along the lift's shaft between the cellar and its platform: her cells at both
    stops and between them, so that the room she is carried to becomes hers."""
    low, high = LIFT_ROWS
    middle_row = (low + high) // 2
    y = round(TILE * (middle_row + 0.5 - floorplans.H / 2), 4)
    return {"id": "gate.lift", "name": "LiftShaft", "components": [
        comp("VerticalGate", {"roomLeft": ref("room.cellar", "RoomScript"), "roomRight": ref("room.platform", "RoomScript"),
                              "isOpen": True})],
        "children": [{"name": "Trigger", "position": [items.column_x(LIFT_COLUMN), y, 0],
                      "components": [comp("TriggerArea", {"tileSize": [1, high - low + 1]})]}]}


def cellar_lift(rooms_id):
    """The lift in the cellar (under the layer's "Elevators"): its shaft, its cabin drawn at the
    stop it waits at (the bottom one first), its two stops, and one icon that each ride shows at
    its own stop."""
    item_id = "item.lift"
    low, high = LIFT_ROWS
    rows = high - low
    feet = [round(TILE * (r - floorplans.H / 2), 4) for r in LIFT_ROWS]
    cabin = lambda key, y, active: dict(items.sprite("Cabin" + key, [0, y + 1.0], [1.1, 2.1], CABIN + [0.55]), id=item_id + ".cabin" + key.lower(),
                                        **({} if active else {"active": False}))
    shaft = items.sprite("Shaft", [0, (feet[0] + feet[1] + 2.3) / 2], [1.15, feet[1] - feet[0] + 2.3], [0.16, 0.15, 0.15], z=-0.01)
    top = lift_stop(item_id, "Top", high, ride(item_id, "RideDown", -rows, "SingleArrowDown", item_id + ".cabintop",
                                                item_id + ".cabinbottom", 2.7))
    bottom = lift_stop(item_id, "Bottom", low, ride(item_id, "RideUp", rows, "SingleArrowUp", item_id + ".cabinbottom",
                                                     item_id + ".cabintop", 2.7))
    icon = items.icon(item_id, rooms_id, item_type="SceneItemElevator")
    icon["position"] = [0, feet[0] + 2.7, -0.5]
    return {"id": item_id, "name": "Lift", "position": [items.column_x(LIFT_COLUMN), 0, 0],
            "components": [comp("SceneItemElevator", {"type": "ClimbableItem", "top": ref(top["id"], "ElevatorGroup"),
                                                      "bottom": ref(bottom["id"], "ElevatorGroup")})],
            "children": [{"name": "Sprites", "children": [shaft, cabin("Top", feet[1], False), cabin("Bottom", feet[0], True)]},
                         top, bottom, icon]}


def heroine_audio():
    """Her "Audio" child: the slide sound her climbing fades in while she slides down a ladder."""
    return {"name": "Audio", "children": [{"name": "SlideAudioSource", "components": [
        comp("AudioSource", {"clip": sounds.SLIDE, "loop": True, "volume": 0.5, "playOnAwake": False,
                             "outputGroup": mixers.group("Effects")}),
        comp("SoundTool", {"fadeTime": 0.2})]}]}
