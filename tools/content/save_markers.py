"""The level's save-finder pass: every scene object that an action, a trigger or an activation
object switches, and that no save record of its own keeps, gets the marker that files its record
with the level save: below a non-player character the NPC marker, below the root "Music" the music
marker (only with an audio source), below the root "GameLayers" the layer marker, elsewhere the
plain marker. The level's own music bed, which starts by itself, carries no marker: a level resumed
from its save would switch it off, and the level would go on without its music.
The game only reads the markers."""

# The fields whose object references name what an action, trigger or activation object switches.
SWITCHING_FIELDS = ("activate", "deactivate", "activateObjects", "deactivateObjects", "objectToActivate",
                    "activateOnDone", "deactivateOnDone")
# The fields whose fade images an action fades in or out: the image's object is marked.
FADE_FIELDS = ("imagesFadeIn", "imagesFadeOut")
# Components whose state another record keeps, or that are never saved as an object.
SAVED_OTHER_WAY = {"SceneItem", "SceneItemElevator", "SceneItemClimbable", "SceneAction", "InventoryObject",
                   "SpineSkeletonController", "TriggerScript", "MC_Script", "LevelManager", "MC_SkeletonController",
                   "Camera", "InventoryHandler", "TileScript", "TileGroupScript", "TileMap"}
MARKERS = ("SaveFinderGameObject", "SaveFinderGameLayerObject", "SaveFinderMusicObject", "SaveFinderNPCObject")
NPC_KINDS = ("NPC_SkeletonController", "NPC_MultiSkeleton")


def _types(o):
    return [c.get("type", "") for c in o.get("components", [])]


def _saved_other_way(o):
    return any(t in SAVED_OTHER_WAY or t.startswith("SceneAction") or t.endswith("Trigger") for t in _types(o))


def _switched_ids(o, out):
    for c in o.get("components", []):
        for key, value in c.get("fields", {}).items():
            if key not in SWITCHING_FIELDS and key not in FADE_FIELDS:
                continue
            for r in value if isinstance(value, list) else [value]:
                if isinstance(r, dict) and "ref" in r and r.get("type") in ((None,) if key in SWITCHING_FIELDS else ("FadeTool",)):
                    out.append(r["ref"])
    for child in o.get("children", []):
        _switched_ids(child, out)


def _index(o, root, under_npc, out):
    npc = under_npc or any(t in NPC_KINDS for t in _types(o))
    if "id" in o:
        out[o["id"]] = (o, root, npc)
    for child in o.get("children", []):
        _index(child, root, npc, out)


def mark(doc):
    """Adds the markers to the objects of a scene document that need them; gives the document."""
    objects = doc["objects"]
    switched = []
    for o in objects:
        _switched_ids(o, switched)
    by_id = {}
    for o in objects:
        _index(o, o.get("name", ""), False, by_id)
    for id in dict.fromkeys(switched):
        if id not in by_id:
            continue
        o, root, under_npc = by_id[id]
        if _saved_other_way(o) or any(t in MARKERS for t in _types(o)):
            continue
        if under_npc:
            kind = "SaveFinderNPCObject"
        elif root == "Music":
            if "AudioSource" not in _types(o):
                continue
            kind = "SaveFinderMusicObject"
        elif root == "GameLayers":
            kind = "SaveFinderGameLayerObject"
        else:
            kind = "SaveFinderGameObject"
        o.setdefault("components", []).append({"type": kind})
    return doc
