"""The periphery of the levels: what gives the rooms depth and air, and the achievements.

- Parallax backgrounds: behind each game layer a "ParallaxBackground" handler with one 2D parallax
  layer, "Skyline", of distant roofs and chimneys (each marked to spread with the layer); the main
  camera reports its zoom and moves to it (Parallax2DCamera), and its camera controller names the
  level's border ("GameBorder", as wide as the building), whose width is the layers' reference.
  High above, a band of haze scrolls with the camera ("Parallax" on the main camera, its strip far
  behind the building).
- The far town: towers, a lit mast and two gabled sheds (extruded outlines, solid in depth) far
  behind the building on the "ParallaxBackground" render layer, seen through the main camera's
  perspective far camera ("FarCamera", kept aligned by Camera3DParallax), which clears the sky; the
  main camera draws everything else over it. Deeper things are drawn smaller and move less as the
  camera moves; from the side, the sheds show a wall. Every game layer uses the far camera.
- A post-processing look per layer ("Look"): a colour grade and a vignette, faded with the layer
  changes by its PostProcessingTool; nearer layers warmer, deeper ones colder and darker.
- Particles: dust drifting in the air of each level's start layer (in the prologue, of its cellar,
  so that the Hall stands still while she does), and steam rising in the prologue's cellar; each
  fades with its layer (ParticleFadeTool).
- The achievements: the list ("AchievementList"), the unlock sound on the game manager, the
  banner in the level interface (the dummy services show it), and an unlock in play: reading the
  prologue's noticeboard.
- The feedback button at the bottom right of every level screen and of the level select, with its
  form (the builds whose settings show it; the others switch it off): the player taps its text box
  and types; the form's Send writes the report with those words and the game's state into
  "feedback/" in the data folder and closes it; Close closes it.

level.py, building.py and make_content.py call the hooks below where they make the levels, the game
manager and the items.
"""
from common import comp, ref
import images

# The building's width in the sample scenes; the border and the layers' reference width.
BORDER = {"0_b_Prologue": (16.8, 9.0), "1_a_Arrival": (16.8, 9.0)}
DEFAULT_BORDER = (16.0, 9.0)

# Per layer number, near to far: grade colour and strength, vignette.
# The grade colours are dark: the grade moves every colour towards its own, and a light one
# would lift the black of the room covers.
LOOKS = [
    ([0.32, 0.2, 0.1], 0.12, 0.4),
    ([0.08, 0.14, 0.28], 0.18, 0.55),
    ([0.1, 0.22, 0.16], 0.16, 0.55),
]

# Low, so that the far town rises above them.
SKYLINE = [  # roofs: x, width, height above the skyline's foot
    (-9.5, 2.4, 0.8), (-7.0, 1.6, 1.2), (-4.6, 2.8, 0.6), (-1.2, 2.0, 1.0), (1.6, 2.6, 0.75),
    (4.4, 1.8, 1.3), (7.0, 2.4, 0.9), (9.6, 2.0, 0.65),
]


def _sprite(name, pos, size, color, order, extra=()):
    return {"name": name, "position": list(pos), "components": [
        comp("SpriteRenderer", {"color": list(color), "size": list(size), "sortingOrder": order})] + list(extra)}


def game_border(scene):
    """The level's playable area as a box; the camera controller's gameBorder."""
    w, h = BORDER.get(scene, DEFAULT_BORDER)
    return {"id": "gameborder", "name": "GameBorder", "position": [0, -0.8, 0],
            "components": [comp("BoxCollider2D", {"size": [w, h], "contactMask": 0})]}


def camera_fields(fields):
    """The camera controller's fields with the level's border."""
    return dict(fields, gameBorder=ref("gameborder", "BoxCollider2D"))


# The render layer of the far town, and the main camera's mask without it.
FAR_LAYER = "ParallaxBackground"
FAR_MASK = 1 << 8
MAIN_MASK = ~FAR_MASK


def camera_components():
    """The main camera's parallax reporters: the 2D layers' camera and the scrolling haze; and the
    far camera's aligner."""
    return [comp("Parallax2DCamera"),
            comp("Parallax", {"levels": [ref("haze")], "choke": 0.4, "scrollSpeed": 0.0}),
            comp("Camera3DParallax", {"CameraFar": ref("farcamera", "Camera")})]


def main_camera_fields(fields):
    """The main camera's fields: it draws every layer but the far town's."""
    return dict(fields, cullingMask=MAIN_MASK)


def camera_children(bg):
    """The far camera, at the main camera's place: perspective, below it in depth, so it clears the
    screen with the level's background and draws the far town first."""
    return [{"id": "farcamera", "name": "FarCamera", "components": [comp("Camera", {
        "orthographic": False, "depth": -1, "cullingMask": FAR_MASK, "backgroundColor": bg, "farClipPlane": 1000})]}]


def uses_far_camera(scene, n):
    """Every layer of a level shows the far town."""
    return True


def scene_objects(scene):
    """The objects of a level scene beside its layers: the border and the haze strip, high up and far
    behind the building (z 30: it follows the camera by two thirds)."""
    haze = _sprite("Haze", [0, 4.7, 30], [7.0, 0.5], [0.5, 0.55, 0.7, 0.18], -30)
    haze["id"] = "haze"
    return [game_border(scene), haze, far_town()]


# The far town, seen from a camera 10 in front of z 0: something at z Z shows at 10 / (Z + 10) of
# its size. Towers at z 30 (a quarter), their tops where the sky shows above the building, their
# feet far below; a mast with a red light, right of the building in the wide view; sheds at z 14,
# nearer, with walls 4 deep.
FAR_TOWERS = [  # x, width, top
    (-62, 5, 16.5), (-50, 7, 18.0), (-37, 4, 15.5), (-26, 6, 17.5), (-14, 5, 16.0), (-3, 8, 18.4),
    (9, 5, 15.8), (20, 6, 17.8), (32, 4, 16.4), (44, 7, 18.2), (57, 5, 15.6),
]
FAR_MAST = (37.0, 24.5)  # x, top
FAR_SHEDS = [(-9.0, 10.4), (10.0, 10.8)]  # x, ridge height
FAR_TOWER_Z = 30.0
FAR_FOOT = -30.0
FAR_SHED_Z = 14.0


def _far(o):
    o["layer"] = FAR_LAYER
    for c in o.get("children", []): _far(c)
    return o


def far_town():
    tower = [0.11, 0.12, 0.17, 1.0]
    towers = [_sprite("Tower%d" % i, [x, (top + FAR_FOOT) * 0.5, FAR_TOWER_Z], [w, top - FAR_FOOT], tower, -40)
              for i, (x, w, top) in enumerate(FAR_TOWERS)]
    mx, mtop = FAR_MAST
    mast = _sprite("Mast", [mx, (mtop + FAR_FOOT) * 0.5, FAR_TOWER_Z], [0.6, mtop - FAR_FOOT], tower, -40)
    light = _sprite("MastLight", [mx, mtop + 0.4, FAR_TOWER_Z], [1.2, 1.2], [0.95, 0.12, 0.1, 1.0], -39)
    light["id"] = "mastlight"
    sheds = []
    for i, (x, ridge) in enumerate(FAR_SHEDS):
        outline = [[-3.0, 6.0], [3.0, 6.0], [3.0, ridge - 2.2], [0.0, ridge], [-3.0, ridge - 2.2]]
        sheds.append({"name": "Shed%d" % i, "position": [x, 0.0, FAR_SHED_Z], "scale": [1, 1, 8], "components": [
            comp("PolygonCollider2D", {"points": outline, "contactMask": 0}), comp("MeshFilter"),
            comp("MeshRenderer", {"sortingOrder": -38}),
            comp("ExtrudeSprite", {"extrudeColor": [0.2, 0.19, 0.22, 1.0]})]})
    return _far({"name": "FarTown", "children": towers + [mast, light] + sheds})


def layer_children(scene, n, bg, start):
    """What a game layer carries besides its rooms and art: its skyline, its look and its particles."""
    out = [skyline(n, bg), look(n)]
    if scene == "0_b_Prologue":
        # The Hall stays still while she stands (a still room is not drawn again); the cellar is
        # dusty and its pipes steam.
        if n == 1:
            out += [dust(scene), steam()]
    elif start:
        out.append(dust(scene))
    return out


def skyline(n, bg):
    """Roofs behind the building, a little lighter than the sky, spread and shifted by the zoom."""
    roof = [min(1.0, c + 0.06) for c in bg] + [1.0]
    chimney = [min(1.0, c + 0.1) for c in bg] + [1.0]
    roofs = []
    for i, (x, w, h) in enumerate(SKYLINE):
        children = [_sprite("Chimney", [w * 0.25, h * 0.5 + 0.25], [0.25, 0.5], chimney, -19)] if i % 2 else []
        o = _sprite("Roof%d" % i, [x, 3.2 + h * 0.5, 0], [w, h], roof, -20, extra=[comp("Parallax2DLayerChild")])
        if children: o["children"] = children
        roofs.append(o)
    layer = {"name": "Skyline", "position": [0, 0, 0.6], "components": [comp("Parallax2DLayer", {"parallaxFactor": 6.0})],
             "children": roofs}
    return {"name": "ParallaxBackground", "components": [comp("Parallax2DHandler")], "children": [layer]}


def look(n):
    colour, grade, vignette = LOOKS[min(n, len(LOOKS) - 1)]
    return {"name": "Look", "components": [
        comp("PostProcessVolume", {"weight": 1.0, "colorGrade": colour + [grade], "vignetteIntensity": vignette}),
        comp("PostProcessingTool")]}


# In front of the room art and the characters, behind the room covers (which draw over them).
PARTICLE_Z = -0.95


def _particles(name, pos, fields, color):
    return {"name": name, "position": list(pos), "components": [
        comp("ParticleSystemRenderer", {"materialColor": color}),
        comp("ParticleSystem", fields),
        comp("ParticleFadeTool")]}


def dust(scene):
    """Motes of dust in the air of the rooms, slow and faint."""
    w, h = BORDER.get(scene, DEFAULT_BORDER)
    return _particles("Dust", [0, -1.0, PARTICLE_Z], {
        "maxParticles": 24, "startLifetime": 7.0, "velocityMin": [-0.08, -0.03], "velocityMax": [0.08, 0.07],
        "sizeMin": 0.04, "sizeMax": 0.08, "shapeSize": [w - 1.0, h - 3.0], "startColor": [1.0, 0.95, 0.8, 1.0],
        "fadeShare": 0.3, "seed": 7}, [1.0, 1.0, 1.0, 0.45])


def steam():
    """Steam rising from the cellar's pipes."""
    return _particles("Steam", [-2.5, -4.2, PARTICLE_Z], {
        "maxParticles": 16, "startLifetime": 2.5, "velocityMin": [-0.1, 0.5], "velocityMax": [0.1, 0.9],
        "sizeMin": 0.12, "sizeMax": 0.22, "shapeSize": [0.6, 0.2], "startColor": [0.9, 0.92, 0.95, 1.0],
        "fadeShare": 0.4, "seed": 3}, [1.0, 1.0, 1.0, 0.35])


def exit_doors(doors):
    """A layer's generated exit doors under "ExitDoors", whose parallax handler moves their parallax
    layers with the camera."""
    return {"name": "ExitDoors", "components": [comp("Parallax2DHandler")], "children": doors}


# ---------------------------------------------------------------------------------------------
# Achievements

ACHIEVEMENTS = [
    {"achievementID": "ACH_NOTICEBOARD", "title": "Well read", "description": "Read the noticeboard in the Hall",
     "iconName": "noticeboard", "points": 5, "googlePlayID": "CgkI_noticeboard"},
    {"achievementID": "ACH_ARRIVAL", "title": "Unseen", "description": "Leave the warehouse without being seen",
     "iconName": "arrival", "points": 10, "googlePlayID": "CgkI_arrival"},
]

UNLOCK_SOUND = "unlocksound"


def achievement_list():
    return {"achievements": ACHIEVEMENTS}


def game_manager_children(click_clip, effects_group):
    """The game manager's unlock sound."""
    return [{"id": UNLOCK_SOUND, "name": "UnlockSound", "components": [comp("AudioSource", {
        "clip": click_clip, "playOnAwake": False, "outputGroup": effects_group})]}]


def unlock_sound():
    return ref(UNLOCK_SOUND, "AudioSource")


def achievement_banner():
    """The level interface's banner for unlocks, off until one shows (bottom centre of the screen,
    clear of the dialogue box at the top and the inventory bar at the left)."""
    def text(name, top, size):
        return {"id": "banner." + name.lower(), "name": name, "components": [
            comp("RectTransform", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                   "anchoredPosition": [0, -top], "sizeDelta": [-20, size + 8]}),
            comp("Text", {"text": "", "fontSize": size, "alignment": "UpperCenter", "color": [1, 0.95, 0.85, 1]})]}
    return {"name": "AchievementToast", "active": False, "components": [
        comp("RectTransform", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                               "anchoredPosition": [0, 24], "sizeDelta": [420, 80]}),
        comp("Image", {"color": [0.1, 0.1, 0.14, 0.85], "raycastTarget": False}),
        comp("AchievementToast", {"achievementTitle": ref("banner.title", "Text"),
                                  "achievementDescription": ref("banner.description", "Text"), "displayDuration": 3.0})],
        "children": [text("Title", 10, 26), text("Description", 44, 18)]}


def place_unlocks(scene, entries, find):
    """Adds the achievement unlocks to the scene's start layer items (entries)."""
    if scene == "0_b_Prologue":
        read = find(entries, "Noticeboard", "ActionHandler", "Read")
        read["components"].append(comp("ActionToolAchievementUnlocker", {
            "changeEvent": "ActionChange", "achievementID": "ACH_NOTICEBOARD"}))
    return entries


# ---------------------------------------------------------------------------------------------
# The feedback button and form

FEEDBACK = "fb"
FEEDBACK_BUTTON_SIZE = (180, 56)
FEEDBACK_FORM_SIZE = (640, 440)
FEEDBACK_TEXT = [1, 0.95, 0.85, 1]
# The player's words: at most this many characters, which fill the box's five lines.
FEEDBACK_CHARACTER_LIMIT = 240


def _rect(anchor_min, anchor_max, pivot, pos=(0, 0), size=(0, 0)):
    return comp("RectTransform", {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
                                  "anchoredPosition": list(pos), "sizeDelta": list(size)})


def _panel(color, raycast):
    return comp("Image", {"sprite": images.PANEL, "type": "Sliced", "sliceBorder": [images.PANEL_BORDER] * 4,
                          "pixelsPerUnitMultiplier": 1, "color": color, "raycastTarget": raycast})


def _caption(name, value, rect_comp, size):
    return {"name": name, "components": [rect_comp, comp("Text", {
        "text": value, "fontSize": size, "alignment": "MiddleCenter", "wrap": True, "color": FEEDBACK_TEXT})]}


def _button(name, caption, bindings, rect_comp):
    return {"id": FEEDBACK + "." + name, "name": name, "components": [
        rect_comp, _panel([0.5, 0.47, 0.44, 1], True),
        comp("Button", {"interactable": True, "normalColor": [1, 1, 1, 1], "highlightedColor": [1, 0.95, 0.82, 1],
                        "pressedColor": [0.75, 0.72, 0.66, 1], "disabledColor": [0.6, 0.6, 0.6, 0.4], "onClick": bindings})],
        "children": [_caption("Text", caption, _rect([0, 0], [1, 1], [0.5, 0.5]), 24)]}


def _text_field(rect_comp):
    """The box the player types the words into: a darker panel with the words (and, while there are
    none, a hint) at its upper left."""
    words = FEEDBACK + ".TextField.Text"
    hint = FEEDBACK + ".TextField.Placeholder"
    inset = _rect([0, 0], [1, 1], [0.5, 0.5], size=(-28, -20))

    def line(oid, name, value, color):
        return {"id": oid, "name": name, "components": [inset, comp("Text", {
            "text": value, "fontSize": 20, "alignment": "UpperLeft", "wrap": True, "richText": False, "color": color})]}

    return {"id": FEEDBACK + ".TextField", "name": "TextField", "components": [
        rect_comp, _panel([0.09, 0.09, 0.12, 1], True),
        comp("InputField", {"characterLimit": FEEDBACK_CHARACTER_LIMIT, "textComponent": ref(words, "Text"),
                            "placeholder": ref(hint, "Text"), "caretColor": FEEDBACK_TEXT, "caretWidth": 2})],
        "children": [line(hint, "Placeholder", "Tap here and type what you would like to tell us.", [0.6, 0.58, 0.55, 1]),
                     line(words, "Text", "", FEEDBACK_TEXT)]}


def feedback(level_ui=None):
    """The feedback manager's object: the button at the bottom right and the form (closed). With
    level_ui (the level interface's id) the form's opening and closing are told to it."""
    manager = {"target": ref(FEEDBACK, "FeedbackManager"), "method": "FeedbackFormHide"}
    form_fields = {"textField": ref(FEEDBACK + ".TextField", "InputField")}
    if level_ui:
        ui = ref(level_ui, "LevelUIManager")
        form_fields.update({"onOpened": [{"target": ui, "method": "FeedbackFormOpened"}],
                            "onClosed": [{"target": ui, "method": "FeedbackFormClosed"}]})
    w, h = FEEDBACK_BUTTON_SIZE
    button = _button("FeedbackButton", "Feedback", [{"target": ref(FEEDBACK, "FeedbackManager"), "method": "FeedbackFormShow"}],
                     _rect([1, 0], [1, 0], [1, 0], pos=(-40, 40), size=(w, h)))
    fw, fh = FEEDBACK_FORM_SIZE
    form = {"name": "Form", "active": False, "components": [
        _rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], size=(fw, fh)), _panel([0.16, 0.16, 0.2, 0.97], True)],
        "children": [
            _caption("Headline", "Tell us how it goes", _rect([0, 1], [1, 1], [0.5, 1], pos=(0, -30), size=(-60, 60)), 36),
            _caption("Description", "Send keeps your words and where you are in the game on this computer, for "
                     "the team to read.", _rect([0, 1], [1, 1], [0.5, 1], pos=(0, -88), size=(-80, 60)), 20),
            _text_field(_rect([0, 1], [1, 1], [0.5, 1], pos=(0, -156), size=(-80, 160))),
            _button("SendButton", "Send", [{"target": ref(FEEDBACK, "FeedbackForm"), "method": "Submit"}, manager],
                    _rect([0.5, 0], [0.5, 0], [0.5, 0], pos=(-120, 36), size=(200, 64))),
            _button("CloseButton", "Close", [manager], _rect([0.5, 0], [0.5, 0], [0.5, 0], pos=(120, 36), size=(200, 64)))]}
    return {"id": FEEDBACK, "name": "Feedback", "components": [
        _rect([0, 0], [1, 1], [0.5, 0.5]),
        comp("FeedbackManager", {"fontSize": 24, "marginX": 40, "marginBottom": 40}),
        comp("FeedbackForm", form_fields), comp("FeedBackInfoCollector")],
        "children": [button, form]}


def _find(objs, name):
    for o in objs:
        if o.get("name") == name:
            return o
        found = _find(o.get("children", []), name)
        if found:
            return found
    return None


def place_feedback(doc, level_ui):
    """Puts the feedback button and form into a level scene's safe area, when it has one."""
    safe = _find(doc["objects"], "SafeArea")
    if safe is not None and _find(doc["objects"], "LevelManager") is not None:
        names = [c.get("name") for c in safe["children"]]
        at = names.index("AchievementToast") + 1 if "AchievementToast" in names else len(names)
        safe["children"].insert(at, feedback(level_ui))
    return doc
