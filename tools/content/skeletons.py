"""The heroine's skeleton data, content/skeletons/Solenne.json (format: docs/engine-skeleton.md).

A side-view figure facing right (+x) with her feet at the origin: hip, torso, head, two arms with
the left (front) hand in its own slot "HandLeft" (attachments "HandLeft_Open", "HandLeft_Closed"),
two legs. Head, hands and nose are in the shared "default" skin; the clothes boxes come from the
two outfit skins. Bone keys are offsets from the setup pose, linear between keys.

`skeleton_child()` gives the heroine prefab its "Skeleton" child: the animated skeleton, renderer,
skeleton controller (its kind table and looping list are KIND_ANIMATIONS and LOOPING below), tint,
footsteps, and the reach blend trees (BLEND_TREES) with their manager.
"""
import json, os

PATH = "skeletons/Solenne.json"

SKIN = [0.93, 0.76, 0.62]
HAIR = [0.35, 0.2, 0.12]

# Kind (MC_Animation) -> animation name, in kind order, for the skeleton controller's table.
KIND_ANIMATIONS = [
    ("Idle", "Solenne_Idle"), ("Walk", "Solenne_Walk"), ("IdleHangRight", "Solenne_IdleHangRight"),
    ("Run", "Solenne_Run"), ("StairsUp", "Solenne_StairsUp"), ("StairsDown", "Solenne_StairsDown"),
    ("StairsIdleDown", "Solenne_StairsIdleDown"), ("StairsIdleUp", "Solenne_StairsIdleUp"),
    ("LookUpStandRight", "Solenne_LookUpStandRight"), ("LookDownStandRight", "Solenne_LookDownStandRight"),
    ("LookRightStandRight", "Solenne_LookRightStandRight"), ("PickUp", "Solenne_Pickup_Center_Up"),
    ("Touch", "Solenne_Touch_Center_Down"), ("Operate", "Solenne_Operate_Center_Center"),
]
# Animations that loop when started by kind or reference.
LOOPING = ["Solenne_Idle", "Solenne_Walk", "Solenne_Run", "Solenne_StairsUp", "Solenne_StairsDown",
           "Solenne_StairsIdleDown", "Solenne_StairsIdleUp", "Solenne_IdleHangRight", "Solenne_HideLoop",
           "Solenne_Operate_Center_HalfUp_Loop", "Solenne_Climb_HangToHang", "Solenne_ClimbDown_HangToHang",
           "Solenne_FenceClimb_HangToHang", "Solenne_FenceClimbDown_HangToHang"]
HAND_SLOT, HAND_OPEN, HAND_CLOSED = "HandLeft", "HandLeft_Open", "HandLeft_Closed"

# The reach blend trees: kind -> inputs (animation, x, y) on the blend plane, which spans 0.75
# forward of her (x 0..1) and 1.25 above and below a point 1.25 above her feet (y -1..1).
BLEND_TREES = [
    ("PickUp", [("Solenne_Pickup_Center_Up", 0, 1), ("Solenne_Pickup_Front_Up", 1, 1),
                ("Solenne_Pickup_Center_HalfUp", 0, 0.3), ("Solenne_Pickup_Center_Down", 0, -1),
                ("Solenne_Pickup_Front_Down", 1, -1)]),
    ("Touch", [("Solenne_Touch_Center_Up", 0, 1), ("Solenne_Touch_Front_Up", 1, 1),
               ("Solenne_Touch_Front_Center", 1, 0), ("Solenne_Touch_Center_Center", 0, 0),
               ("Solenne_Touch_Center_Down", 0, -1), ("Solenne_Touch_Front_Down", 1, -1)]),
    ("Operate", [("Solenne_Operate_Center_Up", 0, 1), ("Solenne_Operate_Center_HalfUp", 0, 0.5),
                 ("Solenne_Operate_Center_Center", 0, 0), ("Solenne_Operate_Center_Down", 0, -1),
                 ("Solenne_Operate_Front_Up", 1, 1), ("Solenne_Operate_Front_Center", 1, 0),
                 ("Solenne_Operate_Front_Down", 1, -1)]),
]


def box(size, offset, color, rotation=0):
    out = {"size": size, "offset": offset, "color": color}
    if rotation:
        out["rotation"] = rotation
    return out


def bones():
    return [
        {"name": "root"},
        {"name": "hip", "parent": "root", "y": 0.95},
        {"name": "torso", "parent": "hip", "length": 0.7},
        {"name": "head", "parent": "torso", "y": 0.75, "length": 0.3},
        {"name": "armBack", "parent": "torso", "y": 0.66, "length": 0.6},
        {"name": "armFront", "parent": "torso", "y": 0.66, "length": 0.6},
        {"name": "handFront", "parent": "armFront", "y": -0.6},
        {"name": "handBack", "parent": "armBack", "y": -0.6},
        {"name": "legBack", "parent": "hip", "x": -0.03, "length": 0.95},
        {"name": "legFront", "parent": "hip", "x": 0.03, "length": 0.95},
    ]


# Draw order: back limbs first, front limbs last.
SLOTS = [("ArmBack", "armBack", "ArmBack"), ("HandRight", "handBack", "HandRight"), ("LegBack", "legBack", "LegBack"),
         ("Torso", "torso", "Torso"), ("LegFront", "legFront", "LegFront"), ("Head", "head", "Head"),
         ("Hair", "head", "Hair"), ("Nose", "head", "Nose"), ("Collar", "torso", "Collar"),
         ("ArmFront", "armFront", "ArmFront"), (HAND_SLOT, "handFront", HAND_OPEN)]


def outfit(top, legs, sleeve, collar):
    return {"Torso": {"Torso": box([0.34, 0.72], [0, 0.36], top)},
            "LegBack": {"LegBack": box([0.14, 0.95], [0, -0.47], legs)},
            "LegFront": {"LegFront": box([0.14, 0.95], [0, -0.47], legs)},
            "ArmBack": {"ArmBack": box([0.1, 0.6], [0, -0.3], sleeve)},
            "ArmFront": {"ArmFront": box([0.1, 0.6], [0, -0.3], sleeve)},
            "Collar": {"Collar": box([0.3, 0.08], [0.02, 0.7], collar)}}


def skins():
    shared = {"Head": {"Head": box([0.26, 0.3], [0.02, 0.15], SKIN)},
              "Hair": {"Hair": box([0.2, 0.12], [-0.06, 0.26], HAIR)},
              "Nose": {"Nose": box([0.06, 0.05], [0.17, 0.14], SKIN)},
              HAND_SLOT: {HAND_OPEN: box([0.1, 0.13], [0, -0.05], SKIN), HAND_CLOSED: box([0.09, 0.09], [0, -0.03], SKIN)},
              "HandRight": {"HandRight": box([0.09, 0.1], [0, -0.04], SKIN)}}
    return [{"name": "default", "attachments": shared},
            {"name": "Solenne_WorkerOverall", "attachments": outfit([0.25, 0.4, 0.62], [0.2, 0.32, 0.52], [0.85, 0.85, 0.8], [0.85, 0.85, 0.8])},
            {"name": "Solenne_Army", "attachments": outfit([0.38, 0.42, 0.22], [0.24, 0.26, 0.16], [0.38, 0.42, 0.22], [0.2, 0.2, 0.12])}]


def rot(*keys):
    return {"rotate": [{"time": t, "angle": a} for t, a in keys]}


# Idle loops pose twelve times a second, as drawn figures do: a still scene need not be drawn again
# between poses.
IDLE_POSES_PER_SECOND = 12


def anim(name, duration, poses=None, events=()):
    out = {"name": name, "duration": duration}
    if "Idle" in name:
        out["posesPerSecond"] = IDLE_POSES_PER_SECOND
    if events:
        out["events"] = [{"time": t, "name": n} for t, n in events]
    out["bones"] = poses or {}
    return out


def cycle(d, legs, arms, lean=0, bob=0.0):
    """A step cycle of duration d: legs and arms swing in opposition, the hip bobs twice."""
    h = d / 2
    poses = {"legFront": rot((0, legs), (h, -legs), (d, legs)), "legBack": rot((0, -legs), (h, legs), (d, -legs)),
             "armFront": rot((0, -arms), (h, arms), (d, -arms)), "armBack": rot((0, arms), (h, -arms), (d, arms))}
    if lean:
        poses["torso"] = rot((0, lean), (d, lean))
    if bob:
        poses["hip"] = {"translate": [{"time": t, "x": 0, "y": y} for t, y in
                                      ((0, 0), (d / 4, -bob), (h, 0), (3 * d / 4, -bob), (d, 0))]}
    return poses


def reach(d, lean, arm, events):
    """Bend by lean and raise the front arm to arm degrees (90 points forward) and back again."""
    m = d * 0.45
    return {"torso": rot((0, 0), (m, lean), (d * 0.75, lean), (d, 0)),
            "armFront": rot((0, 0), (m, arm), (d * 0.75, arm), (d, 0))}, events


def animations():
    a = []
    a.append(anim("Solenne_Idle", 2.0, {"hip": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": -0.015},
                                                               {"time": 2, "x": 0, "y": 0}]},
                                         "armFront": rot((0, 2), (1, -2), (2, 2)), "armBack": rot((0, -2), (1, 2), (2, -2))}))
    a.append(anim("Solenne_Walk", 1.0, cycle(1.0, 25, 20, bob=0.03), [(0.25, "StepF"), (0.75, "StepB")]))
    a.append(anim("Solenne_Run", 0.6, cycle(0.6, 42, 45, lean=-12, bob=0.06), [(0.15, "StepF"), (0.45, "StepB")]))
    a.append(anim("Solenne_IdleHangRight", 1.5, {"armFront": rot((0, 170), (1.5, 170)), "armBack": rot((0, 170), (1.5, 170)),
                                                 "legFront": rot((0, 5), (0.75, -5), (1.5, 5))}))
    for name, lift in (("Solenne_StairsUp", 35), ("Solenne_StairsDown", -20)):
        a.append(anim(name, 0.8, {"legFront": rot((0, lift), (0.4, -10), (0.8, lift)), "legBack": rot((0, -10), (0.4, lift), (0.8, -10)),
                                   "armFront": rot((0, -15), (0.4, 15), (0.8, -15)), "armBack": rot((0, 15), (0.4, -15), (0.8, 15))},
                      [(0.2, "StepF"), (0.6, "StepB")]))
    a.append(anim("Solenne_StairsIdleUp", 2.0, {"legFront": rot((0, 30), (2, 30))}))
    a.append(anim("Solenne_StairsIdleDown", 2.0, {"legFront": rot((0, -15), (2, -15))}))
    for name, head in (("Solenne_LookUpStandRight", 25), ("Solenne_LookDownStandRight", -25), ("Solenne_LookRightStandRight", 0),
                       ("Solenne_LookRightStandRight_Amazed", 10), ("Solenne_LookRightStandRight_Subtle", 4)):
        a.append(anim(name, 1.2, {"head": rot((0, 0), (0.4, head), (0.9, head), (1.2, 0)),
                                   "torso": rot((0, 0), (0.4, head / 5), (0.9, head / 5), (1.2, 0))}))
    # Reach pieces: (name, duration, torso lean, arm angle). Lean is negative forward.
    reaches = [("Solenne_Pickup_Center_Up", 1.4, -5, 150), ("Solenne_Pickup_Front_Up", 1.4, -15, 120),
               ("Solenne_Pickup_Center_HalfUp", 1.4, -10, 100), ("Solenne_Pickup_Center_Down", 1.6, -55, 40),
               ("Solenne_Pickup_Front_Down", 1.6, -65, 60),
               ("Solenne_Touch_Center_Down", 1.0, -45, 45), ("Solenne_Touch_Center_Up", 1.0, -5, 140),
               ("Solenne_Touch_Front_Center", 1.0, -20, 90), ("Solenne_Touch_Center_Center", 1.0, -8, 80),
               ("Solenne_Touch_Front_Up", 1.0, -15, 125), ("Solenne_Touch_Front_Down", 1.0, -60, 60),
               ("Solenne_Operate_Center_Up", 1.5, -5, 150), ("Solenne_Operate_Center_HalfUp", 1.5, -8, 115),
               ("Solenne_Operate_Center_Center", 1.5, -12, 90), ("Solenne_Operate_Center_Down", 1.5, -45, 45),
               ("Solenne_Operate_Front_Up", 1.5, -15, 130), ("Solenne_Operate_Front_Center", 1.5, -22, 90),
               ("Solenne_Operate_Front_Down", 1.5, -55, 55)]
    for name, d, lean, arm in reaches:
        events = [(round(d * 0.5, 3), "ActionChange")]
        if "Pickup" in name:
            events.insert(0, (round(d * 0.45, 3), "HandClosed"))
        poses, events = reach(d, lean, arm, events)
        a.append(anim(name, d, poses, events))
    a.append(anim("Solenne_Operate_Center_HalfUp_Start", 0.6, {"armFront": rot((0, 0), (0.6, 115)), "torso": rot((0, 0), (0.6, -8))}))
    a.append(anim("Solenne_Operate_Center_HalfUp_Loop", 0.8, {"armFront": rot((0, 115), (0.4, 100), (0.8, 115)),
                                                              "torso": rot((0, -8), (0.8, -8))}, [(0.4, "ActionChange")]))
    a.append(anim("Solenne_Operate_Center_HalfUp_End", 0.6, {"armFront": rot((0, 115), (0.6, 0)), "torso": rot((0, -8), (0.6, 0))}))
    # Climbing pieces: arms up on the rungs; a loop is one rung, with alternating legs.
    for prefix in ("Solenne_Climb", "Solenne_ClimbDown", "Solenne_FenceClimb", "Solenne_FenceClimbDown"):
        a.append(anim(prefix + "_StandToHang", 0.8, {"armFront": rot((0, 0), (0.8, 165)), "armBack": rot((0, 0), (0.8, 165)),
                                                      "legFront": rot((0, 0), (0.8, 40))}))
        a.append(anim(prefix + "_HangToHang", 0.9, {"armFront": rot((0, 165), (0.45, 150), (0.9, 165)),
                                                     "armBack": rot((0, 150), (0.45, 165), (0.9, 150)),
                                                     "legFront": rot((0, 40), (0.45, 0), (0.9, 40)), "legBack": rot((0, 0), (0.45, 40), (0.9, 0))},
                      [(0.45, "StepF")]))
        a.append(anim(prefix + "_HangToStand", 0.8, {"armFront": rot((0, 165), (0.8, 0)), "armBack": rot((0, 165), (0.8, 0)),
                                                      "legFront": rot((0, 40), (0.8, 0))}))
    # Hiding: she ducks, feet apart so that they stay on the floor (legs of 0.95 at 33 degrees
    # under a hip lowered by 0.15), bent forward with her arms drawn in.
    crouch = {"hip": -0.15, "legFront": 33, "legBack": -33, "torso": -40, "armFront": 65, "armBack": 40, "head": -10}

    def crouching(keys):
        """Bone keys from (time, share of the crouch) pairs."""
        poses = {b: rot(*[(t, v * f) for t, f in keys]) for b, v in crouch.items() if b != "hip"}
        poses["hip"] = {"translate": [{"time": t, "x": 0, "y": crouch["hip"] * f} for t, f in keys]}
        return poses
    a.append(anim("Solenne_HideStart", 1.0, crouching([(0, 0), (0.7, 1), (1, 1)]), [(0.8, "ActionChange")]))
    loop = crouching([(0, 1), (2, 1)])
    loop["torso"] = rot((0, -40), (1, -43), (2, -40))
    a.append(anim("Solenne_HideLoop", 2.0, loop))
    a.append(anim("Solenne_HideEnd", 1.0, crouching([(0, 1), (0.3, 1), (1, 0)]), [(0.2, "ActionChange")]))
    # Custom pieces: stepping into the tile layer behind (MoveIn) or in front (MoveOut), a push.
    a.append(anim("Solenne_Custom_StepIn", 1.0, cycle(1.0, 20, 15), [(0.25, "StepF"), (0.5, "MoveIn"), (0.75, "StepB")]))
    a.append(anim("Solenne_Custom_StepOut", 1.0, cycle(1.0, 20, 15), [(0.25, "StepF"), (0.5, "MoveOut"), (0.75, "StepB")]))
    a.append(anim("Solenne_Custom_Push", 1.6, {"torso": rot((0, 0), (0.6, -20), (1.2, -20), (1.6, 0)),
                                                "armFront": rot((0, 0), (0.6, 85), (1.2, 85), (1.6, 0)),
                                                "armBack": rot((0, 0), (0.6, 80), (1.2, 80), (1.6, 0))},
                  [(0.3, "StepF"), (0.8, "ActionChange"), (1.1, "StepB")]))
    return a


def mixes():
    pairs = [("Solenne_Idle", "Solenne_Walk", 0.15), ("Solenne_Walk", "Solenne_Idle", 0.25),
             ("Solenne_Idle", "Solenne_Run", 0.2), ("Solenne_Run", "Solenne_Idle", 0.35),
             ("Solenne_Walk", "Solenne_Run", 0.3), ("Solenne_Run", "Solenne_Walk", 0.3),
             ("Solenne_Walk", "Solenne_StairsUp", 0.1), ("Solenne_Walk", "Solenne_StairsDown", 0.1),
             ("Solenne_StairsUp", "Solenne_Idle", 0.2), ("Solenne_StairsDown", "Solenne_Idle", 0.2),
             ("Solenne_StairsUp", "Solenne_StairsDown", 0.1), ("Solenne_StairsDown", "Solenne_StairsUp", 0.1),
             ("Solenne_Climb_HangToHang", "Solenne_Climb_HangToHang", 0),
             ("Solenne_ClimbDown_HangToHang", "Solenne_ClimbDown_HangToHang", 0)]
    return {"default": 0.2, "pairs": [{"from": f, "to": t, "duration": d} for f, t, d in pairs]}


def skeleton():
    return {"bones": bones(),
            "slots": [{"name": n, "bone": b, "attachment": a} for n, b, a in SLOTS],
            "skins": skins(), "animations": animations(), "mixes": mixes()}


def ref(name):
    return {"skeletonDataAsset": PATH, "animationName": name}


def custom_animation(name, after_loop=None, moment="OnAnimationDone", custom_time=0.0, delay=0.0):
    """An AnimationCustom component for one of her one-off animations (a hide action's StartHide
    and EndHide children carry one each): the animation, the loop after it (none: her default
    idle), and when the action's changes come."""
    fields = {"customAnimation": ref(name), "actionChangeEvent": moment, "animationDelay": delay}
    if after_loop:
        fields["afterLoop"] = ref(after_loop)
    if moment == "OnCustomTime":
        fields["CustomEventTime"] = custom_time
    return {"type": "AnimationCustom", "fields": fields}


# Into hiding (she ducks, then holds the crouch) and out again, for the hide actions.
HIDE_START = custom_animation("Solenne_HideStart", "Solenne_HideLoop")
HIDE_END = custom_animation("Solenne_HideEnd")


def skeleton_child():
    """The heroine's "Skeleton" child: her animated skeleton (army outfit, idling), its renderer,
    her skeleton controller with the kind table and looping list above, her tint and footsteps."""
    names = {a["name"] for a in animations()}
    missing = [n for _, n in KIND_ANIMATIONS if n not in names] + [n for n in LOOPING if n not in names]
    missing += [n for _, inputs in BLEND_TREES for n, _, _ in inputs if n not in names]
    assert not missing, "animations missing from %s: %s" % (PATH, ", ".join(missing))
    return {
        "id": "skeleton",  # the cutscene tracks bind her controller as "<her id>/skeleton"
        "name": "Skeleton",
        "components": [
            {"type": "AnimatedSkeleton", "fields": {"skeletonDataAsset": PATH, "initialSkinName": "Solenne_Army",
                                                    "animationName": "Solenne_Idle", "loop": True}},
            {"type": "MeshRenderer"},
            {"type": "MC_SkeletonController", "fields": {
                "animationsWithType": [{"type": kind, "spineAnimation": ref(name)} for kind, name in KIND_ANIMATIONS],
                "loopingAnimations": [ref(name) for name in LOOPING],
                "handLeft": HAND_SLOT, "openHandLeft": HAND_OPEN, "closedHandLeft": HAND_CLOSED}},
            {"type": "MC_ShaderColorController"},
            {"type": "FootstepController"},
            {"type": "AnimationBlendTreeManager"},
        ] + [{"type": "AnimationBlendTree", "fields": {
                "animType": kind, "inputData": [{"animation": ref(n), "x": x, "y": y} for n, x, y in inputs]}}
             for kind, inputs in BLEND_TREES],
    }


def write(root):
    os.makedirs(os.path.join(root, "skeletons"), exist_ok=True)
    with open(os.path.join(root, PATH), "w") as f:
        json.dump(skeleton(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    import sys
    write(sys.argv[1] if len(sys.argv) > 1 else "content")
