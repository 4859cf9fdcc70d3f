"""The level cameras: the brain on the main camera, the virtual cameras a level shows, their
confiners and the camera areas of rooms.

Rooms name their cameras like this: a room's child "Cameras" holds its virtual cameras, the one a
room shows when zoomed in tagged "RoomCamera" (a lone camera needs no tag), made with
room_camera(); below "Cameras" the child "CameraAreas" holds the room's camera areas, made with
camera_area(). A camera's id is "<room id>.cam" (its area cameras "<room id>.cam.<area>"), so a
room's save record and its gates can refer to them.

The sample level's views that stay where they are placed carry aspect settings (aspect_settings()):
one record a screen aspect, so that the level interface's camera lift moves them, and a 4:3 screen
shows across what a 16:9 one does.

The sample level "0_b_Prologue" zooms out to a wide camera over the whole layer; one camera area
of the Workshop, on the start layer's bottom floor, frames that corner closer while she stands in
it (its camera is zoomed in), also when the room hands its camera back while she stands there.
"""

from common import comp, ref

# The contact layer of the heroine's body; camera areas react to it alone.
HEROINE_BODY_LAYER = 8
# A blend between two views of a level: ease in and out over this many seconds.
BLEND_TIME = 1.0
# The confiner's damping while a blend starts, and how long it takes to return to its own.
CONFINER_BLEND = {"blendDamping": 2.0, "blendTime": 2.0}


# The screen aspects a view has a record for, and how a view's lens changes with them: a 4:3 screen
# shows what a 16:9 one shows across (more above and below it), a 19:9 one keeps the height.
ASPECT_LENS = {"R_4_3": 4.0 / 3.0, "R_16_9": 1.0, "R_19_9": 1.0}


def aspect_settings(camera_id, position, lens):
    """The aspect settings of the fixed view camera_id (placed at position with lens as on a 16:9
    screen): a record a screen aspect, each at that place, with the lens ASPECT_LENS gives."""
    return comp("CameraAspectController", {"settingsForAspects": [
        {"aspect": aspect, "orthoSize": round(lens * k, 4), "position": [position[0], position[1]],
         "vCamera": ref(camera_id, "VirtualCamera")} for aspect, k in ASPECT_LENS.items()]})


def brain():
    """The brain on the main camera: eases between views."""
    return comp("CameraBrain", {"blendStyle": "EaseInOut", "blendTime": BLEND_TIME})


def heroine_body():
    """The heroine's body collider, from her feet to above her head, on her contact layer."""
    return comp("BoxCollider2D", {"size": [0.6, 2.2], "offset": [0, 1.1], "contactLayer": HEROINE_BODY_LAYER})


def box_shape(id, name, centre, size):
    """A box that makes no contacts (a confiner's shape): mask 0."""
    return {"id": id, "name": name, "position": [centre[0], centre[1], 0],
            "components": [comp("BoxCollider2D", {"size": list(size), "contactMask": 0})]}


def virtual_camera(id, name, size, position=(0, 0), follow_self=True, damping=0.0, confiner=None, tag=None,
                   world_position=None):
    """A virtual camera of lens size `size`. follow_self keeps it where it is placed; otherwise it
    follows the heroine. confiner: the id of a shape to keep the view in (with a confiner blend).
    world_position: where it stands in the world when that is not `position` (a camera placed
    under a moved parent), for the aspect settings, which place it in the world."""
    fields = {"orthographicSize": size}
    if follow_self: fields["follow"] = ref(id)
    if damping: fields["followDamping"] = damping
    comps = [comp("VirtualCamera", fields)]
    if follow_self: comps.append(aspect_settings(id, world_position or position, size))
    if confiner:
        comps += [comp("CameraConfiner", {"boundingShape": ref(confiner, "BoxCollider2D"), "damping": 0.5}),
                  comp("CameraConfinerBlend", CONFINER_BLEND)]
    o = {"id": id, "name": name, "position": [position[0], position[1], 0], "components": comps}
    if tag: o["tag"] = tag
    return o


def room_camera(room_id, centre, size, lens=4.0):
    """A room's "Cameras" child: its zoom-in camera, following the heroine inside the room's box
    (centre, size), and an empty "CameraAreas"."""
    cam = room_id + ".cam"
    return {"name": "Cameras", "children": [
        box_shape(cam + ".bounds", "Bounds", centre, size),
        virtual_camera(cam, "RoomCamera", lens, follow_self=False, damping=0.25, confiner=cam + ".bounds", tag="RoomCamera"),
        {"name": "CameraAreas", "children": []}]}


def camera_area(id, name, centre, size, camera_id):
    """A camera area: a trigger box (centre, size) on the heroine's body layer whose camera is camera_id."""
    return {"id": id, "name": name, "position": [centre[0], centre[1], 0], "components": [
        comp("BoxCollider2D", {"size": list(size), "isTrigger": True, "contactMask": 1 << HEROINE_BODY_LAYER}),
        comp("CameraArea", {"cameraForArea": ref(camera_id, "VirtualCamera")})]}


# The sample level: the start layer's walls (room art 16 wide, floor at y -4.6) and the views.
SAMPLE = "0_b_Prologue"
SAMPLE_WIDE_LENS = 7.0
SAMPLE_AREA = ((5.4, -3.0), (4.0, 3.4))
SAMPLE_AREA_VIEW = ((3.4, -2.6), 2.6)


def level_cameras(scene, default_views):
    """The level's virtual cameras under "DefaultCameras": the default pair, and for the sample
    level the wide camera over the whole layer."""
    if scene != SAMPLE:
        return default_views
    for view in default_views:
        camera = next(c for c in view["components"] if c["type"] == "VirtualCamera")
        view["components"].append(aspect_settings(view["id"], view["position"], camera["fields"]["orthographicSize"]))
    return default_views + [virtual_camera("vcam.wide", "WideCamera", SAMPLE_WIDE_LENS, position=(0, -0.4))]


def controller_fields(scene, fields):
    """The camera controller's authored fields: the sample level zooms out to the wide camera, the
    widest view of the level (zoomed in it shows the default view until its rooms hand theirs)."""
    if scene != SAMPLE:
        return fields
    return dict(fields, defaultZoomOutCamera=ref("vcam.wide", "VirtualCamera"), maxZoomOutCamera=ref("vcam.wide", "VirtualCamera"))


def corner_area():
    """The sample level's corner, for the Workshop's "Cameras": the corner's camera and the room's
    "CameraAreas" with the area that hands it."""
    (ax, ay), size = SAMPLE_AREA
    (vx, vy), lens = SAMPLE_AREA_VIEW
    return [virtual_camera("vcam.corner", "CornerCamera", lens, position=(vx, vy)),
            {"name": "CameraAreas", "children": [camera_area("area.corner", "CornerArea", (ax, ay), size, "vcam.corner")]}]
