"""The other characters of the sample level "0_b_Prologue" (skeletons: npc_skeletons.py), below the
"NPCs" child of their game layer, and the scene actions that drive them.

Layer 0 (tiles of 1.2 on a 14 x 8 grid centred on the origin; bottom floor feet at y -3.6, upper
floor feet at y 0):

    Guard       the Hall, by the cellar door, idling with add-ons; the alert indicator above him
                ("AlertCanvas" with "Eye", "Circle" and "CircleBg"; his MC_UIController)
    Worker      the Workshop, between the lamp and the fuse box, hammering now and then; tinted by
                the Workshop's colour box; presets "Hammer", "Wrench" and "Apron"
    BellRinger  the Loft, beyond the gap in the upper floor, with the bell and its rope on his
                child "BellRope" (an NPC_MultiSkeleton)

The scene actions (the items are items.py's and item_selectors.py's):

    Noticeboard LookAt   (done) the guard stops his add-ons, looks around and walks over to her
                         (GuardStop), yawns there and stands on his idle again ("GuardIdles"),
                         and the alert indicator fills and fades away ("GuardAlert")
    Noticeboard Read     (done) the guard turns, walks back to the cellar door and goes down into
                         the cellar: a MoveNow onto "GuardCellar", below layer 1's "NPCs",
                         where he idles with add-ons again
    Lamp SwitchOn, LookLit (done) the worker looks up at the light; SwitchOn (change) also brightens
                         his tint over three seconds (an ActionToolNPCColorChanger)
    FuseBox SwitchOn     (change) the worker puts down the hammer and takes the wrench; (done) he
                         looks up
    Radio TurnOn         (done) the bell ringer takes the rope and rings the bell twice
    Worker Talk          a scene item of its own on the worker's cell (column 10): (change) he
                         talks, and his line shows with the head his DialogHeadSelector picks
                         (the wrench over his shoulder once he holds it)

Each NPC has a FadeTool (the layer fades it with the layer) and a DialogHeadSelector with its head
pictures (images/heads/).

The guards of "1_a_Arrival" (security.py places them in their layer's watch):

    CorridorGuard  layer 0: walks the corridor between x -3.0 and 6.6, looks around and turns at
                   each end ("GuardTurns"); he watches the corridor on the side he faces; his
                   discovery timeline (timelines/GuardCaught.json) shows his sign, then covers
                   the screen and restarts; after a restart he walks again from x 3.0, facing left
    RoomGuard      layer 1: stands in the guard room at x -3.0 facing right, the loading door at
                   his back, and watches the room up to its door to the store; a discovery covers
                   the screen at once
    SkullGuard     layer 2: walks the skull room between x -4.2 and -0.6 as the corridor guard
                   walks his, clear of the shelf and the door at the room's left end; he does not
                   watch the room (the shelf's cheat guard watches for him: facing her as she
                   reaches for the skull, he stops and looks around, "GuardSpotsHer"); only his
                   sense box catches her, which covers the screen at once; after a restart he walks
                   again from x -1.8, facing left
    Each has a sense box around his head and shoulders and the discovered sign over his cap.
"""
import images
import npc_skeletons as sk
from common import comp, ref

# An NPC's controller is referred to by its object alone (ref(id)): a typed reference names the
# exact component type, and the bell ringer's controller is an NPC_MultiSkeleton.

TILE = 1.2
BOTTOM_FEET_Y = -3.6
UPPER_FEET_Y = 0.0
# Depth of an NPC below its layer's "NPCs": key NPC_Behind (10) of tile layer 0 (base key 3).
NPC_Z = -0.13

HEAD_GUARD = "images/heads/Guard.png"
HEAD_WORKER = "images/heads/Worker.png"
HEAD_WORKER_APRON = "images/heads/WorkerApron.png"
HEAD_WORKER_WRENCH = "images/heads/WorkerWrench.png"
HEAD_BELL_RINGER = "images/heads/BellRinger.png"
ALERT_EYE = "images/ui/AlertEye.png"
ALERT_CIRCLE = "images/ui/AlertCircle.png"
ALERT_CIRCLE_BG = "images/ui/AlertCircleBg.png"

# Where they stand (x of the feet) and which way they face (+1 right, -1 left).
GUARD_AT, GUARD_STOP, GUARD_DOOR = (-6.3, 1), -3.0, -6.5
WORKER_AT = (4.9, -1)
WORKER_COLUMN = 10  # the cell she talks to him from, beside him
WORKER_LAMPLIT = [1.0, 0.95, 0.85, 1.0]  # his tint once the lamp is on
RINGER_AT = (7.6, -1)
# The guard's place in the cellar (layer 1), facing the door she comes in by.
GUARD_CELLAR = (-2.4, -1)
ALERT_Y = 2.75  # the indicator's centre above the guard's feet


def anim_ref(path, name):
    return {"skeletonDataAsset": path, "animationName": name}


def npc(id, name, at, feet_y, path, skin, idle, walk, add_ons, idle_time, extra=(), children=(), heads=(),
        controller="NPC_SkeletonController", fields=None):
    """One NPC's object: its skeleton (skin, idling), renderer, controller, fade tool, equipment
    presets (extra) and dialogue heads: (picture, skin, slot, attachment) pairs."""
    x, facing = at
    f = {"defaultIdle": idle, "walk": walk, "walkSpeed": 1.0,
         "idleAddOns": [anim_ref(path, a) for a in add_ons], "randomIdleTime": list(idle_time),
         "zLayerBehind": 0}
    f.update(fields or {})
    pairs = [{"headSprite": p, "skin": s, "slot": sl, "attachment": a} for p, s, sl, a in heads]
    o = {"id": id, "name": name, "position": [x, feet_y, NPC_Z], "scale": [facing, 1, 1], "components": [
        comp("AnimatedSkeleton", {"skeletonDataAsset": path, "initialSkinName": skin, "animationName": idle, "loop": True}),
        comp("MeshRenderer"),
        comp(controller, f),
        # Heavy shoes, heard from the NPC's own room (its controller adds it at start).
        comp("FootstepController", {"shoeType": "Heavy", "audibleInAllRoomsOnLayer": False}),
        comp("FadeTool")] + list(extra) + [
        comp("DialogHeadSelector", {"skeletonController": ref(id), "headSkinPairArray": pairs})]}
    if children: o["children"] = list(children)
    return o


def equip(id, skin="", slot="", attachment=""):
    return comp("NPC_Equip", {"ID": id, "skin": skin, "slot": slot, "attachment": attachment})


# ---------------------------------------------------------------------------------------------
# The alert indicator

def alert_image(name, picture, size, color, extra=None):
    fields = {"sprite": picture, "color": color, "raycastTarget": False}
    fields.update(extra or {})
    return {"name": name, "components": [comp("RectTransform", {"sizeDelta": [size, size]}), comp("Image", fields),
                                         comp("ImageFadeTarget")]}


def alert_canvas():
    """The indicator above the guard's head: the circle's background, the circle that fills from
    the left and the eye over both. His MC_UIController hides them at creation."""
    return {"name": "AlertCanvas", "position": [0, ALERT_Y, -0.05], "components": [
        comp("RectTransform", {"sizeDelta": [0.8, 0.8]}),
        comp("Canvas", {"renderMode": "WorldSpace", "sortingOrder": 8})],
        "children": [alert_image("CircleBg", ALERT_CIRCLE_BG, 0.8, [1, 1, 1, 1]),
                     alert_image("Circle", ALERT_CIRCLE, 0.8, [1, 1, 1, 1], {"type": "Filled", "fillAmount": 0}),
                     alert_image("Eye", ALERT_EYE, 0.5, [1, 1, 1, 1])]}


ALERT_TIMELINE = "timelines/GuardAlert.json"
# The alert as the guard stands by her: it fades in, fills in steps and fades out again.
ALERT_STEPS = [(0.6 + 0.4 * i, round(0.2 * (i + 1), 2)) for i in range(5)]
ALERT_END = 3.6


def alert_timeline():
    signals = [{"time": 0, "name": "AlertIn"}] + [{"time": t, "name": "Fill%d" % i} for i, (t, _) in enumerate(ALERT_STEPS)]
    signals.append({"time": ALERT_END, "name": "AlertOut"})
    return {"duration": ALERT_END + 0.1, "tracks": [{"type": "SignalTrack", "name": "Alert", "signals": signals}]}


def alert_player():
    """Switched on by the guard's arrival next to her: plays the alert timeline once."""
    ui = ref("npc.guard", "MC_UIController")
    reactions = [{"signal": "AlertIn", "bindings": [{"target": ui, "method": "AlertFadeDuration", "arg": 0.4},
                                                    {"target": ui, "method": "AlertUIFade", "arg": True}]}]
    reactions += [{"signal": "Fill%d" % i, "bindings": [{"target": ui, "method": "SetAlertNumber", "arg": v}]}
                  for i, (_, v) in enumerate(ALERT_STEPS)]
    reactions.append({"signal": "AlertOut", "bindings": [{"target": ui, "method": "AlertUIFadeOutAndHide"}]})
    return {"id": "npc.guard.alert", "name": "GuardAlert", "active": False, "components": [
        comp("TimelinePlayer", {"timeline": ALERT_TIMELINE, "playOnAwake": True, "wrapMode": "None",
                                "bindings": [{"track": "Alert", "target": ref("npc.guard.alert")}]}),
        comp("SignalReceiver", {"reactions": reactions})]}


# ---------------------------------------------------------------------------------------------
# The characters

def guard_scripts():
    """The guard's "Scripts": the sequences his walks play, the handlers that stand him on his idle
    after his yawn and take him down to the cellar when he reaches the door, and the alert's
    player."""
    path = sk.GUARD
    return {"name": "Scripts", "children": [
        sequence("npc.guard.seq.look", "GuardLooksAround", "npc.guard", path, [("Guard_LookAround", False, -1, 0.3, "None")]),
        sequence("npc.guard.seq.yawn", "GuardYawns", "npc.guard", path,
                 [("Guard_Idle", True, 0.8, 0, "None"), ("Guard_Yawn", False, -1, 0, "None")]),
        sequence("npc.guard.seq.watch", "GuardChecksWatch", "npc.guard", path, [("Guard_CheckWatch", False, -1, 0, "None")]),
        # After his yawn by her he stands on his idle again (a one-shot holds its last frame).
        {"id": "npc.guard.idle", "name": "GuardIdles", "components": [handler(
            "NPC_AnimationHandler", "npc.guard", "OnActionDone", {"type": "Idle"})]},
        {"id": "npc.guard.down", "name": "GuardGoesDown", "components": [handler(
            "NPC_AnimationHandler", "npc.guard", "OnActionDone", {
                "type": "MoveNow", "moveToPosition": ref("npc.guard.cellar"), "newIdleTime": [4.0, 7.0],
                "newIdleAddOns": [anim_ref(path, a) for a in ("Guard_LookAround", "Guard_Yawn")]})]},
        alert_player()]}


def guard():
    add_ons = ["Guard_LookAround", "Guard_CheckWatch", "Guard_Yawn"]
    return npc("npc.guard", "Guard", GUARD_AT, BOTTOM_FEET_Y, sk.GUARD, sk.GUARD_SKIN, "Guard_Idle", "Guard_Walk",
               add_ons, (4.0, 7.0), extra=[comp("MC_UIController", {"AlphaForBg": 0.25})],
               children=[alert_canvas(), guard_scripts()], heads=[(HEAD_GUARD, sk.GUARD_SKIN, "", "")])


def stop_points():
    """Where the guard's walks end, on the Hall's bottom floor."""
    return {"name": "StopPoints", "children": [
        {"id": "npc.guard.stop", "name": "GuardStop", "position": [GUARD_STOP, BOTTOM_FEET_Y, 0]},
        {"id": "npc.guard.door", "name": "GuardDoor", "position": [GUARD_DOOR, BOTTOM_FEET_Y, 0]}]}


def worker():
    presets = [equip("Hammer", slot=sk.TOOL_SLOT, attachment=sk.HAMMER),
               equip("Wrench", slot=sk.TOOL_SLOT, attachment=sk.WRENCH),
               equip("Apron", skin=sk.WORKER_SKINS[1])]
    # With the wrench in his hand his head picture shows it over his shoulder.
    heads = [(HEAD_WORKER_WRENCH, sk.WORKER_SKINS[0], sk.TOOL_SLOT, sk.WRENCH), (HEAD_WORKER, sk.WORKER_SKINS[0], "", ""),
             (HEAD_WORKER_APRON, sk.WORKER_SKINS[1], "", "")]
    return npc("npc.worker", "Worker", WORKER_AT, BOTTOM_FEET_Y, sk.WORKER, sk.WORKER_SKINS[0], "Worker_Idle",
               "Worker_Walk", ["Worker_Hammer", "Worker_WipeBrow", "Worker_Hammer"], (3.0, 6.0), extra=presets,
               heads=heads, fields={"attachmentSlot": sk.TOOL_SLOT, "attachment": sk.HAMMER, "useColorBox": True})


def bell_ringer():
    rope = {"id": "npc.bellrope", "name": "BellRope", "position": [sk.ROPE_OFFSET[0], sk.ROPE_OFFSET[1], 0.01], "components": [
        # Drawn as a part of his figure, right before him: his hands close over the rope's grip.
        comp("AnimatedSkeleton", {"skeletonDataAsset": sk.BELL_ROPE, "animationName": "BellTower_RopeSway", "loop": True,
                                  "drawWithParent": True, "partOrder": -1}),
        comp("MeshRenderer")]}
    return npc("npc.bellringer", "BellRinger", RINGER_AT, UPPER_FEET_Y, sk.BELL_RINGER, sk.BELL_SKIN, "Bell_Idle",
               "Bell_Walk", ["Bell_Scratch", "Bell_LookUp"], (8.0, 14.0), children=[rope],
               heads=[(HEAD_BELL_RINGER, sk.BELL_SKIN, "", "")], controller="NPC_MultiSkeleton",
               fields={"walkSpeed": 0.8, "addOnSkeleton": ref("npc.bellrope", "AnimatedSkeleton")})


def guard_cellar_spot():
    x, facing = GUARD_CELLAR
    return {"id": "npc.guard.cellar", "name": "GuardCellar", "position": [x, BOTTOM_FEET_Y, NPC_Z], "scale": [facing, 1, 1]}


# ---------------------------------------------------------------------------------------------
# The guards of "1_a_Arrival" (security.py places them below their layer's watch, with its respawn
# areas, so that a discovery sends her back to that watch's point)

DISCOVERED_SIGN = "images/ui/Discovered.png"
DISCOVERED_Y = 2.85  # the sign's centre above a guard's feet
CAUGHT_TIMELINE = "timelines/GuardCaught.json"
# The discovery: the sign pops up over him at once, the cover comes at CAUGHT_COVER (it covers over
# a second, she is put back and it lifts over another second); the sign fades out while the
# screen is covered.
CAUGHT_COVER = 1.2
CAUGHT_HIDE = CAUGHT_COVER + 1.0
CAUGHT_DURATION = CAUGHT_HIDE + 0.3

# The corridor's walking guard (layer 0) walks between the two ends of his path; he starts at
# CORRIDOR_GUARD walking left and stands there again, facing the same way, after a discovery.
CORRIDOR_GUARD = (3.0, -1)
CORRIDOR_PATH = (-3.0, 6.6)
# The guard room's guard (layer 1) stands facing right, the loading door at his back, and watches
# the room as far as its door to the store.
ROOM_GUARD = (-3.0, 1)


def discovered_sign(id):
    """The sign over a guard who has seen her: hidden (clear) until its "ShowDiscovered" tween
    fades it up; "HideDiscovered" fades it out again."""
    return {"id": id, "name": "Discovered", "position": [0, DISCOVERED_Y, -0.05], "components": [
        comp("SpriteRenderer", {"sprite": DISCOVERED_SIGN, "size": [0.7, 0.7], "color": [1, 1, 1, 0]}),
        comp("TweenAnimation", {"id": "ShowDiscovered", "kind": "Fade", "toAlpha": 1.0, "duration": 0.15, "ease": "OutQuad"}),
        comp("TweenAnimation", {"id": "HideDiscovered", "kind": "Fade", "toAlpha": 0.0, "duration": 0.3, "ease": "OutQuad"})]}


def sense_box():
    """The box around a guard's head and shoulders: her camera point (1.1 above her feet) inside it
    when she bumps into him."""
    return {"name": "SenseBox", "position": [0, 1.1, 0], "components": [comp("GuardSenseBox", {"boxSize": [1, 1]})]}


def caught_timeline():
    return {"duration": CAUGHT_DURATION + 0.1, "tracks": [{"type": "SignalTrack", "name": "Caught", "signals": [
        {"time": 0, "name": "Seen"}, {"time": CAUGHT_COVER, "name": "Cover"}, {"time": CAUGHT_HIDE, "name": "Hide"}]}]}


def caught_player(id, guard_id, guard_type):
    """A guard's discovery timeline: his sign shows, then the cover and the restart (the guard's
    own, as without a timeline), and the sign goes while the screen is covered."""
    me = ref(guard_id, guard_type)
    return {"id": id, "name": "CaughtTimeline", "components": [
        comp("TimelinePlayer", {"timeline": CAUGHT_TIMELINE, "playOnAwake": False, "wrapMode": "None",
                                "bindings": [{"track": "Caught", "target": ref(id)}]}),
        comp("SignalReceiver", {"reactions": [
            {"signal": "Seen", "bindings": [{"target": me, "method": "ShowDiscoveredSign"}]},
            {"signal": "Cover", "bindings": [{"target": me, "method": "CoverGameAndRestart"}]},
            {"signal": "Hide", "bindings": [{"target": me, "method": "HideDiscoveredSign"}]}]})]}


def guard_fields(id, start_id, director=None, extra=None):
    f = {"restartSceneActions": [], "restartSceneItems": [], "deactivateOnRestart": [], "activateOnRestart": [],
         "discoveredImage": ref(id + ".sign"), "restartPosition": ref(start_id), "discoversInRoom": True}
    if director: f["director"] = ref(director, "TimelinePlayer")
    f.update(extra or {})
    return f


def guard_spot(id, name, at, feet_y):
    """Where a guard stands after a restart, facing as it faces."""
    x, facing = at
    return {"id": id, "name": name, "position": [x, feet_y, NPC_Z], "scale": [facing, 1, 1]}


def walking_guard(id, name, at, caught_timeline=True, extra=None, scripts=()):
    """A guard who walks his path (id + ".path") to and fro, looks around at each end and turns (his
    sequence "GuardTurns"); with caught_timeline his discovery timeline shows his sign before the
    cover, without it a discovery covers the screen at once. scripts: more objects for his
    "Scripts"."""
    turn = sequence(id + ".turn", "GuardTurns", id, sk.GUARD,
                    [("Guard_LookAround", False, -1, 0, "Turn"), ("Guard_Idle", True, 0.3, 0, "None")])
    more = dict({"turn": ref(id + ".turn", "AnimationSequence"), "path": ref(id + ".path", "GuardPathScript")}, **(extra or {}))
    fields = guard_fields(id, id + ".start", director=id + ".caught" if caught_timeline else None, extra=more)
    timeline = [caught_player(id + ".caught", id, "GuardWalking")] if caught_timeline else []
    return npc(id, name, at, BOTTOM_FEET_Y, sk.GUARD, sk.GUARD_SKIN, "Guard_Idle", "Guard_Walk",
               [], (4.0, 7.0), extra=[comp("GuardWalking", fields)],
               children=[sense_box(), discovered_sign(id + ".sign"),
                         {"name": "Scripts", "children": [turn] + timeline + list(scripts)}],
               heads=[(HEAD_GUARD, sk.GUARD_SKIN, "", "")])


def corridor_guard():
    """The corridor's night guard, with his discovery timeline."""
    return walking_guard("npc.walker", "CorridorGuard", CORRIDOR_GUARD)


def guard_path(id, name, ends):
    """A walking guard's path: the x of its two ends on the bottom floor."""
    left, right = ends
    return {"id": id, "name": name, "components": [comp("GuardPathScript", {
        "left": ref(id + ".left"), "right": ref(id + ".right")})], "children": [
        {"id": id + ".left", "name": "Left", "position": [left, BOTTOM_FEET_Y, 0]},
        {"id": id + ".right", "name": "Right", "position": [right, BOTTOM_FEET_Y, 0]}]}


def corridor_path():
    return guard_path("npc.walker.path", "CorridorPath", CORRIDOR_PATH)


# The skull room's guard (layer 2) walks between the middle of the room and its right end, never as
# far as the shelf and the door at its left end. He does not discover her by sight: the shelf's
# cheat guard (items.skull_shelf) is the rule of his room, and only his sense box catches her.
SKULL_GUARD = (-1.8, -1)
SKULL_PATH = (-4.2, -0.6)
SKULL_GUARD_ID = "skull.guard"
SKULL_SPOTTED = SKULL_GUARD_ID + ".seq.spotted"


def skull_guard():
    """The skull room's guard: he walks his beat to and fro; when he catches her at the shelf he
    stops and looks around ("GuardSpotsHer", the shelf's discovered sequence), then walks on."""
    spotted = sequence(SKULL_SPOTTED, "GuardSpotsHer", SKULL_GUARD_ID, sk.GUARD, [("Guard_LookAround", False, -1, 0, "None")])
    return walking_guard(SKULL_GUARD_ID, "SkullGuard", SKULL_GUARD, caught_timeline=False,
                         extra={"discoversInRoom": False}, scripts=[spotted])


def room_guard():
    """The guard room's guard: he stands by the loading door, his back to it, and checks his watch
    now and then; without a discovery timeline a discovery covers the screen at once."""
    id = "npc.roomguard"
    return npc(id, "RoomGuard", ROOM_GUARD, BOTTOM_FEET_Y, sk.GUARD, sk.GUARD_SKIN, "Guard_Idle", "Guard_Walk",
               ["Guard_CheckWatch", "Guard_Yawn"], (5.0, 9.0), extra=[comp("GuardBase", guard_fields(id, id + ".start"))],
               children=[sense_box(), discovered_sign(id + ".sign")], heads=[(HEAD_GUARD, sk.GUARD_SKIN, "", "")])


# Per scene and layer: the guards of the layer's watch (security.layer_watch).
GUARDS = {("1_a_Arrival", 0): lambda: [corridor_guard(), guard_spot("npc.walker.start", "CorridorGuardStart",
                                                                    CORRIDOR_GUARD, BOTTOM_FEET_Y), corridor_path()],
          ("1_a_Arrival", 1): lambda: [room_guard(), guard_spot("npc.roomguard.start", "RoomGuardStart",
                                                                ROOM_GUARD, BOTTOM_FEET_Y)],
          ("1_a_Arrival", 2): lambda: [skull_guard(), guard_spot(SKULL_GUARD_ID + ".start", "SkullGuardStart",
                                                                 SKULL_GUARD, BOTTOM_FEET_Y),
                                       guard_path(SKULL_GUARD_ID + ".path", "SkullGuardPath", SKULL_PATH)]}


def layer_guards(scene, n):
    make = GUARDS.get((scene, n))
    return make() if make else []


# Per scene and layer: the objects below the layer's "NPCs".
LAYERS = {("0_b_Prologue", 0): lambda: [guard(), worker(), bell_ringer(), stop_points()],
          ("0_b_Prologue", 1): lambda: [guard_cellar_spot()]}


def layer_npcs(scene, n):
    """The "NPCs" child of layer n of the scene."""
    make = LAYERS.get((scene, n))
    o = {"name": "NPCs"}
    if make: o["children"] = make()
    return o


# ---------------------------------------------------------------------------------------------
# The scene actions that drive them

def handler(type_name, npc_id, start, fields=None, delay=0.0):
    f = {"delay": delay, "startEvent": start, "npcController": ref(npc_id)}
    f.update(fields or {})
    return comp(type_name, f)


def sequence(id, name, npc_id, path, records):
    """An AnimationSequence object: records of (animation, loop, time, delay, end)."""
    data = [{"animation": anim_ref(path, a), "loop": loop, "time": time, "delay": delay, "end": end}
            for a, loop, time, delay, end in records]
    return {"id": id, "name": name, "components": [comp("AnimationSequence", {
        "npcController": ref(npc_id), "animationData": data})]}


def walk_handler(npc_id, stop_id, start, turn_before=False, turn_after=False, before=None, after=None, then=None,
                 activate=()):
    f = {"stopPoint": ref(stop_id), "turnBeforeMove": turn_before, "turnAfterMove": turn_after,
         "activateOnArriveList": [ref(a) for a in activate]}
    if before: f["animationsBeforeWalk"] = ref(before, "AnimationSequence")
    if after: f["animationsAfterWalk"] = ref(after, "AnimationSequence")
    if then: f["animationHandler"] = ref(then, "NPC_AnimationHandler")
    return handler("NPC_WalkHandler", npc_id, start, f)


def find(entries, *path):
    """The object at the path of names below the entries (an item, its handler, its action...)."""
    found = next(o for o in entries if o.get("name") == path[0])
    for name in path[1:]:
        found = next(c for c in found.get("children", []) if c.get("name") == name)
    return found


def drive(scene, entries, rooms_id):
    """Adds the NPC handlers to the scene actions of the scene's start layer items (entries), and
    the worker to talk to, and returns the entries (rooms_id: the layer's item manager). A finished action switches its object off, and with it the routines of
    everything below it, so the handlers on an action start at once and what runs longer (the
    sequences, the handler after a walk, the alert) lives below the guard (guard_scripts)."""
    if scene != "0_b_Prologue":
        return entries
    # The noticeboard: she looks at it, the guard comes over; she reads it, he goes down to the cellar.
    # He stops idling with add-ons first (an add-on would cut into his sequence); in the cellar he
    # takes them up again.
    look = find(entries, "Noticeboard", "ActionHandler", "LookAt")
    look["components"].append(handler("NPC_AnimationHandler", "npc.guard", "OnActionDone", {"type": "None", "removeIdleAddOns": True}))
    look["components"].append(walk_handler("npc.guard", "npc.guard.stop", "OnActionDone", before="npc.guard.seq.look",
                                           after="npc.guard.seq.yawn", then="npc.guard.idle",
                                           activate=["npc.guard.alert"]))
    read = find(entries, "Noticeboard", "ActionHandler", "Read")
    read["components"].append(walk_handler("npc.guard", "npc.guard.door", "OnActionDone", turn_before=True,
                                           before="npc.guard.seq.watch", then="npc.guard.down"))
    # The lamp: as it lights up and whenever she looks at it lit, the worker looks up at it. The
    # fuse box: at its click he swaps the hammer for the wrench, then looks up at the wires.
    for handler_name, action in (("DarkActionHandler", "SwitchOn"), ("ActionHandler", "LookLit")):
        find(entries, "Lamp", handler_name, action)["components"].append(handler(
            "NPC_AnimationHandler", "npc.worker", "OnActionDone",
            {"type": "Animation", "npcAnimation": anim_ref(sk.WORKER, "Worker_LookUp")}))
    # As the lamp lights up, its light falls on the worker: his tint brightens over three seconds,
    # and goes on brightening after the switch's line is closed and its action is done.
    find(entries, "Lamp", "DarkActionHandler", "SwitchOn")["components"].append(comp("ActionToolNPCColorChanger", {
        "changeEvent": "ActionChange", "npcSkeleton": ref("npc.worker"), "newColor": WORKER_LAMPLIT, "fadeTime": 3.0}))
    switch = find(entries, "FuseBox", "ActionHandler", "SwitchOn")
    switch["components"].append(handler("NPC_EquipHandler", "npc.worker", "OnActionChange", {"equipID": "Wrench"}))
    switch["components"].append(handler("NPC_AnimationHandler", "npc.worker", "OnActionDone",
                                        {"type": "Animation", "npcAnimation": anim_ref(sk.WORKER, "Worker_LookUp")}))
    # The radio: the bell ringer takes the rope and rings.
    find(entries, "Radio", "ActionHandler", "ActionToggle", "TurnOn")["components"].append(handler(
        "NPC_AnimationHandler", "npc.bellringer", "OnActionDone",
        {"type": "Animation", "npcAnimation": anim_ref(sk.BELL_RINGER, "Bell_GrabRope")}))
    return entries + [worker_talk(rooms_id)]


def worker_talk(rooms_id):
    """The worker as a scene item on his cell: she talks to him, he answers with his talk and his
    line shows with the head picture his selector picks for how he looks now."""
    import items
    # She turns to him: the goal is where he stands.
    talk = items.general("Talk", "WorkerHello", "Talk", {"goToNextAfterTouch": False,
                                                         "headSelector": ref("npc.worker", "DialogHeadSelector")},
                         goal_x=round(WORKER_AT[0] - items.column_x(WORKER_COLUMN), 4))
    # The selector gives the head; a fixed head beside it is an authoring slip the game warns of.
    del talk["components"][0]["fields"]["talkHead"]
    talk["components"].append(handler("NPC_AnimationHandler", "npc.worker", "OnActionChange",
                                      {"type": "Animation", "npcAnimation": anim_ref(sk.WORKER, "Worker_Talk")}))
    return items.item("item.worker", "Worker", WORKER_COLUMN, (1, 1), [], [talk], rooms_id)


ACTION_LINES = ["WorkerHello;Talk;;Worker;;;Mind the wires, miss. Half of them still bite."]


# ---------------------------------------------------------------------------------------------
# Pictures: the heads shown with their dialogue lines, and the alert indicator's parts.

P = images


def head_base(badge, skin, skin_dark, body, body_dark, face=(64, 62, 23, 26)):
    """A badge with shoulders, a neck, ears and the face; returns the picture."""
    p = P.Picture(128, 128)
    P.head_badge(p, badge)
    p.fill(P.badge_clip(P.rounded_box(16, 98, 112, 150, 26)), body)
    p.fill(P.badge_clip(P.polygon([(46, 98), (82, 98), (64, 118)])), body_dark)
    p.fill(P.rounded_box(55, 82, 73, 102, 5), skin_dark)
    cx, cy, rx, ry = face
    p.fill(P.ellipse(cx - rx - 1, cy + 2, 5, 8), skin_dark)
    p.fill(P.ellipse(cx + rx + 1, cy + 2, 5, 8), skin_dark)
    p.fill(P.rounded_box(cx - rx, cy - ry, cx + rx, cy + ry, 16), skin)
    return p


def eyes(p, y, brow, spacing=11, brow_color=(0.2, 0.14, 0.1)):
    for ex in (64 - spacing, 64 + spacing):
        p.fill(P.ellipse(ex, y, 2.8, 3.0), (0.14, 0.11, 0.1))
        p.fill(P.circle(ex + 0.8, y - 0.8, 0.9), (1, 1, 1, 0.85))
        p.fill(P.capsule(ex - 5, y - brow, ex + 5, y - brow - 1, 1.8), brow_color)


def guard_head():
    """The guard: a navy peaked cap with a gold badge, a dark moustache, a high uniform collar."""
    skin, skin_dark = (0.93, 0.74, 0.6), (0.8, 0.58, 0.46)
    navy, navy_dark, gold = (0.16, 0.2, 0.34), (0.09, 0.11, 0.2), (0.9, 0.75, 0.3)
    p = head_base((0.3, 0.36, 0.55), skin, skin_dark, navy, navy_dark)
    p.fill(P.badge_clip(P.rounded_box(44, 94, 84, 104, 3)), (0.85, 0.86, 0.9))  # the shirt collar
    p.fill(P.badge_clip(P.circle(90, 118, 4)), gold)
    p.fill(P.badge_clip(P.circle(38, 118, 4)), gold)
    eyes(p, 64, 7)
    p.fill(P.ellipse(64, 72, 5, 6), skin_dark)
    p.fill(P.union(P.ellipse(57, 80, 8, 3.5), P.ellipse(71, 80, 8, 3.5)), (0.28, 0.18, 0.1))
    p.fill(P.capsule(59, 87, 69, 87, 1.2), (0.55, 0.3, 0.28))
    # The cap: the crown wider than the head, its band, the shiny peak and the badge.
    p.fill(P.intersect(P.ellipse(64, 40, 36, 20), lambda x, y: y - 47), navy_dark)
    p.fill(P.rounded_box(36, 40, 92, 50, 3), navy)
    p.fill(P.intersect(P.ellipse(64, 50, 28, 8), lambda x, y: 49 - y), (0.04, 0.04, 0.05))
    p.fill(P.capsule(50, 52, 78, 52, 1.0), (0.35, 0.38, 0.45))
    p.fill(P.polygon([(64, 30), (70, 37), (64, 44), (58, 37)]), gold)
    return p


def worker_head(collar, collar_dark, wrench=False):
    """The worker: a yellow hard hat, a broad face with stubble, the collar of his clothes; with
    the wrench, its head over his shoulder."""
    skin, skin_dark = (0.93, 0.74, 0.6), (0.8, 0.58, 0.46)
    p = head_base((0.5, 0.4, 0.28), skin, skin_dark, collar, collar_dark, face=(64, 64, 25, 26))
    p.fill(P.intersect(P.rounded_box(40, 70, 88, 90, 14), lambda x, y: 72 - y), (0.55, 0.42, 0.34, 0.55))  # stubble
    eyes(p, 64, 6, spacing=12)
    p.fill(P.ellipse(64, 72, 6, 6), (0.88, 0.62, 0.5))
    p.fill(P.capsule(57, 82, 71, 82, 1.4), (0.5, 0.26, 0.24))
    hat, hat_dark = (0.98, 0.8, 0.12), (0.8, 0.62, 0.06)
    p.fill(P.intersect(P.ellipse(64, 46, 32, 24), lambda x, y: y - 48), hat)
    p.fill(P.rounded_box(24, 44, 104, 52, 4), hat_dark)
    p.fill(P.rounded_box(60, 24, 68, 46, 3), hat_dark)  # the ridge
    p.fill(P.capsule(44, 36, 52, 30, 2.0), (1.0, 0.95, 0.6))
    if wrench:
        steel, dark = (0.78, 0.8, 0.85), (0.35, 0.37, 0.42)
        p.fill(P.badge_clip(P.capsule(86, 124, 100, 96, 5)), steel)
        jaw = P.subtract(P.circle(102, 90, 11), P.rounded_box(98, 76, 108, 90, 2))
        p.fill(jaw, steel)
        p.fill(P.ring(P.circle(102, 90, 11), 1.5), dark)
    return p


def bell_ringer_head():
    """The bell ringer: old, bald, a white fringe and a long white beard, his brown hood behind."""
    skin, skin_dark = (0.88, 0.72, 0.62), (0.76, 0.56, 0.48)
    robe, robe_dark = (0.42, 0.28, 0.16), (0.3, 0.19, 0.1)
    white, white_dark = (0.95, 0.95, 0.92), (0.78, 0.78, 0.75)
    p = P.Picture(128, 128)
    P.head_badge(p, (0.45, 0.35, 0.5))
    p.fill(P.badge_clip(P.rounded_box(16, 92, 112, 150, 26)), robe)
    p.fill(P.badge_clip(P.ellipse(64, 60, 40, 42)), robe_dark)  # the hood behind his head
    p.fill(P.ellipse(40, 62, 5, 8), skin_dark)
    p.fill(P.ellipse(88, 62, 5, 8), skin_dark)
    p.fill(P.ellipse(64, 58, 24, 28), skin)
    p.fill(P.ellipse(42, 58, 6, 10), white_dark)  # the fringe over the ears
    p.fill(P.ellipse(86, 58, 6, 10), white_dark)
    p.fill(P.capsule(54, 40, 70, 38, 1.0), skin_dark)  # wrinkles on the bald crown
    p.fill(P.capsule(56, 46, 72, 45, 0.8), skin_dark)
    eyes(p, 60, 6, spacing=10, brow_color=white)
    p.fill(P.ellipse(64, 68, 5, 7), (0.85, 0.6, 0.52))
    p.fill(P.union(P.ellipse(64, 90, 20, 22), P.polygon([(46, 80), (82, 80), (64, 120)])), white)
    p.fill(P.union(P.ellipse(56, 78, 9, 4), P.ellipse(72, 78, 9, 4)), white_dark)
    p.fill(P.capsule(60, 84, 68, 84, 1.2), (0.6, 0.35, 0.32))
    return p


def alert_eye():
    """A wide-open eye, white on a dark outline, so that it reads over any room."""
    p = P.Picture(96, 96)
    outline = P.ellipse(48, 48, 42, 26)
    p.fill(outline, (0.08, 0.06, 0.06))
    p.fill(P.ellipse(48, 48, 36, 20), (0.98, 0.97, 0.92))
    p.fill(P.circle(48, 48, 14), (0.9, 0.3, 0.12))
    p.fill(P.circle(48, 48, 7), (0.05, 0.04, 0.04))
    p.fill(P.circle(52, 44, 3), (1, 1, 1, 0.9))
    return p


def alert_circle():
    """The circle that fills up: a thick orange-red ring."""
    p = P.Picture(128, 128)
    p.fill(P.ring(P.circle(64, 64, 62), 12), (1.0, 0.42, 0.12))
    return p


def alert_circle_bg():
    """The circle's background: a dark disc with a faint ring."""
    p = P.Picture(128, 128)
    p.fill(P.circle(64, 64, 62), (0.05, 0.04, 0.06, 0.9))
    p.fill(P.ring(P.circle(64, 64, 62), 12), (0.6, 0.55, 0.5, 0.9))
    return p


images.PICTURES.extend([
    (HEAD_GUARD, guard_head),
    (HEAD_WORKER, lambda: worker_head((0.92, 0.45, 0.12), (0.7, 0.32, 0.08))),
    (HEAD_WORKER_APRON, lambda: worker_head((0.5, 0.52, 0.55), (0.45, 0.28, 0.15))),
    (HEAD_WORKER_WRENCH, lambda: worker_head((0.92, 0.45, 0.12), (0.7, 0.32, 0.08), wrench=True)),
    (HEAD_BELL_RINGER, bell_ringer_head),
    (ALERT_EYE, alert_eye), (ALERT_CIRCLE, alert_circle), (ALERT_CIRCLE_BG, alert_circle_bg)])


def discovered_sign_picture():
    """The discovered sign: a warm yellow disc with a dark exclamation mark and a dark rim."""
    p = P.Picture(128, 128)
    p.fill(P.circle(64, 64, 60), (0.12, 0.08, 0.06, 1))
    p.fill(P.circle(64, 64, 52), (1.0, 0.78, 0.2, 1))
    p.fill(P.capsule(64, 28, 64, 74, 9), (0.12, 0.08, 0.06, 1))
    p.fill(P.circle(64, 96, 9), (0.12, 0.08, 0.06, 1))
    return p


images.PICTURES.append((DISCOVERED_SIGN, discovered_sign_picture))


def write(root):
    """The files the NPCs use besides the scene: their skeletons, the alert timeline and the
    guards' discovery timeline (the pictures go with images.write)."""
    import json, os
    sk.write(root)
    os.makedirs(os.path.join(root, "timelines"), exist_ok=True)
    for path, doc in ((ALERT_TIMELINE, alert_timeline()), (CAUGHT_TIMELINE, caught_timeline())):
        with open(os.path.join(root, path), "w") as f:
            json.dump(doc, f, indent=2)
            f.write("\n")
