"""The tile triggers of the sample levels: per scene and layer, the "Triggers" child of the layer's
"Rooms" (which then carries the trigger manager). Each trigger is a component on its own object,
named after its first tile, with the child "TriggerArea" whose area gives the tiles it covers.

"0_b_Prologue" layer 0:

    MindTheStep_19  an object trigger on the bottom floor at the flight's foot (columns 5 and 6,
                    her row 1): every time she walks onto it, the sign "Mind the step" shows over
                    the first step for 3 s
    GapLine_66      a text trigger at the upper floor's end by the gap (column 10, her row 4): the
                    first time she stands there she says a line; it is removed when she leaves

"0_b_Prologue" layer 1, the cellar's far corner beyond the store door (column 13, her row 1), where
one step sets off three kinds of trigger:

    Cobweb_27       a cover trigger: the cobweb in the corner is brushed away for good
    CellarMusic_27  a music trigger: the music bed plays once, the first time; the trigger goes
                    when it has played out
    LookUp_27       a one-time timeline trigger: she is stopped on the corner's start point, faces
                    right and the corner's timeline (timelines/CellarCorner.json) has the game for
                    1.5 s while she looks up where the cobweb was; then it gives control back and
                    the trigger is gone

"1_a_Arrival" layer 0 (the level scenes of level 0 are never saved, so its level save trigger is here):

    CorridorSave_18 a level save trigger on the corridor's first cell (column 4, her row 1): on
                    entry the level is saved through the level save handler, again only when more
                    than 20 s have passed
"""
import json, os

from common import comp, ref
import floorplans
import images
import mixers
import sounds

TILE = floorplans.TILE
FLOOR_ROW_Y = -3.0  # her cell row on the bottom floor
UPPER_ROW_Y = 0.6   # her cell row on the upper floor

# The lines the text triggers say (the action table's rows).
ACTION_LINES = [
    "TriggerGapInFloor;Look;;Heroine;;;The boards just end here<d> I am not jumping that.",
]


def column_x(column):
    return round(TILE * (column + 0.5 - floorplans.W / 2), 4)


def area(tiles):
    return {"name": "TriggerArea", "components": [comp("TriggerArea", {"tileSize": list(tiles)})]}


def trigger(name, kind, column, row_y, tiles, fields, children=()):
    """A trigger of that kind on the cell at column in the row at row_y (an area two cells wide
    covers that cell and the next one to the right)."""
    return {"name": name, "position": [column_x(column), row_y, 0], "components": [comp(kind, fields)],
            "children": [area(tiles)] + list(children)}


def prologue_layer0():
    """The layer's triggers, and by room name what they show there."""
    from level import world_label
    # Behind whoever passes it and hidden with the Hall by its cover (building.room_sign).
    sign = world_label("StepSign", "Mind the step", [-3.0, -1.05], 0.3, color=(0.95, 0.85, 0.55), key=2, active=False,
                       id="trigger.step.sign")
    step = trigger("MindTheStep_19", "ObjectTrigger", 5, FLOOR_ROW_Y, (2, 1), {
        "mode": "EveryTime", "objectToActivate": {"ref": "trigger.step.sign"}, "hasTimelimit": True, "activeSeconds": 3.0})
    gap = trigger("GapLine_66", "TextTrigger", 10, UPPER_ROW_Y, (1, 1), {
        "textTag": "TriggerGapInFloor", "showOneTime": True, "dialoghead": images.HEAD_SOLENNE})
    return [step, gap], {"Hall": [sign]}


CORNER_COLUMN = 13
CORNER_TILE = 1 * floorplans.W + CORNER_COLUMN
CORNER_TIMELINE = "timelines/CellarCorner.json"
CORNER_SECONDS = 1.5


def corner_timeline():
    """She looks up at the corner while the timeline has the game."""
    return {"duration": CORNER_SECONDS, "tracks": [{"type": "SpineCutsceneTrack", "name": "Heroine", "clips": [
        {"start": 0, "duration": CORNER_SECONDS, "params": {"animation": "Solenne_LookUpStandRight", "loop": True}}]}]}


def prologue_layer1():
    """The cellar corner's four triggers, and the cobweb over it in the cellar."""
    from level import sprite
    cobweb = sprite("Cobweb", [column_x(CORNER_COLUMN) + 0.2, -1.0], [0.9, 0.7], [0.75, 0.75, 0.72, 0.6], key=2,
                    id="trigger.cobweb")
    name = lambda kind: "%s_%d" % (kind, CORNER_TILE)
    cover = trigger(name("Cobweb"), "CoverTrigger", CORNER_COLUMN, FLOOR_ROW_Y, (1, 1), {"triggerObject": ref("trigger.cobweb")})
    music_id = "trigger.cellar.music"
    music = trigger(name("CellarMusic"), "MusicTrigger", CORNER_COLUMN, FLOOR_ROW_Y, (1, 1), {
        "audioSources": [ref(music_id, "AudioSource")], "repeatMode": "OneTime"},
        children=[{"id": music_id, "name": "CornerMusic", "components": [
            comp("AudioSource", {"clip": sounds.MUSIC_BED, "playOnAwake": False, "outputGroup": mixers.group("Music")})]}])
    player_id = "trigger.corner.timeline"
    look = trigger(name("LookUp"), "TimelineTrigger", CORNER_COLUMN, FLOOR_ROW_Y, (1, 1), {
        "timelineDirector": ref(player_id, "TimelinePlayer"), "viewDirection": "Right"},
        children=[{"name": "StartPoint", "position": [0, -0.6, 0]},
                  {"id": player_id, "name": "CornerTimeline", "components": [
                      comp("TimelinePlayer", {"timeline": CORNER_TIMELINE, "playOnAwake": False, "wrapMode": "None",
                                              "bindings": [{"track": "Heroine", "target": {"ref": "heroine/skeleton",
                                                                                          "type": "MC_SkeletonController"}}]})]}])
    return [cover, music, look], {"Cellar": [cobweb]}


SAVE_COLUMN = 4


def arrival_layer0():
    """The corridor's level save trigger."""
    save = trigger("CorridorSave_%d" % (1 * floorplans.W + SAVE_COLUMN), "LevelSaveTrigger", SAVE_COLUMN, FLOOR_ROW_Y, (1, 1),
                   {"mode": "EveryTime", "minTimeBetweenSavesInSec": 20})
    return [save], {}


LAYERS = {("0_b_Prologue", 0): prologue_layer0, ("0_b_Prologue", 1): prologue_layer1, ("1_a_Arrival", 0): arrival_layer0}


def write(root):
    os.makedirs(os.path.join(root, "timelines"), exist_ok=True)
    with open(os.path.join(root, CORNER_TIMELINE), "w") as f:
        json.dump(corner_timeline(), f, indent=2)
        f.write("\n")


def place(scene, n, rooms, children):
    """Layer n's triggers: "Rooms" (rooms) gets the trigger manager and the child "Triggers" (added
    to children, the objects below it); what they show goes into its rooms. Nothing on a layer
    without triggers."""
    make = LAYERS.get((scene, n))
    if not make:
        return
    triggers, shown = make()
    rooms["components"].append(comp("TriggerManager"))
    for o in children:
        if o["name"] in shown:
            o.setdefault("children", []).extend(shown[o["name"]])
    children.append({"name": "Triggers", "children": triggers})
