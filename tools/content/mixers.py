"""The game's one audio mixer, content/mixers/Game.json.

Master (exposed as "MasterVolume", the settings slider) holds Level (exposed as "GameVolume", the
whole-game fade of a level's start and end); every sound of a level plays in a group below Level,
so the fade takes all of it. The snapshot "MasterDefault" is a level's normal mix.
"""
import json, os

PATH = "mixers/Game.json"


def group(name):
    """The outputGroup / mixer-group field value naming a group of this mixer."""
    return PATH + "#" + name


def mixer():
    return {
        "groups": [{"name": "Master", "children": [
            {"name": "Level", "children": [
                {"name": "Ambience", "volume": -3},
                {"name": "Effects"},
                {"name": "Music", "volume": -4},
                {"name": "Footsteps", "volume": -6}]}]}],
        "parameters": [{"name": "MasterVolume", "group": "Master", "value": 0},
                       {"name": "GameVolume", "group": "Level", "value": 0}],
        "snapshots": [{"name": "MasterDefault", "values": {"MasterVolume": 0, "GameVolume": 0}}],
    }


def audio_manager():
    """The level manager's AudioManager entry, routed to this mixer."""
    return {"type": "AudioManager", "fields": {
        "gameFadeMixer": group("Level"), "levelSnapshotMixer": group("Master"),
        "ambienceMixer": group("Ambience"), "soundEffectsMixer": group("Effects"),
        "musicMixer": group("Music"), "footStepsMixer": group("Footsteps")}}


def write(root):
    os.makedirs(os.path.join(root, "mixers"), exist_ok=True)
    with open(os.path.join(root, PATH), "w") as f:
        json.dump(mixer(), f, indent=2)
        f.write("\n")
