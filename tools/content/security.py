"""The security cameras of the sample levels: per scene and layer, the objects below the layer's
"Security" child; and the watches of "1_a_Arrival": per layer, the respawn handler with its
respawn areas and, below it, the layer's guards (npcs.py) and cameras, so that each of them sends
her back to that handler's point when it discovers her.

"0_b_Prologue" layer 0:

    LoftCamera  high on the Loft's right wall, looking straight down at the bell ringer's ledge
                beyond the gap in the upper floor, where she never stands; its view cone (the
                child "Cone", 3 long and 2 wide) is drawn by the cone's child "Shape"

"1_a_Arrival" (a watch is the child "Watch" of the layer's "NPCs", so its guards fade with the
layer's other characters):

    layer 0     respawn area on the Entrance floor (column 1); the corridor guard, his restart spot
                and his path
    layer 1     respawn areas by the store's back door (column 13) and on the gallery (column 4):
                the point follows her to the gallery once she has stood there; the guard room's
                guard and his restart spot; StoreCamera on the store's ceiling, looking straight
                down at the floor between the back door and the flight (columns 10 and 11, where
                the key lies), 4.4 long and 2.2 wide. Its lens hangs from a body drawn with the
                room (building.py), so that cutting its cable switches the camera object off (its
                cone and its red light) and leaves the body
    layer 2     respawn area by the skull room's door (column 1); the skull room's guard, his
                restart spot and his path
"""

from common import comp
import floorplans
import images
import npcs

CONE_LENGTH, CONE_WIDTH = 3.0, 2.0
CAMERA_Z = -0.9
TILE = floorplans.TILE


def camera(name, pos, turn, length=CONE_LENGTH, width=CONE_WIDTH, id=None, body=True, children=()):
    """A camera at pos whose cone looks along turn degrees (0 is right, -90 down); without body its
    looks are drawn elsewhere and only its children show with it."""
    shape = {"name": "Shape", "position": [length / 2, 0, 0],
             "components": [comp("SpriteRenderer", {"sprite": images.VIEW_CONE, "size": [length, width]})]}
    cone = {"name": "Cone", "rotation": [0, 0, turn],
            "components": [comp("GuardViewCone", {"viewLength": length, "viewWidth": width})],
            "children": [shape]}
    parts = [{"name": "Body", "components": [comp("SpriteRenderer", {"color": [0.2, 0.2, 0.22, 1], "size": [0.5, 0.3]})]}] if body else []
    o = {"name": name, "position": [pos[0], pos[1], CAMERA_Z], "components": [comp("SecurityCamera")],
         "children": parts + list(children) + [cone]}
    if id: o["id"] = id
    return o


LAYERS = {("0_b_Prologue", 0): lambda: [camera("LoftCamera", (7.2, 4.2), -90)]}


def layer_security(scene, n):
    """The "Security" child of layer n of the scene; none when it has no cameras."""
    make = LAYERS.get((scene, n))
    return {"name": "Security", "children": make()} if make else None


# ---------------------------------------------------------------------------------------------
# The watches

FLOOR_ROW_Y = -3.0   # her cell row on the bottom floor
GALLERY_ROW_Y = 0.6  # her cell row on the gallery of the back layer


def column_x(column):
    return round(TILE * (column + 0.5 - floorplans.W / 2), 4)


def respawn_area(name, column, row_y):
    """A respawn area of one cell: she restarts on it (and falls onto its floor)."""
    return {"name": name, "position": [column_x(column), row_y, 0], "components": [comp("TriggerArea", {"tileSize": [1, 1]})]}


STORE_CAMERA_AT = (4.8, 1.2)
STORE_CONE = (4.4, 2.2)
STORE_CAMERA = "cam.store.watch"


def store_camera():
    """The store's camera: its red light and its cone, aimed straight down."""
    light = {"name": "Light", "position": [0.18, -0.12, -0.01],
             "components": [comp("SpriteRenderer", {"color": [0.95, 0.15, 0.12, 1], "size": [0.1, 0.1]})]}
    length, width = STORE_CONE
    return camera("StoreCamera", STORE_CAMERA_AT, -90, length, width, id=STORE_CAMERA, body=False, children=[light])


WATCHES = {
    ("1_a_Arrival", 0): lambda: [respawn_area("EntranceFloor", 1, FLOOR_ROW_Y)],
    ("1_a_Arrival", 1): lambda: [respawn_area("StoreFloor", 13, FLOOR_ROW_Y), respawn_area("GalleryFloor", 4, GALLERY_ROW_Y)],
    ("1_a_Arrival", 2): lambda: [respawn_area("SkullRoomFloor", 1, FLOOR_ROW_Y)],
}
WATCH_CAMERAS = {("1_a_Arrival", 1): lambda: [store_camera()]}


def layer_watch(scene, n):
    """The "Watch" of layer n of the scene (for the layer's "NPCs"): the respawn handler, its areas
    in "RespawnAreas" (the first gives the starting point), the guards and the cameras; none when
    the layer has no watch."""
    make = WATCHES.get((scene, n))
    if not make:
        return None
    cams = WATCH_CAMERAS.get((scene, n))
    return {"name": "Watch", "components": [comp("RespawnHandler")],
            "children": [{"name": "RespawnAreas", "children": make()}] + npcs.layer_guards(scene, n) + (cams() if cams else [])}
