"""Writes the heroine's prefab, content/prefabs/MainCharacter.json: her object (named and tagged
"MainCharacter") with her central component, her state components (standing, walking at 2 and
running at 6.5 units per second, falling at 1 unit per second, stairs, stop at point, reaching for,
looking at and hiding at items, discovered, handed to a timeline, in an inner room, playing an
action's own animation and climbing), her state controller, which
fills its table from the state components before it, and her neighbourhood analyser; the child
"CameraTarget" with her camera point 1.1 above her feet, and the child "Skeleton" with her animated
skeleton (skeletons/Solenne.json, army outfit, idle), its renderer, her skeleton controller and
her tint, and the child "ClimbingSequences" with her two ways of climbing (climbing.py). Level
scenes place it with {"prefab": "prefabs/MainCharacter.json"}.

    python3 tools/content/heroine.py content
"""
import json, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cameras, climbing, skeletons

PREFAB = "prefabs/MainCharacter.json"
# World units per second; falling is downward.
WALK_SPEED, RUN_SPEED, FALL_VELOCITY = 2.0, 6.5, -1.0


def prefab():
    return {
        "name": "MainCharacter", "tag": "MainCharacter",
        "components": [
            {"type": "MC_Script", "fields": {"turnSensitivity": 0.2}},
            {"type": "MC_StateStandIdle"},
            {"type": "MC_StateStandMove", "fields": {"walkSpeed": WALK_SPEED, "runSpeed": RUN_SPEED}},
            {"type": "MC_StateFalling", "fields": {"velocityY": FALL_VELOCITY}},
            {"type": "MC_StateStairs"},
            {"type": "MC_StateStopAtPoint"},
            {"type": "MC_StateReachItem", "fields": {"timePickUpToItemScreen": 0.6}},
            {"type": "MC_StateLookAtItem", "fields": {"actionDoneTime": 0.4, "minTurnMargin": 0.1}},
            {"type": "MC_StateHide"},
            {"type": "MC_StateManual"},
            {"type": "MC_StateDiscovered"},
            {"type": "MC_StateTimeline"},
            {"type": "MC_StateInnerRoomMovement"},
            {"type": "MC_StateCustomAnimation", "fields": {"minTurnMargin": 0.2}},
            climbing.heroine_state(),
            {"type": "MC_StateController"},
            {"type": "MC_AnimationFinder"},
            cameras.heroine_body(),
        ],
        "children": [
            {"name": "CameraTarget", "position": [0, 1.1, 0], "components": [{"type": "MC_CameraTarget"}]},
            skeletons.skeleton_child(),
            climbing.heroine_sequences(),
            climbing.heroine_audio(),
        ],
    }


def write(root):
    os.makedirs(os.path.join(root, "prefabs"), exist_ok=True)
    with open(os.path.join(root, PREFAB), "w") as f:
        json.dump(prefab(), f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    write(sys.argv[1])
