"""The level's save-finder markers, as the level's marker pass leaves them (`hush --save-marker-pass
--scene NAME` runs that pass on a built scene; a scenario test checks that both agree on every
level scene). Only the game layers are looked at, and in them every scene object that no save
record of its own keeps gets the marker that files its record with the level save, when
- an action or a trigger switches it (its activate and deactivate lists, the object a trigger
  shows, the images an action fades in or out),
- a timeline player that does not loop drives it (the objects bound to its tracks),
- a timeline signal on a player's object calls it (a signal target of a kind an object record
  restores: the object itself, a sprite, a timeline player or a tween; marked once), or
- it carries a DeactivateObject.
The marker: below a non-player character the NPC marker, below the root "Music" the music marker
(only with an audio source), below the root "GameLayers" the layer marker, elsewhere the plain
marker. The level's own music bed, which starts by itself, is switched by nothing and carries no
marker: a level resumed from its save would switch it off, and the level would go on without its
music. The game only reads the markers."""

# The fields whose object references name what an action or a trigger switches.
SWITCHING_FIELDS = ("activate", "deactivate", "activateObjects", "deactivateObjects", "objectToActivate",
                    "activateOnDone", "deactivateOnDone")
# The fields whose fade images an action fades in or out: the image's object is marked.
FADE_FIELDS = ("imagesFadeIn", "imagesFadeOut")
# Components whose state another record keeps, or that are never saved as an object (with the
# kinds derived from them).
SAVED_OTHER_WAY = {"SceneItem", "SceneItemElevator", "SceneItemClimbable",
                   "SceneAction", "SceneActionClimb", "SceneActionDialog", "SceneActionHide", "SceneActionInactive",
                   "SceneActionLocked", "SceneActionMoveToPoint", "SceneActionMulti", "SceneActionObstacle",
                   "SceneActionPickUp", "SceneActionRemove", "SceneActionRestart", "SceneActionRoomGate", "SceneActionStop",
                   "SceneActionTileGroup", "SceneActionTimelineWait", "SceneActionTweenTimer",
                   "TriggerScript", "CoverTrigger", "LevelSaveTrigger", "MusicTrigger", "ObjectTrigger", "TextTrigger",
                   "TimelineTrigger", "InventoryObject", "SpineSkeletonController", "NPC_SkeletonController",
                   "NPC_MultiSkeleton", "MC_Script", "LevelManager", "MC_SkeletonController", "Camera", "InventoryHandler",
                   "TileScript", "TileGround", "TileClimbable", "TileStairs", "TileAir", "TileGroupScript",
                   "GroundGroupScript", "ClimbableGroupScript", "StairGroupScript", "TileMap"}
MARKERS = ("SaveFinderGameObject", "SaveFinderGameLayerObject", "SaveFinderMusicObject", "SaveFinderNPCObject")
NPC_KINDS = ("NPC_SkeletonController", "NPC_MultiSkeleton")
# The signal target kinds the level save knows, and those an object record restores ("GameObject"
# for a target that is an object).
SIGNAL_SAVEABLE = {"GameObject", "SpriteRenderer", "TimelinePlayer", "TweenAnimation", "SceneAction", "SceneItem",
                   "InventoryObject", "SpineSkeletonController", "TriggerScript", "MC_Script", "LevelManager",
                   "MC_SkeletonController", "Camera", "InventoryHandler"}
SIGNAL_RESTORABLE = {"GameObject", "Transform", "SpriteRenderer", "TimelinePlayer", "TweenAnimation"}


def _types(o):
    return [c.get("type", "") for c in o.get("components", [])]


def _saved_other_way(o):
    return any(t in SAVED_OTHER_WAY for t in _types(o))


def _marked(o):
    return any(t in MARKERS for t in _types(o))


def _switched(o, out):
    """The ids of what o and the objects below it switch, drive or carry: (id, why), in
    hierarchy order, why "switched" (skipped when kept another way) or "signal" (marked unless
    marked already)."""
    if "DeactivateObject" in _types(o) and "id" in o:
        out.append((o["id"], "switched"))
    for c in o.get("components", []):
        fields = c.get("fields", {})
        for key, value in fields.items():
            if key not in SWITCHING_FIELDS and key not in FADE_FIELDS:
                continue
            for r in value if isinstance(value, list) else [value]:
                if isinstance(r, dict) and "ref" in r and r.get("type") in ((None,) if key in SWITCHING_FIELDS else ("FadeTool",)):
                    out.append((r["ref"], "switched"))
        if c.get("type") == "TimelinePlayer" and fields.get("timeline") and fields.get("wrapMode") != "Loop":
            for binding in fields.get("bindings", []):
                target = binding.get("target") or {}
                if "ref" in target:
                    out.append((target["ref"], "switched"))
        if c.get("type") == "SignalReceiver" and "TimelinePlayer" in _types(o):
            for reaction in fields.get("reactions", []):
                for binding in reaction.get("bindings", []):
                    target = binding.get("target") or {}
                    kind = target.get("type", "GameObject")
                    if "ref" in target and kind in SIGNAL_SAVEABLE and kind in SIGNAL_RESTORABLE:
                        out.append((target["ref"], "signal"))
    for child in o.get("children", []):
        _switched(child, out)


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
        if o.get("name") == "GameLayers":
            _switched(o, switched)
    by_id = {}
    for o in objects:
        _index(o, o.get("name", ""), False, by_id)
    for id, why in switched:
        if id not in by_id:
            continue
        o, root, under_npc = by_id[id]
        if _marked(o) or (why == "switched" and _saved_other_way(o)):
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
