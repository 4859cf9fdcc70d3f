"""The cutscenes of the sample level "0_b_Prologue" and their timelines, and the credits' timeline.

    Workbench   an item on the Workshop's bottom floor (column 8): its action plays the workshop
                cutscene (timelines/WorkshopCutscene.json, 3 s), which takes control from her: she
                walks on by 1.8 units and stands, while the worker steps toward her and hammers;
                when it ends she stands where it left her, in control again.

    Oil can     the toolbox's second pick-up (items.toolbox_item): she kneels to the toolbox under the
                control of timelines/OilcanKneel.json instead of her own reach; when it gives
                control back the oil can is hers and its item screen shows; when that screen starts
                to hide, timelines/OilcanRag.json plays: she looks the can over, and a signal at
                0.8 s has the toolbox's pick-up tool put the rag round the can into the bar and
                show its screen, the timeline holding until that screen starts to hide; then it
                gives control back and the pick-up is done.

    Credits     timelines/Credits.json: one fade-tool track per credits page, each page fading in
                over 1 s, staying and fading out over 1 s, page after page (CREDITS_PAGE_SECONDS
                each); the credits scene binds each page's fade tool to its track, in order, as
                CreditsManager.AddToTimeline does.
"""
import json, os

import images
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


OILCAN_KNEEL = "timelines/OilcanKneel.json"
OILCAN_RAG = "timelines/OilcanRag.json"
OILCAN_KNEEL_SECONDS = 1.2
OILCAN_RAG_SECONDS = 1.6
OILCAN_RAG_AT = 0.8
PIC_RAG = "images/inventory/Rag.png"


def rag_picture():
    """A crumpled grey rag with an oil stain."""
    def draw(p):
        p.fill(images.union(images.ellipse(56, 70, 30, 22), images.ellipse(76, 58, 24, 20)), (0.62, 0.62, 0.58))
        p.fill(images.ellipse(70, 66, 10, 7), (0.25, 0.22, 0.15))
    return items._slot_picture(draw)


images.PICTURES.append((PIC_RAG, rag_picture))

INVENTORY_LINES = ["RagPickUp;the rag round the oil can;;;Tool;An oily rag;It was wrapped round the can."]


def prologue_inventory_objects():
    return [items.inventory_object("inv.rag", "Rag", "RagPickUp", PIC_RAG)]


def oilcan_timelines():
    """The kneel before the pick-up, and the look at the can after its screen, with the signal that
    hands over the rag."""
    def her(duration, animation):
        return {"type": "SpineCutsceneTrack", "name": "Heroine", "clips": [
            {"start": 0, "duration": duration, "params": {"animation": animation, "loop": True}}]}
    kneel = {"duration": OILCAN_KNEEL_SECONDS, "tracks": [her(OILCAN_KNEEL_SECONDS, "Solenne_Pickup_Front_Down")]}
    rag = {"duration": OILCAN_RAG_SECONDS, "tracks": [
        her(OILCAN_RAG_SECONDS, "Solenne_LookRightStandRight_Subtle"),
        {"type": "SignalTrack", "name": "Signals", "signals": [{"time": OILCAN_RAG_AT, "name": "Rag"}]}]}
    return {OILCAN_KNEEL: kneel, OILCAN_RAG: rag}


def with_oilcan_timelines(take):
    """The oil can's pick-up action with its two timelines and the rag's pick-up tool below it."""
    def player(id, name, timeline, bindings=(), components=()):
        return {"id": id, "name": name, "components": [
            comp("TimelinePlayer", {"timeline": timeline, "playOnAwake": False, "wrapMode": "None",
                                    "bindings": [{"track": "Heroine", "target": HEROINE_SKELETON}] + list(bindings)})]
            + list(components)}
    tool = comp("InventoryObjectPickupTool", {"inventoryObject": ref("inv.rag", "InventoryObject"),
                                              "director": ref("oilcan.rag", "TimelinePlayer")})
    receiver = comp("SignalReceiver", {"reactions": [{"signal": "Rag", "bindings": [
        {"target": ref("oilcan.rag", "InventoryObjectPickupTool"), "method": "PickUp"}]}]})
    rag = player("oilcan.rag", "OilcanRag", OILCAN_RAG, [{"track": "Signals", "target": {"ref": "oilcan.rag"}}], [tool, receiver])
    kneel = player("oilcan.kneel", "OilcanKneel", OILCAN_KNEEL)
    take["components"][0]["fields"].update({"playerBeforePickup": ref("oilcan.kneel", "TimelinePlayer"),
                                            "playerAfterItemScreen": ref("oilcan.rag", "TimelinePlayer")})
    take["children"] += [kneel, rag]
    return take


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
    files = {WORKSHOP_TIMELINE: workshop_timeline(), CREDITS_TIMELINE: credits_timeline(CREDITS_PAGES)}
    files.update(oilcan_timelines())
    for path, timeline in files.items():
        with open(os.path.join(root, path), "w") as f:
            json.dump(timeline, f, indent=2)
            f.write("\n")
