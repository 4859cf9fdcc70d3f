"""The tile triggers of the sample levels: per scene and layer, the "Triggers" child of the layer's
"Rooms" (which then carries the trigger manager). Each trigger is a component on its own object,
named after its first tile, with the child "TriggerArea" whose area gives the tiles it covers.

"0_b_Prologue" layer 0:

    MindTheStep_19  an object trigger on the bottom floor at the flight's foot (columns 5 and 6,
                    her row 1): every time she walks onto it, the sign "Mind the step" shows over
                    the first step for 3 s
    GapLine_66      a text trigger at the upper floor's end by the gap (column 10, her row 4): the
                    first time she stands there she says a line; it is removed when she leaves
"""

from common import comp
import floorplans
import images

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


LAYERS = {("0_b_Prologue", 0): prologue_layer0}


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
