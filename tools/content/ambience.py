"""The sound of the sample levels' rooms: each room's "RoomAmbience" (an AmbienceHandler over its
looping sounds, which the room fades in and out as she enters and leaves it), the rooms' sound
areas (loops heard only while she is in the room), the ambience sound switch that the fuse box
turns on and off, and the level's footstep table (FootstepManager) with the ground kinds of the
floor plans' tiles.

    0_b_Prologue  Hall: the house's hum; Workshop: a machine's rumble, the ticking machine by the
                  lamp (a sound area) and the fuse box's buzz (a sound switch, off until the fuse
                  box is switched on, off again when its hum dies down); Loft: wind under the roof
                  and a clock whose pendulum swings in a looping timeline (a timeline fade tool:
                  its tick fades with the room, its swing with the layer); Cellar: drips
    1_a_Arrival   Entrance and Gallery: wind; Corridor and GuardRoom: the hum; Store: the rumble;
                  SkullRoom: drips

Ground kinds: the floors are wood in the house (Wood1), stone in the workshop, the cellar and the
warehouse (Concrete1); flights and ladders are metal (Metal).
"""

from common import comp
import mixers
import sounds

# Per room key (building.py; the keys are unique across the levels): the room's ambience loop and
# its volume.
ROOM_AMBIENCE = {
    "hall": (sounds.AMBIENCE, 0.5),
    "workshop": (sounds.RUMBLE, 0.45),
    "loft": (sounds.WIND, 0.4),
    "cellar": (sounds.DRIPS, 0.5),
    "entrance": (sounds.WIND, 0.35),
    "corridor": (sounds.AMBIENCE, 0.45),
    "store": (sounds.RUMBLE, 0.4),
    "guardroom": (sounds.AMBIENCE, 0.45),
    "gallery": (sounds.WIND, 0.35),
    "skullroom": (sounds.DRIPS, 0.5),
}

# The fuse box's buzz: an ambience sound switch below the Workshop's ambience, switched off until
# the fuse box's switch turns it on (items.py refers to it by this id).
FUSE_BUZZ = "amb.fusebuzz"
SWITCHES = {"workshop": [FUSE_BUZZ]}

# Per room key: the room's sound areas, (name, clip, volume).
SOUND_AREAS = {"workshop": [("TickingMachine", sounds.TICKING, 0.35)]}


def loop_source(clip, volume, group="Ambience"):
    """A looping source that waits to be played (the ambience and the areas start it)."""
    return comp("AudioSource", {"clip": clip, "loop": True, "volume": volume, "playOnAwake": False,
                                "outputGroup": mixers.group(group)})


# The Loft's clock: its looping timeline swings the pendulum between two sprites.
CLOCK_TIMELINE = "timelines/LoftClock.json"
CLOCK_AT = (5.4, 1.3)


def clock_timeline():
    return {"duration": 2.0, "tracks": [
        {"type": "ActivationTrack", "name": "Left", "clips": [{"start": 0, "duration": 1.0}]},
        {"type": "ActivationTrack", "name": "Right", "clips": [{"start": 1.0, "duration": 1.0}]}]}


def loft_clock():
    """The Loft's "Timelines": the clock on the wall, its pendulum swung by its looping timeline,
    its tick a sound tool the room fades in and out."""
    from level import sprite
    x, y = CLOCK_AT
    swing = [dict(sprite(name, [x + dx, y - 0.45], [0.06, 0.5], [0.8, 0.7, 0.35], key=2.2, extra=[comp("FadeTool")]),
                  id="clock." + name.lower(), active=False) for name, dx in (("Left", -0.08), ("Right", 0.08))]
    tick = {"name": "Tick", "components": [loop_source(sounds.TICKING, 0.25, "Effects"), comp("SoundTool", {"fadeTime": 0.5})]}
    clock = {"name": "Clock", "components": [
        comp("TimelinePlayer", {"timeline": CLOCK_TIMELINE, "playOnAwake": True, "wrapMode": "Loop",
                                "bindings": [{"track": "Left", "target": {"ref": "clock.left"}},
                                             {"track": "Right", "target": {"ref": "clock.right"}}]}),
        comp("TimelineFadeTool")],
        "children": [sprite("Case", [x, y], [0.5, 1.3], [0.35, 0.24, 0.15], key=2, extra=[comp("FadeTool")]),
                     sprite("Face", [x, y + 0.35], [0.36, 0.36], [0.85, 0.82, 0.7], key=2.1, extra=[comp("FadeTool")])]
        + swing + [tick]}
    return {"name": "Timelines", "children": [clock]}


TIMELINES = {"loft": loft_clock}


def write(root):
    """The timelines of the rooms' sound."""
    import json, os
    os.makedirs(os.path.join(root, "timelines"), exist_ok=True)
    with open(os.path.join(root, CLOCK_TIMELINE), "w") as f:
        json.dump(clock_timeline(), f, indent=2)
        f.write("\n")


def room_children(key):
    """The room's "RoomAmbience" and "SoundAreas" children (none for a room without sound)."""
    out = []
    loop = ROOM_AMBIENCE.get(key)
    if loop:
        ambience = {"name": "RoomAmbience", "components": [comp("AmbienceHandler"), loop_source(*loop)]}
        switches = [{"id": switch_id, "name": "FuseBuzz", "active": False,
                     "components": [loop_source(sounds.BUZZ, 0.3), comp("AmbienceSoundSwitch", {"fadeTime": 0.5})]}
                    for switch_id in SWITCHES.get(key, [])]
        if switches:
            ambience["children"] = switches
        out.append(ambience)
    areas = SOUND_AREAS.get(key)
    if areas:
        out.append({"name": "SoundAreas", "children": [
            {"name": name, "components": [loop_source(clip, volume, "Effects"), comp("SoundTool", {"fadeTime": 0.5}),
                                          comp("SoundArea", {"deafultFadeTime": 0.5})]}
            for name, clip, volume in areas]})
    if key in TIMELINES:
        out.append(TIMELINES[key]())
    return out


# Ground kinds (FootstepManager.GroundType numbers) by what a tile is and where it lies.
WOOD, STONE, METAL = 1, 0, 3
GROUND_NAMES = {WOOD: "Wood1", STONE: "Concrete1", METAL: "Metal"}


def ground_type(scene, layer_num, kind, x, y):
    """The ground kind of a tile of kind ("Ground", "Stairs", "Climbable") at world (x, y)."""
    if kind != "Ground":
        return METAL
    if scene == "0_b_Prologue" and layer_num == 0:
        # The Workshop's floor (right half, bottom) is stone; the Hall's and the Loft's are wood.
        return STONE if x > 0 and y < -1.2 else WOOD
    return STONE


def footstep_manager():
    """The level manager's footstep table: each ground kind's clip for every shoe kind, a soft
    default step for every other ground."""
    clips = {WOOD: sounds.STEP_WOOD, STONE: sounds.STEP_STONE, METAL: sounds.STEP_METAL}
    table = [{"ground": GROUND_NAMES[g], "shoe": shoe, "sound": clip}
             for g, clip in clips.items() for shoe in ("Heavy", "Medium", "Light")]
    return comp("FootstepManager", {"defaultClip": sounds.STEP_DEFAULT, "footstepSounds": table})
