"""The dialogues of the sample level "0_b_Prologue" and the item that waits for a cutscene.

    Chat        an item on the bottom floor (column 4): its dialogue action plays the chat
                (timelines/WorkerChat.json): four lines, hers with her head picture and the
                worker's with the head his DialogHeadSelector picks; each line holds until a tap,
                the last shows the cancel button, and a closing clip with no tag ends it.
    Crank       an item on the bottom floor (column 1): its timeline-wait action plays the workshop
                cutscene, which takes control from her and gives it back; the action waits for it,
                then finishes (the crank's handle turns down).
"""
import json, os

import cutscenes
import images
import items
from common import comp, ref

CHAT_TIMELINE = "timelines/WorkerChat.json"
CHAT_COLUMN = 4
CRANK_COLUMN = 1
LINE_SECONDS = 1.0
# Who says each line: "her" (her head picture) or "worker" (his head selector); tag; text.
CHAT_LINES = [
    ("her", "ChatLine1", "Are you the one who keeps the lights on here?"),
    ("worker", "ChatLine2", "When the fuses let me, miss."),
    ("her", "ChatLine3", "I heard footsteps upstairs<d>"),
    ("worker", "ChatLine4", "Then walk softly. Go on, I have work to do."),
]

ACTION_LINES = ["%s;Talk;;%s;;;%s" % (tag, "Heroine" if who == "her" else "Worker", text) for who, tag, text in CHAT_LINES]


def chat_timeline():
    """The lines one after the other from 0.1 s, then the closing clip with no tag."""
    clips = []
    for i, (who, tag, _) in enumerate(CHAT_LINES):
        params = {"textTag": tag}
        if who == "her": params["headSprite"] = images.HEAD_SOLENNE
        else: params["headSelector"] = "WorkerHead"
        clips.append({"start": round(0.1 + i * LINE_SECONDS, 3), "duration": LINE_SECONDS, "params": params})
    end = round(0.1 + len(CHAT_LINES) * LINE_SECONDS, 3)
    clips.append({"start": end, "duration": 0.2, "params": {"textTag": ""}})
    return {"duration": round(end + 0.2, 3), "tracks": [{"type": "DialogControlTrack", "name": "Dialog", "clips": clips}]}


def chat_item(rooms_id):
    action_id = "chat.talk"
    talk = {"id": action_id, "name": "Talk", "components": [
        comp("SceneActionDialog", {"goToNextAfterTouch": False, "iconType": "Talk"}),
        comp("TimelinePlayer", {"timeline": CHAT_TIMELINE, "playOnAwake": False, "wrapMode": "None",
                                "bindings": [{"track": "Dialog", "target": ref(action_id, "SceneActionDialog")}],
                                "exposedReferences": [{"name": "WorkerHead",
                                                       "target": ref("npc.worker", "DialogHeadSelector")}]})]}
    looks = [items.sprite("Stool", [0, -3.5], [0.5, 0.5], [0.5, 0.35, 0.2])]
    return items.item("item.chat", "Chat", CHAT_COLUMN, (1, 1), looks, [talk], rooms_id)


def crank_item(rooms_id):
    player_id = "crank.cutscene"
    player = {"id": player_id, "name": "CrankCutscene", "components": [
        comp("TimelinePlayer", {"timeline": cutscenes.WORKSHOP_TIMELINE, "playOnAwake": False, "wrapMode": "None",
                                "bindings": [{"track": "Heroine", "target": cutscenes.HEROINE_SKELETON},
                                             {"track": "Worker", "target": cutscenes.WORKER}]})]}
    up = items.sprite("HandleUp", [0.2, -2.9], [0.12, 0.6], [0.3, 0.3, 0.32])
    down = dict(items.sprite("HandleDown", [0.2, -3.5], [0.12, 0.6], [0.3, 0.3, 0.32]), id="crank.down", active=False)
    up["id"] = "crank.up"
    turn = {"name": "Turn", "components": [comp("SceneActionTimelineWait", {
        "actionAnim": "Operate", "iconType": "Operate", "playable": ref(player_id, "TimelinePlayer"),
        "deactivateOnDone": ref("crank.up"), "activateOnDone": ref("crank.down")})],
        "children": [{"name": "Goal", "position": [0.2, items.FEET_Y, 0]}, player]}
    looks = [items.sprite("Box", [0, -3.3], [0.6, 0.8], [0.35, 0.35, 0.4]), up, down]
    return items.item("item.crank", "Crank", CRANK_COLUMN, (1, 1), looks, [turn], rooms_id)


def prologue_items(rooms_id):
    return [chat_item(rooms_id), crank_item(rooms_id)]


def write(root):
    os.makedirs(os.path.join(root, "timelines"), exist_ok=True)
    with open(os.path.join(root, CHAT_TIMELINE), "w") as f:
        json.dump(chat_timeline(), f, indent=2)
        f.write("\n")
