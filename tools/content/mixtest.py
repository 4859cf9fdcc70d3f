"""The skeleton mix test screen, "MixTest": a developer scene that a content author opens with
`hush --scene MixTest`. It is a level scene (so that its zoom and inventory buttons have a level to
act on) without the heroine: two figures of her skeleton stand in the room, the left one with the
mix screen (its reach blend tree aims at a point in front of her), the right one with its twin of
the operate animations. The caption at the top names what plays and fades in again with each new
name. The buttons along the bottom start the figures' routines (the left figure's look routine,
one-shot mix and blend tree routine, the right one's operate routine and one-shot mix), toggle the
camera zoom and fill the inventory bar as the cheat functions do.
"""
import level, images, scene_scripts, skeletons
from common import comp

SCENE = "MixTest"
CAPTION_FADE = 0.4
BUTTON_SIZE = (164, 48)
BUTTON_GAP = 12
FLOOR_Y = -4.2  # the room's floor


def caption():
    """The screen's caption: the scene object "Text" the mix screens write to, with its "FadeIn"."""
    return {"name": "MixTestCaption", "components": [
        comp("Canvas", {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 60}),
        comp("CanvasScaler", {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                              "matchWidthOrHeight": 0.5})],
        "children": [{"name": "Text", "components": [
            level.rect(*level.TOP, pos=(0, -190), size=(-40, 130)),
            # Clear until the first name fades it in; each restart fades it in from clear again.
            comp("Text", {"text": "", "fontSize": 22, "alignment": "UpperCenter", "wrap": True, "color": [1, 0.95, 0.85, 0]}),
            comp("TweenAnimation", {"id": "FadeIn", "kind": "Fade", "toAlpha": 1.0,
                                    "duration": CAPTION_FADE, "ease": "OutQuad", "autoPlay": False})]}]}


def button(name, caption_text, binding, index, count):
    """One of the row of buttons along the bottom, index from the left of count."""
    width = count * BUTTON_SIZE[0] + (count - 1) * BUTTON_GAP
    x = -width / 2 + BUTTON_SIZE[0] / 2 + index * (BUTTON_SIZE[0] + BUTTON_GAP)
    return scene_scripts.panel_button("mixtest." + name, name, caption_text,
                                      level.rect([0.5, 0], [0.5, 0], [0.5, 0], pos=(x, 24), size=BUTTON_SIZE), binding)


BUTTONS = [
    ("LookButton", "Look", "mixtest.mix", "MixTest", "StartAnimationRoutine"),
    ("MixButton", "One-shot mix", "mixtest.mix", "MixTest", "StartOneShotMix"),
    ("BlendButton", "Blend tree", "mixtest.mix", "MixTest", "StartBlendTreeRoutine"),
    ("OperateButton", "Operate", "mixtest.operate", "MixTestOperate", "StartAnimationRoutine"),
    ("OperateMixButton", "Operate mix", "mixtest.operate", "MixTestOperate", "StartOneShotMix"),
    ("ZoomButton", "Zoom", "mixtest.buttons", "TestButtons", "Zoom"),
    ("FillButton", "Fill", "mixtest.inventory", "InventoryHandler", "TestButton"),
]


def buttons():
    row = [button(name, text, {"target": {"ref": target, "type": kind}, "method": method}, i, len(BUTTONS))
           for i, (name, text, target, kind, method) in enumerate(BUTTONS)]
    return {"id": "mixtest.buttons", "name": "MixTestButtons", "components": [
        comp("Canvas", {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 60}),
        comp("CanvasScaler", {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                              "matchWidthOrHeight": 0.5}),
        comp("TestButtons")],
        "children": row}


def figure(id, name, x, screen, blend_point):
    """A figure of her skeleton, facing right, with the reach blend tree and a mix screen."""
    kind, inputs = skeletons.BLEND_TREES[0]
    return {"id": id, "name": name, "position": [x, FLOOR_Y, -0.2], "components": [
        comp("AnimatedSkeleton", {"skeletonDataAsset": skeletons.PATH, "initialSkinName": "Solenne_Army",
                                  "animationName": "Solenne_Idle", "loop": True}),
        comp("MeshRenderer"),
        comp("AnimationBlendTree", {"animType": kind,
                                    "inputData": [{"animation": skeletons.ref(n), "x": x_, "y": y} for n, x_, y in inputs]}),
        comp(screen, {"idle": skeletons.ref("Solenne_Idle"), "centerWeight": 0.5, "downWeight": 0.0,
                      "handLeft": skeletons.HAND_SLOT, "openHandLeft": skeletons.HAND_OPEN,
                      "closedHandLeft": skeletons.HAND_CLOSED, "blendPoint": {"ref": blend_point}})]}


def scene():
    """The scene document: a level scene of the first level without the heroine, the caption
    first among its objects, the two figures with their blend points and the buttons."""
    doc = level.level_scene(SCENE, 0, "MixTest", False)
    doc["objects"].insert(0, caption())
    doc["objects"] += [
        {"id": "mixtest.point", "name": "BlendPoint", "position": [-2.4, FLOOR_Y + 1.6, 0]},
        {"id": "mixtest.operatepoint", "name": "OperateBlendPoint", "position": [3.6, FLOOR_Y + 1.2, 0]},
        figure("mixtest.mix", "MixFigure", -3.0, "MixTest", "mixtest.point"),
        figure("mixtest.operate", "OperateFigure", 3.0, "MixTestOperate", "mixtest.operatepoint"),
        buttons(),
    ]
    find_inventory(doc)["id"] = "mixtest.inventory"
    return doc


def find_inventory(doc):
    return next(o for o in doc["objects"] if o.get("name") == "Inventory")
