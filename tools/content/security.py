"""The security cameras of the sample levels: per scene and layer, the objects below the layer's
"Security" child.

"0_b_Prologue" layer 0:

    LoftCamera  high on the Loft's right wall, looking straight down at the bell ringer's ledge
                beyond the gap in the upper floor, where she never stands; its view cone (the
                child "Cone", 3 long and 2 wide) is drawn by the cone's child "Shape"
"""

from common import comp
import images

CONE_LENGTH, CONE_WIDTH = 3.0, 2.0
CAMERA_Z = -0.9


def camera(name, pos, turn):
    """A camera at pos whose cone looks along turn degrees (0 is right, -90 down)."""
    shape = {"name": "Shape", "position": [CONE_LENGTH / 2, 0, 0],
             "components": [comp("SpriteRenderer", {"sprite": images.VIEW_CONE, "size": [CONE_LENGTH, CONE_WIDTH]})]}
    cone = {"name": "Cone", "rotation": [0, 0, turn],
            "components": [comp("GuardViewCone", {"viewLength": CONE_LENGTH, "viewWidth": CONE_WIDTH})],
            "children": [shape]}
    body = {"name": "Body", "components": [comp("SpriteRenderer", {"color": [0.2, 0.2, 0.22, 1], "size": [0.5, 0.3]})]}
    return {"name": name, "position": [pos[0], pos[1], CAMERA_Z], "components": [comp("SecurityCamera")],
            "children": [body, cone]}


LAYERS = {("0_b_Prologue", 0): lambda: [camera("LoftCamera", (7.2, 4.2), -90)]}


def layer_security(scene, n):
    """The "Security" child of layer n of the scene; none when it has no cameras."""
    make = LAYERS.get((scene, n))
    return {"name": "Security", "children": make()} if make else None
