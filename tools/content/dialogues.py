"""The dialogues of the sample level "0_b_Prologue" and the item that waits for a cutscene.

    Chat        an item on the bottom floor (column 4): its dialogue action plays the prologue's
                closing cutscene (timelines/WorkerChat.json): the worker walks over from the
                Workshop and she steps toward him; four lines, hers with her head picture and the
                worker's with the head his DialogHeadSelector picks, each with its speaker's talk
                animation; each line holds until a tap, the last shows the cancel button, and a
                closing clip with no tag ends them. Then the screen covers over 1.5 s and a 2 s
                EndScene clip ends the scene: the sounds fade over 1.8 s and the next scene (the
                first level's "1_a_Arrival") loads 1.9 s after the clip's start.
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
WALK_SECONDS = 3.0     # the worker's walk over from the Workshop
WORKER_SPEED = 2.0     # units a second, toward her
HER_STEP = (2.2, 0.8, 0.75)  # her step toward him: start, length, speed
LINES_START = 3.2
COVER_SECONDS = 1.5    # the screen covers over this long after the lines
END_SCENE_SECONDS = 2.0
HER_TALK = "Solenne_LookRightStandRight_Subtle"
WORKER_TALK = "Worker_Talk"
# Who says each line: "her" (her head picture) or "worker" (his head selector); tag; text.
CHAT_LINES = [
    ("her", "ChatLine1", "Are you the one who keeps the lights on here?"),
    ("worker", "ChatLine2", "When the fuses let me, miss."),
    ("her", "ChatLine3", "I heard footsteps upstairs<d>"),
    ("worker", "ChatLine4", "Then walk softly. Go on, I have work to do."),
]

ACTION_LINES = ["%s;Talk;;%s;;;%s" % (tag, "Heroine" if who == "her" else "Worker", text) for who, tag, text in CHAT_LINES]


def chat_lines_end():
    """When the closing clip after the lines ends: the cover and the scene's end start there."""
    return round(LINES_START + len(CHAT_LINES) * LINE_SECONDS + 0.2, 3)


def clip(start, duration, **params):
    return {"start": round(start, 3), "duration": round(duration, 3), "params": params}


def line_clips(chat, start, seconds, selector, npc_talk, npc_idle):
    """A conversation's clips, a line every seconds from start: the dialogue track's (her head
    picture on her lines, the other speaker's head selector, by its exposed name, on his), hers
    (her talk animation) and his (his talk animation, then his idle)."""
    lines, hers, his = [], [], []
    for i, (who, tag, _) in enumerate(chat):
        at = start + i * seconds
        params = {"textTag": tag}
        if who == "her":
            params["headSprite"] = images.HEAD_SOLENNE
            hers.append(clip(at, seconds, animation=HER_TALK))
        else:
            params["headSelector"] = selector
            his.append(clip(at, seconds, animation=npc_talk, afterLoop=npc_idle))
        lines.append(clip(at, seconds, **params))
    return lines, hers, his


def chat_timeline():
    """The worker's walk and her step; the lines one after the other from LINES_START, each with
    its speaker's talk animation, then the closing clip with no tag; then the cover and the end."""
    lines, hers, his = line_clips(CHAT_LINES, LINES_START, LINE_SECONDS, "WorkerHead", WORKER_TALK, "Worker_Idle")
    end = chat_lines_end()
    lines.append(clip(end - 0.2, 0.2, textTag=""))
    step_start, step_length, step_speed = HER_STEP
    return {"duration": round(end + END_SCENE_SECONDS, 3), "tracks": [
        # The worker's talk track comes first: on its first frame it releases him from timeline
        # control, and the walk's track then takes him for the walk.
        {"type": "OLD_SpineDialogStateTrack", "name": "WorkerTalk", "clips": his},
        {"type": "SpineCutsceneTrack", "name": "WorkerWalk", "clips": [
            clip(0, WALK_SECONDS, animation="Worker_Walk", loop=True, velocity=[WORKER_SPEED, 0])]},
        {"type": "SpineCutsceneTrack", "name": "HeroineStep", "clips": [
            clip(step_start, step_length, animation="Solenne_Walk", loop=True, velocity=[step_speed, 0])]},
        {"type": "OLD_MainCharacterDialogAnimationTrack", "name": "HeroineTalk", "clips": hers},
        {"type": "DialogControlTrack", "name": "Dialog", "clips": lines},
        {"type": "ScreenCoverTrack", "name": "Cover", "clips": [
            {"start": end, "duration": END_SCENE_SECONDS, "easeIn": COVER_SECONDS}]},
        {"type": "GameInteractionTrack", "name": "End", "clips": [
            clip(end, END_SCENE_SECONDS, functionalityType="EndScene")]}]}


def chat_item(rooms_id):
    action_id = "chat.talk"
    talk = {"id": action_id, "name": "Talk", "components": [
        comp("SceneActionDialog", {"goToNextAfterTouch": False, "iconType": "Talk"}),
        comp("TimelinePlayer", {"timeline": CHAT_TIMELINE, "playOnAwake": False, "wrapMode": "None",
                                "bindings": [{"track": "Dialog", "target": ref(action_id, "SceneActionDialog")},
                                             {"track": "WorkerTalk", "target": cutscenes.WORKER},
                                             {"track": "WorkerWalk", "target": cutscenes.WORKER},
                                             {"track": "HeroineStep", "target": cutscenes.HEROINE_SKELETON},
                                             {"track": "Cover", "target": ref("level.cover", "GameCover")}],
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
