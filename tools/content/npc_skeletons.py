"""The skeleton data of the sample level's other characters (format: docs/engine-skeleton.md):

    skeletons/Guard.json       a tall, broad night guard in a navy uniform with a peaked cap,
                               black boots and a baton at his belt
    skeletons/Worker.json      a stocky worker in a yellow hard hat; skins "Worker_Overall" (an
                               orange overall) and "Worker_Apron" (a leather apron over grey); the
                               front hand's "Tool" slot holds "Tool_Hammer" or "Tool_Wrench"
    skeletons/BellRinger.json  a thin, stooped old man in a long brown robe, bald with a white
                               fringe and beard
    skeletons/BellRope.json    the bell above him and its rope, which hangs down in front of him

Every figure faces right (+x) with its feet at the origin and has an idle, a walk (with the step
events "StepF" and "StepB"), two or more idle add-ons and a dialogue animation. The bell ringer's
animations are the ones his controller plays by name: "Bell_Idle", "Bell_GrabRope" and
"Bell_Ringing"; the rope's are "BellTower_RopeRinging" and "BellTower_RopeSway". The rope's
skeleton sits on a child object of the bell ringer at ROPE_OFFSET, so one ring of the bell is one
"Bell_Ringing" of his and one "BellTower_RopeRinging" of the rope, of the same length.
"""
import json, os

from skeletons import IDLE_POSES_PER_SECOND, anim, box, cycle, rot

GUARD = "skeletons/Guard.json"
WORKER = "skeletons/Worker.json"
BELL_RINGER = "skeletons/BellRinger.json"
BELL_ROPE = "skeletons/BellRope.json"

# The worker's equipment slot and its two attachments.
TOOL_SLOT, HAMMER, WRENCH = "Tool", "Tool_Hammer", "Tool_Wrench"
WORKER_SKINS = ("Worker_Overall", "Worker_Apron")
GUARD_SKIN = "Guard_Uniform"
BELL_SKIN = "Bell_Robe"

# One pull of the rope: the ringer's "Bell_Ringing" and the rope's "BellTower_RopeRinging".
RING = 1.2
# Where the rope hangs from the ringer's feet (his object's space, so it follows his facing), how
# high the bell's beam is above his feet, and where the rope's grip (the sally) is while it rests.
ROPE_OFFSET = (0.42, 0.0)
BEAM_Y = 3.55
SALLY_Y = 2.0
# A ring draws the rope down by PULL and swings its lower end forward by PULL_TURN degrees, so
# that the grip stays in his hands as he pulls.
PULL, PULL_TURN = 0.39, 10

SKIN = [0.93, 0.74, 0.6]
SKIN_OLD = [0.88, 0.72, 0.62]
SKIN_DARK = [0.62, 0.44, 0.32]


def translate(*keys):
    return {"translate": [{"time": t, "x": x, "y": y} for t, x, y in keys]}


def figure(hip_y, torso, torso_w, arm, limb_w, head, lean=0.0):
    """The bones of a side-view figure: hip_y leg length, torso length and width, arm length, limb
    width, head (w, h); lean tilts the torso forward (degrees, negative is forward)."""
    neck = torso + 0.04
    return [
        {"name": "root"},
        {"name": "hip", "parent": "root", "y": hip_y},
        {"name": "torso", "parent": "hip", "rotation": lean, "length": torso},
        {"name": "head", "parent": "torso", "y": neck, "length": head[1]},
        {"name": "armBack", "parent": "torso", "y": torso - 0.06, "length": arm},
        {"name": "armFront", "parent": "torso", "y": torso - 0.06, "length": arm},
        {"name": "handFront", "parent": "armFront", "y": -arm},
        {"name": "handBack", "parent": "armBack", "y": -arm},
        {"name": "legBack", "parent": "hip", "x": -0.04, "length": hip_y},
        {"name": "legFront", "parent": "hip", "x": 0.04, "length": hip_y},
    ]


def limbs(hip_y, arm, leg_w, arm_w, legs, sleeves, hands=SKIN, feet=None):
    """The boxes of the arms, hands and legs (and boots, when feet is a colour)."""
    out = {"LegBack": {"LegBack": box([leg_w, hip_y], [0, -hip_y / 2], legs)},
           "LegFront": {"LegFront": box([leg_w, hip_y], [0, -hip_y / 2], legs)},
           "ArmBack": {"ArmBack": box([arm_w, arm], [0, -arm / 2], sleeves)},
           "ArmFront": {"ArmFront": box([arm_w, arm], [0, -arm / 2], sleeves)},
           "HandBack": {"HandBack": box([arm_w, 0.11], [0, -0.04], hands)},
           "HandFront": {"HandFront": box([arm_w + 0.01, 0.12], [0, -0.04], hands)}}
    if feet:
        out["BootBack"] = {"BootBack": box([leg_w + 0.1, 0.22], [0.04, -hip_y + 0.1], feet)}
        out["BootFront"] = {"BootFront": box([leg_w + 0.1, 0.22], [0.04, -hip_y + 0.1], feet)}
    return out


def mixes(prefix, extra=()):
    pairs = [(prefix + "_Idle", prefix + "_Walk", 0.15), (prefix + "_Walk", prefix + "_Idle", 0.25)] + list(extra)
    return {"default": 0.2, "pairs": [{"from": f, "to": t, "duration": d} for f, t, d in pairs]}


def slots(names):
    """Slots in draw order from (slot, bone[, attachment]) entries; the attachment defaults to the
    slot's name."""
    return [{"name": e[0], "bone": e[1], "attachment": e[2] if len(e) > 2 else e[0]} for e in names]


def talk(name, d=1.6, gesture=55, nod=6):
    """The dialogue loop: the head nods and the front hand gestures twice."""
    q = d / 4
    return anim(name, d, {"head": rot((0, 0), (q, nod), (2 * q, -nod / 2), (3 * q, nod), (d, 0)),
                          "armFront": rot((0, 10), (q, gesture), (2 * q, 25), (3 * q, gesture), (d, 10)),
                          "torso": rot((0, 0), (2 * q, 3), (d, 0))})


def drawn_poses(animations):
    """The characters pose as drawn figures do, twelve times a second, whatever they play."""
    for a in animations:
        a["posesPerSecond"] = IDLE_POSES_PER_SECOND
    return animations


def breathe(name, d, bob, arms=2, lean=0.0):
    poses = {"hip": translate((0, 0, 0), (d / 2, 0, -bob), (d, 0, 0)),
             "armFront": rot((0, arms), (d / 2, -arms), (d, arms)), "armBack": rot((0, -arms), (d / 2, arms), (d, -arms))}
    if lean:
        poses["torso"] = rot((0, 0), (d / 2, lean), (d, 0))
    return anim(name, d, poses)


# ---------------------------------------------------------------------------------------------
# The guard

def guard():
    hip_y, torso, arm = 1.02, 0.82, 0.66
    navy, navy_dark, trim = [0.16, 0.2, 0.34], [0.1, 0.12, 0.22], [0.85, 0.72, 0.3]
    parts = limbs(hip_y, arm, 0.17, 0.13, navy_dark, navy, feet=[0.06, 0.06, 0.07])
    parts.update({
        "Torso": {"Torso": box([0.46, 0.84], [0, 0.42], navy)},
        "Belt": {"Belt": box([0.48, 0.09], [0, 0.08], [0.08, 0.07, 0.06])},
        "Buckle": {"Buckle": box([0.08, 0.07], [0.2, 0.08], trim)},
        "Baton": {"Baton": box([0.07, 0.5], [-0.26, -0.12], [0.05, 0.05, 0.06], rotation=-12)},
        "Collar": {"Collar": box([0.4, 0.08], [0.03, 0.82], [0.85, 0.86, 0.9])},
        "Badge": {"Badge": box([0.08, 0.1], [0.14, 0.62], trim)},
        "CapCrown": {"CapCrown": box([0.36, 0.14], [0.0, 0.37], navy_dark)},
        "CapBrim": {"CapBrim": box([0.2, 0.05], [0.17, 0.3], [0.04, 0.04, 0.05])},
        "CapBadge": {"CapBadge": box([0.06, 0.06], [0.12, 0.38], trim)},
    })
    shared = {"Head": {"Head": box([0.3, 0.32], [0.02, 0.16], SKIN)},
              "Nose": {"Nose": box([0.07, 0.07], [0.19, 0.15], SKIN)},
              "Moustache": {"Moustache": box([0.13, 0.04], [0.13, 0.08], [0.25, 0.17, 0.1])}}
    order = slots([("ArmBack", "armBack"), ("HandBack", "handBack"), ("LegBack", "legBack"), ("BootBack", "legBack"),
                   ("Baton", "hip"), ("Torso", "torso"), ("Belt", "hip"), ("Buckle", "hip"), ("LegFront", "legFront"),
                   ("BootFront", "legFront"), ("Collar", "torso"), ("Badge", "torso"), ("Head", "head"), ("Nose", "head"),
                   ("Moustache", "head"), ("CapCrown", "head"), ("CapBrim", "head"), ("CapBadge", "head"),
                   ("ArmFront", "armFront"), ("HandFront", "handFront")])
    a = [breathe("Guard_Idle", 2.4, 0.012, arms=1.5),
         anim("Guard_Walk", 1.1, cycle(1.1, 22, 14, bob=0.025), [(0.275, "StepF"), (0.825, "StepB")]),
         # He looks behind him over his shoulder and back.
         anim("Guard_LookAround", 2.4, {"head": rot((0, 0), (0.5, 12), (1.0, 12), (1.4, -10), (1.9, -10), (2.4, 0)),
                                         "torso": rot((0, 0), (0.5, 3), (1.4, -3), (2.4, 0))}),
         # He raises his wrist and looks at his watch.
         anim("Guard_CheckWatch", 2.0, {"armFront": rot((0, 0), (0.5, 95), (1.5, 95), (2.0, 0)),
                                         "handFront": rot((0, 0), (0.5, 60), (1.5, 60), (2.0, 0)),
                                         "head": rot((0, 0), (0.5, -18), (1.5, -18), (2.0, 0))}),
         # A yawn with both arms stretched up.
         anim("Guard_Yawn", 2.2, {"armFront": rot((0, 0), (0.7, 165), (1.5, 170), (2.2, 0)),
                                  "armBack": rot((0, 0), (0.7, 160), (1.5, 165), (2.2, 0)),
                                  "head": rot((0, 0), (0.7, 15), (1.5, 15), (2.2, 0)),
                                  "torso": rot((0, 0), (0.7, 4), (1.5, 4), (2.2, 0))}),
         talk("Guard_Talk", 1.6, gesture=45, nod=5)]
    return {"bones": figure(hip_y, torso, 0.46, arm, 0.17, (0.3, 0.32)), "slots": order,
            "skins": [{"name": "default", "attachments": shared}, {"name": GUARD_SKIN, "attachments": parts}],
            "animations": drawn_poses(a), "mixes": mixes("Guard")}


# ---------------------------------------------------------------------------------------------
# The worker

def worker_outfit(top, legs, sleeves, bib):
    parts = limbs(0.84, 0.6, 0.18, 0.14, legs, sleeves, feet=[0.3, 0.2, 0.12])
    parts.update({"Torso": {"Torso": box([0.5, 0.74], [0, 0.37], top)},
                  "Bib": {"Bib": box([0.26, 0.3], [0.06, 0.5], bib)}})
    return parts


def worker():
    hip_y, torso, arm = 0.84, 0.72, 0.6
    hat, hat_dark = [0.98, 0.8, 0.12], [0.8, 0.62, 0.06]
    shared = {"Head": {"Head": box([0.3, 0.3], [0.02, 0.15], SKIN)},
              "Nose": {"Nose": box([0.08, 0.08], [0.19, 0.13], [0.88, 0.62, 0.5])},
              "Stubble": {"Stubble": box([0.22, 0.08], [0.05, 0.03], [0.55, 0.42, 0.34])},
              "Hat": {"Hat": box([0.36, 0.16], [0.0, 0.36], hat)},
              "HatBrim": {"HatBrim": box([0.46, 0.05], [0.03, 0.29], hat_dark)},
              # The tool's handle is always in his hand; the slot "Tool" shows its head.
              "ToolHandle": {"ToolHandle": box([0.06, 0.4], [0.0, -0.22], [0.42, 0.3, 0.18])},
              TOOL_SLOT: {HAMMER: box([0.26, 0.11], [0.06, -0.42], [0.16, 0.17, 0.2]),
                          WRENCH: box([0.17, 0.17], [0.0, -0.45], [0.72, 0.75, 0.8], rotation=45)}}
    overall = worker_outfit([0.92, 0.45, 0.12], [0.92, 0.45, 0.12], [0.55, 0.55, 0.58], [0.98, 0.6, 0.22])
    apron = worker_outfit([0.5, 0.52, 0.55], [0.3, 0.3, 0.34], [0.5, 0.52, 0.55], [0.45, 0.28, 0.15])
    apron["Apron"] = {"Apron": box([0.36, 0.9], [0.08, 0.1], [0.45, 0.28, 0.15])}
    overall["Apron"] = {}
    order = slots([("ArmBack", "armBack"), ("HandBack", "handBack"), ("LegBack", "legBack"), ("BootBack", "legBack"),
                   ("Torso", "torso"), ("LegFront", "legFront"), ("BootFront", "legFront"), ("Bib", "torso"),
                   ("Apron", "hip"), ("Head", "head"), ("Stubble", "head"), ("Nose", "head"), ("Hat", "head"),
                   ("HatBrim", "head"), ("ArmFront", "armFront"), ("ToolHandle", "handFront"),
                   (TOOL_SLOT, "handFront", HAMMER), ("HandFront", "handFront")])
    hammer = {"armFront": rot(*[(t, a) for t, a in ((0, 10), (0.3, 120), (0.5, 55), (0.8, 120), (1.0, 55), (1.3, 120),
                                                     (1.5, 55), (2.0, 10))]),
              "torso": rot((0, 0), (0.3, -6), (1.5, -6), (2.0, 0))}
    a = [breathe("Worker_Idle", 2.0, 0.015, arms=2),
         anim("Worker_Walk", 0.9, cycle(0.9, 24, 22, bob=0.035), [(0.225, "StepF"), (0.675, "StepB")]),
         anim("Worker_Hammer", 2.0, hammer),
         # He wipes his brow with the back hand.
         anim("Worker_WipeBrow", 1.8, {"armBack": rot((0, 0), (0.5, 150), (0.8, 165), (1.1, 150), (1.8, 0)),
                                       "head": rot((0, 0), (0.5, -8), (1.1, -8), (1.8, 0))}),
         # He looks up at the ceiling, hands on his back.
         anim("Worker_LookUp", 2.2, {"head": rot((0, 0), (0.6, 28), (1.6, 28), (2.2, 0)),
                                     "torso": rot((0, 0), (0.6, 6), (1.6, 6), (2.2, 0)),
                                     "armBack": rot((0, 0), (0.6, -35), (1.6, -35), (2.2, 0))}),
         talk("Worker_Talk", 1.4, gesture=60, nod=7)]
    return {"bones": figure(hip_y, torso, 0.5, arm, 0.18, (0.3, 0.3)), "slots": order,
            "skins": [{"name": "default", "attachments": shared},
                      {"name": WORKER_SKINS[0], "attachments": {k: v for k, v in overall.items() if v}},
                      {"name": WORKER_SKINS[1], "attachments": apron}],
            "animations": drawn_poses(a), "mixes": mixes("Worker")}


# ---------------------------------------------------------------------------------------------
# The bell ringer and his rope

def ringing_hands(hold):
    """Front and back arm angles that put his hands on the rope's grip: hold=1 with the grip at
    rest, 0 pulled down (his hip 0.08 lower and his torso 8 degrees further forward)."""
    return 125 + 25 * hold, 120 + 25 * hold


def bell_ringer():
    hip_y, torso, arm = 0.9, 0.68, 0.62
    robe, robe_dark, cord = [0.62, 0.42, 0.24], [0.46, 0.3, 0.16], [0.9, 0.82, 0.58]
    white = [0.93, 0.93, 0.9]
    parts = limbs(hip_y, arm, 0.13, 0.14, [0.25, 0.18, 0.12], robe_dark, hands=SKIN_OLD, feet=[0.2, 0.14, 0.1])
    parts.update({
        "Torso": {"Torso": box([0.36, 0.72], [0, 0.36], robe)},
        "Skirt": {"Skirt": box([0.4, 0.76], [0.0, -0.36], robe)},
        "Cord": {"Cord": box([0.4, 0.06], [0.0, 0.02], cord)},
        "CordEnd": {"CordEnd": box([0.04, 0.35], [0.12, -0.16], cord)},
        "Hood": {"Hood": box([0.3, 0.14], [-0.1, 0.7], robe_dark)},
    })
    shared = {"Head": {"Head": box([0.26, 0.3], [0.02, 0.15], SKIN_OLD)},
              "Fringe": {"Fringe": box([0.12, 0.14], [-0.08, 0.17], white)},
              "Beard": {"Beard": box([0.17, 0.15], [0.09, 0.05], white)},
              "Nose": {"Nose": box([0.08, 0.09], [0.17, 0.14], [0.85, 0.6, 0.52])}}
    order = slots([("ArmBack", "armBack"), ("HandBack", "handBack"), ("LegBack", "legBack"), ("BootBack", "legBack"),
                   ("LegFront", "legFront"), ("BootFront", "legFront"), ("Torso", "torso"), ("Hood", "torso"),
                   ("Skirt", "hip"), ("Cord", "hip"), ("CordEnd", "hip"), ("Head", "head"), ("Fringe", "head"),
                   ("Nose", "head"), ("Beard", "head"), ("ArmFront", "armFront"), ("HandFront", "handFront")])
    up_f, up_b = ringing_hands(1)
    down_f, down_b = ringing_hands(0)
    h = RING / 2
    a = [breathe("Bell_Idle", 2.6, 0.01, arms=2, lean=-2),
         anim("Bell_Walk", 1.2, cycle(1.2, 16, 12, bob=0.02), [(0.3, "StepF"), (0.9, "StepB")]),
         # He reaches up and takes the rope's grip with both hands.
         anim("Bell_GrabRope", 0.8, {"armFront": rot((0, 0), (0.6, up_f), (0.8, up_f)),
                                     "armBack": rot((0, 0), (0.6, up_b), (0.8, up_b)),
                                     "head": rot((0, 0), (0.6, 15), (0.8, 15))}),
         # One pull: hands and rope go down together, his knees give, and up again.
         anim("Bell_Ringing", RING, {"armFront": rot((0, up_f), (h, down_f), (RING, up_f)),
                                     "armBack": rot((0, up_b), (h, down_b), (RING, up_b)),
                                     "hip": translate((0, 0, 0), (h, 0, -0.08), (RING, 0, 0)),
                                     "torso": rot((0, 0), (h, -8), (RING, 0)),
                                     "head": rot((0, 15), (h, 5), (RING, 15))}),
         anim("Bell_Scratch", 1.6, {"armFront": rot((0, 0), (0.4, 165), (1.2, 165), (1.6, 0)),
                                    "handFront": rot((0, 0), (0.5, 30), (0.7, -10), (0.9, 30), (1.1, -10), (1.6, 0)),
                                    "head": rot((0, 0), (0.4, -10), (1.2, -10), (1.6, 0))}),
         anim("Bell_LookUp", 2.4, {"head": rot((0, 0), (0.6, 30), (1.8, 30), (2.4, 0)),
                                   "torso": rot((0, 0), (0.6, 8), (1.8, 8), (2.4, 0))}),
         talk("Bell_Talk", 1.8, gesture=40, nod=8)]
    return {"bones": figure(hip_y, torso, 0.36, arm, 0.14, (0.26, 0.3), lean=-6), "slots": order,
            "skins": [{"name": "default", "attachments": shared}, {"name": BELL_SKIN, "attachments": parts}],
            "animations": drawn_poses(a), "mixes": mixes("Bell", [("Bell_GrabRope", "Bell_Ringing", 0.05),
                                                    ("Bell_Ringing", "Bell_Ringing", 0.0),
                                                    ("Bell_Ringing", "Bell_Idle", 0.3)])}


def bell_rope():
    """The bell on its beam above the ringer and the rope down to his hands: the bell swings on
    the beam, the rope hangs from the bell's wheel, its grip (the sally) near its lower end."""
    hang = BEAM_Y - 0.35 - SALLY_Y  # from the rope's top to the middle of its grip
    length = hang + 0.25
    bronze, bronze_dark = [0.78, 0.6, 0.24], [0.55, 0.4, 0.14]
    bones = [{"name": "root"},
             {"name": "beam", "parent": "root", "y": BEAM_Y},
             {"name": "bell", "parent": "beam", "length": 0.7},
             {"name": "rope", "parent": "beam", "y": -0.35, "length": length}]
    shared = {"Beam": {"Beam": box([1.4, 0.14], [0, 0.12], [0.3, 0.2, 0.12])},
              "Bell": {"Bell": box([0.62, 0.55], [0, -0.28], bronze)},
              "BellLip": {"BellLip": box([0.78, 0.1], [0, -0.56], bronze_dark)},
              "Clapper": {"Clapper": box([0.1, 0.12], [0, -0.62], [0.25, 0.22, 0.2])},
              "Rope": {"Rope": box([0.05, length], [0, -length / 2], [0.78, 0.7, 0.5])},
              "Sally": {"Sally": box([0.11, 0.36], [0, -hang], [0.75, 0.16, 0.14])},
              "SallyBand": {"SallyBand": box([0.12, 0.06], [0, -hang], [0.95, 0.92, 0.85])}}
    order = slots([("Rope", "rope"), ("Sally", "rope"), ("SallyBand", "rope"), ("Beam", "beam"), ("Clapper", "bell"),
                   ("Bell", "bell"), ("BellLip", "bell")])
    h = RING / 2
    a = [anim("BellTower_RopeRinging", RING, {"bell": rot((0, 0), (h * 0.6, 40), (h, 30), (RING * 0.8, -25), (RING, 0)),
                                              "rope": dict(translate((0, 0, 0), (h, 0, -PULL), (RING, 0, 0)),
                                                           **rot((0, 0), (h, PULL_TURN), (RING, 0)))}),
         anim("BellTower_RopeSway", 3.0, {"bell": rot((0, 0), (0.75, 4), (2.25, -4), (3.0, 0)),
                                          "rope": rot((0, 0), (0.75, 1.5), (2.25, -1.5), (3.0, 0))})]
    return {"bones": bones, "slots": order, "skins": [{"name": "default", "attachments": shared}],
            "animations": drawn_poses(a), "mixes": {"default": 0.15, "pairs": [
                {"from": "BellTower_RopeRinging", "to": "BellTower_RopeRinging", "duration": 0}]}}


SKELETONS = {GUARD: guard, WORKER: worker, BELL_RINGER: bell_ringer, BELL_ROPE: bell_rope}


def animation_names(path):
    return [a["name"] for a in SKELETONS[path]()["animations"]]


def write(root):
    os.makedirs(os.path.join(root, "skeletons"), exist_ok=True)
    for path, make in SKELETONS.items():
        with open(os.path.join(root, path), "w") as f:
            json.dump(make(), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    import sys
    write(sys.argv[1] if len(sys.argv) > 1 else "content")
