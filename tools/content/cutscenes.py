"""The cutscenes of the sample level "0_b_Prologue" and their timelines, and the credits' timeline.

    Workbench   an item on the Workshop's bottom floor (column 8): its action plays the workshop
                cutscene (timelines/WorkshopCutscene.json, 3 s), which takes control from her: she
                walks on by 1.8 units and stands, while the worker steps toward her and hammers;
                when it ends she stands where it left her, in control again.

    Credits     timelines/Credits.json: one fade-tool track per credits page, each page fading in
                over 1 s, staying and fading out over 1 s, page after page (CREDITS_PAGE_SECONDS
                each); the credits scene binds each page's fade tool to its track, in order, as
                CreditsManager.AddToTimeline does.
"""
import json, os

import items
from common import comp, ref

WORKSHOP_TIMELINE = "timelines/WorkshopCutscene.json"
CREDITS_TIMELINE = "timelines/Credits.json"
CREDITS_PAGE_SECONDS = 4.0
CREDITS_FADE_SECONDS = 1.0
CREDITS_PAGES = 3  # overlays.CREDITS_ROWS' pages
WORKBENCH_COLUMN = 8
HEROINE_SKELETON = {"ref": "heroine/skeleton", "type": "MC_SkeletonController"}
WORKER = {"ref": "npc.worker", "type": "NPC_SkeletonController"}


def workshop_timeline():
    """Her walk and stand, and the worker's step and hammering, side by side."""
    def clip(start, duration, **params):
        return {"start": start, "duration": duration, "params": params}
    return {"duration": 3, "tracks": [
        {"type": "SpineCutsceneTrack", "name": "Heroine", "clips": [
            clip(0, 1.5, animation="Solenne_Walk", loop=True, velocity=[1.2, 0]),
            clip(1.5, 1.5, animation="Solenne_Idle", loop=True)]},
        {"type": "SpineCutsceneTrack", "name": "Worker", "clips": [
            clip(0, 1, animation="Worker_Walk", loop=True, velocity=[0.5, 0]),
            clip(1, 2, animation="Worker_Hammer", loop=True)]}]}


def credits_timeline(pages):
    """Page after page, each on its own fade-tool track ("Page1", "Page2", ...)."""
    return {"duration": pages * CREDITS_PAGE_SECONDS, "tracks": [
        {"type": "FadeToolTrack", "name": "Page%d" % (n + 1), "clips": [
            {"start": n * CREDITS_PAGE_SECONDS, "duration": CREDITS_PAGE_SECONDS, "easeIn": CREDITS_FADE_SECONDS,
             "easeOut": CREDITS_FADE_SECONDS}]} for n in range(pages)]}


def credits_player(fade_tool_ids):
    """The credits' timeline player: the fade tools (object ids, in hierarchy order) bound one by
    one to the page tracks."""
    return comp("TimelinePlayer", {"timeline": CREDITS_TIMELINE, "playOnAwake": False, "wrapMode": "Hold",
                                   "bindings": [{"track": "Page%d" % (n + 1), "target": ref(tool, "FadeTool")}
                                                for n, tool in enumerate(fade_tool_ids)]})


def prologue_items(rooms_id):
    """The workbench, whose one action plays the workshop cutscene each time."""
    player_id = "workbench.cutscene"
    player = {"id": player_id, "name": "WorkshopCutscene", "components": [
        comp("TimelinePlayer", {"timeline": WORKSHOP_TIMELINE, "playOnAwake": False, "wrapMode": "None",
                                "bindings": [{"track": "Heroine", "target": HEROINE_SKELETON},
                                             {"track": "Worker", "target": WORKER}]})]}
    watch = items.general("Watch", "", "LookAt", {"goToNextAfterTouch": False, "playable": ref(player_id, "TimelinePlayer")},
                          children=[player])
    looks = [items.sprite("Bench", [0, -3.3], [1.1, 0.6], [0.45, 0.32, 0.2])]
    return [items.item("item.workbench", "Workbench", WORKBENCH_COLUMN, (1, 1), looks, [watch], rooms_id)]


def write(root):
    os.makedirs(os.path.join(root, "timelines"), exist_ok=True)
    for path, timeline in ((WORKSHOP_TIMELINE, workshop_timeline()), (CREDITS_TIMELINE, credits_timeline(CREDITS_PAGES))):
        with open(os.path.join(root, path), "w") as f:
            json.dump(timeline, f, indent=2)
            f.write("\n")
