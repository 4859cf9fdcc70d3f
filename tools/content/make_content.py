"""Writes the game's generated content: the build list, the game manager's prefab, the start,
loading, menu and level scenes and the text and achievement resources.

    python3 tools/content/make_content.py              # rewrites the repository's content/
    python3 tools/content/make_content.py --out DIR    # writes the same files under DIR
    python3 tools/content/make_content.py --check      # fails unless content/ is what it writes

Level scenes come from level.py; each content area has its own module beside this one.
"""
import argparse, filecmp, json, os, subprocess, sys, tempfile
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import building, cutscenes, dialogues, heroine, intro, level, menu_scene, mixers, mixtest, npcs, overlays, periphery, scene_scripts, skeletons, sounds, texts, triggers, yard
import offices  # the third level's module puts its entries into the tables above
from common import camera, label, box

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(REPO, "content")

levels = [
    ("Prologue", "Prologue", [("0_a_TamarinPresents", True), (intro.SCENE, True), ("0_b_Prologue", False)]),
    ("Chapter1", "Warehouse", [("1_a_Arrival", False), ("1_b_Warehouse", True)]),
    ("Chapter2", "Offices", [("2_a_Offices", False), ("2_b_Rooftop", True)]),
]
menus = [("LevelSelect", "Menu"), ("WarningOverlay", "WarningOverlay"), ("Loading", "Loading"),
         ("PC_ExitOverlay", "PC_ExitOverlay"), ("PC_Settings", "PC_SettingsOverLay"), ("PC_DemoMenu", "PC_DemoMenu")]

# The demo's level follows the game's levels in the game manager's list; only the demo builds play
# it, and they skip the others.
demo_level = scene_scripts.DEMO_LEVEL
DEMO_LEVEL_INDEX = len(levels)


def build(name, release, demo, mobile=False, cheat="NoCheat", feedback=False):
    states = ["Skip"] * len(levels) + ["Unplayed"] if demo else \
        ["Unplayed" if i == 0 else "Locked" for i in range(len(levels))] + ["Skip"]
    return {"id": "build." + name, "name": name, "components": [{"type": "BuildSettings", "fields": {
        "ReleaseBuild": release, "demoBuild": demo, "mobilePlatform": mobile, "pcStore": "Steam",
        "buildNumber": 1, "mainMenu": "DemoMenu" if demo else "LevelSelect", "StartLevelIndex": DEMO_LEVEL_INDEX if demo else 0,
        "levelSettings": [{"name": tag, "playState": state} for (tag, _, _), state in zip(levels + [demo_level], states)],
        "showFeedbackButton": feedback, "ingameCheatMenu": cheat, "betaDebugOn": False,
        "saveGameProgress": True, "gameSaveVersion": "NQ_Game01", "saveLevelProgress": True,
        "levelSaveVersion": "NQ_Level01", "analyticsOn": release, "aspectRatio": [16, 9],
        "servicesEnvironment": "Production" if release else "BetaTest" if feedback else "Development"}}]}

gm_children = []
for i, (tag, analytics, scenes) in enumerate(levels + [demo_level]):
    gm_children.append({"name": "Level%d" % i, "components": [{"type": "LevelData", "fields": {
        "levelNum": i, "levelTag": tag, "nameForAnalytics": analytics, "playState": "Unplayed" if i == 0 else "Locked",
        "scenes": [{"name": n, "cutscene": c, "temporary": False} for n, c in scenes]}}]})
# "Phone" is the full game as a phone build: the runs on a phone or tablet profile play it. "Test"
# is the full game as a test build (--build Test): the menu button opens the cheat panel.
def with_end_scene(b, scene, level=len(levels) - 1, link=None):
    """The build's game ends in that scene, after the scenes of that level (the last by default)."""
    fields = {"sceneName": scene, "lastSceneInLevel": level}
    if link: fields["link"] = link
    b["components"].append({"type": "AddEndScene", "fields": fields})
    return b

# The full game ends in the credits, which lead back to the main menu once they have played; the
# test build ends in the placeholder end, which any key leaves. "Beta" is the full game for testers:
# the feedback button shows, the menu button opens the cheat panel's release panel (a selection of
# cheats), and its end links to the feedback form. "Demo" plays the demo's level
# with the demo menu (--build Demo); "DemoPhone" is the demo on a phone.
gm_children += [with_end_scene(build("FullGame", False, False), overlays.CREDITS_SCENE),
                with_end_scene(build("Release", True, False), overlays.CREDITS_SCENE),
                with_end_scene(build("Demo", False, True), scene_scripts.DEMO_END_SCENE, DEMO_LEVEL_INDEX),
                with_end_scene(build("Phone", False, False, mobile=True), overlays.CREDITS_SCENE),
                with_end_scene(build("Test", False, False, cheat="FullCheat"), scene_scripts.END_SCENE),
                with_end_scene(build("Beta", False, False, cheat="CheatSelection", feedback=True), scene_scripts.BETA_END_SCENE,
                               link=scene_scripts.FEEDBACK_LINK),
                with_end_scene(build("DemoPhone", False, True, mobile=True), scene_scripts.DEMO_MOBILE_END_SCENE,
                               DEMO_LEVEL_INDEX)]

# The game's persistent managers: the game manager with its companions, one child per level and the
# build settings objects. The start scene places it; a run started directly in another scene
# instances it before that scene (src/flow/game/SceneStart.cpp).
GAME_MANAGER_PREFAB = "prefabs/GameManager.json"
game_manager = {"name": "GameManager", "components": [
    {"type": "GameManager", "fields": {"fullGameBuild": {"ref": "build.FullGame"}}},
    {"type": "LoadManager"},
    {"type": "MenuManager", "fields": {"menuScenes": [{"type": t, "name": n} for t, n in menus], "menuFadeTime": 0.2}},
    {"type": "DeviceManager"},
    {"type": "ResolutionManagerFactory"},
    {"type": "AchievementManager", "fields": {"unlockedSound": periphery.unlock_sound()}},
    {"type": "TextManager"},
    {"type": "AnalyticsManager"},
    {"type": "MasterVolumeManager", "fields": {"volumeMixer": mixers.group("Master")}},
    {"type": "GameSettings", "fields": {"levelStartCoverFadeTime": 3, "levelStartAudioFadeInTime": 2,
                                         "GotoMenuFadeTime": 0.2, "roomFadeTime": 0.5}},
    {"type": "SaveVersionHandler"},
    scene_scripts.demo_reset()],
    "children": gm_children + periphery.game_manager_children(sounds.CLICK, mixers.group("Effects"))}

init = {"objects": [
    camera([0.05, 0.05, 0.07]),
    {"prefab": GAME_MANAGER_PREFAB},
    {"name": "Start", "components": [{"type": "InitialiseGameScene", "fields": {"feedbackButton": {"ref": "feedback"}}}]},
    {"id": "feedback", "name": "FeedbackButton", "active": False},
    label("Title", "hush", [0, 0, 0], 1.1),
]}

loading = {"objects": [
    camera([0.0, 0.0, 0.0]),
    {"name": "LoadScreen", "components": [{"type": "MobileLoadScreen", "fields": {
        "logoFadeTool": {"ref": "logo"}, "logoFadeTime": 0.5, "minLogoTime": 2, "startActivityAfterTime": 4,
        "maxLoadScreenTime": 10, "activityTimeline": {"ref": "spinner"}, "activityImagesParent": {"ref": "activity"}}}]},
    box("Logo", [0, 0.6, 1], [3.2, 3.2], [0.85, 0.55, 0.35], id="logo",
        extra=[{"type": "FadeTool", "fields": {"fadeAlphaMin": 0, "fadeAlphaMax": 1, "startFadedOut": True}}]),
    label("LogoText", "hush", [0, -1.8, 0], 0.8, extra=[{"type": "FadeTool", "fields": {"startFadedOut": True}}]),
    {"id": "activity", "name": "Activity", "position": [7.2, -4, 0], "children": [
        box("Dot", [0, 0, 0], [0.3, 0.3], [0.7, 0.7, 0.7], id="spinner",
            extra=[{"type": "FadeTool", "fields": {"startFadedOut": True}}, {"type": "LoadingActivitySpinner"}])]},
]}

menu = menu_scene.scene(levels)  # the level select

def scene_documents():
    """Every generated scene document by name."""
    scenes = {"InitialiseGameScene": init, "Loading": loading, "Menu": menu}
    scenes.update(overlays.scene_documents(len(levels) - 1))
    for i, (tag, analytics, ss) in enumerate(levels):
        for n, cut in ss:
            scenes[n] = level.level_scene(n, i, analytics, cut)
    scenes["0_a_TamarinPresents"] = scene_scripts.intro_splash(scenes["0_a_TamarinPresents"])
    scenes[intro.SCENE] = intro.intro_scene(scenes[intro.SCENE])
    scenes["1_b_Warehouse"] = scene_scripts.tutorial_go_to(scenes["1_b_Warehouse"])
    scenes["1_b_Warehouse"] = yard.yard_scene(scenes["1_b_Warehouse"])
    scenes["2_b_Rooftop"] = scene_scripts.cutscene(scenes["2_b_Rooftop"])
    scenes[scene_scripts.TUTORIAL_SCENE] = scene_scripts.tutorial_scene(level.level_scene(scene_scripts.TUTORIAL_SCENE, 0, "Tutorial", True))
    scenes[scene_scripts.END_SCENE] = scene_scripts.end_scene(level.level_scene(scene_scripts.END_SCENE, 2, "End", True))
    scenes[scene_scripts.BETA_END_SCENE] = scene_scripts.beta_end(level.level_scene(scene_scripts.BETA_END_SCENE, 2, "End", True))
    scenes.update(scene_scripts.demo_scenes(DEMO_LEVEL_INDEX))
    scenes[mixtest.SCENE] = mixtest.scene()
    for name, doc in scenes.items():
        periphery.place_feedback(doc, level.GAME_UI)
        scene_scripts.complete_cheat_menu(doc)
    return scenes


def write(root):
    """Writes every generated file under root."""
    os.makedirs(root + "/scenes", exist_ok=True)
    os.makedirs(root + "/resources/Texts", exist_ok=True)
    order = ["InitialiseGameScene", "Loading", "Menu", "WarningOverlay", "PC_ExitOverlay", "PC_SettingsOverLay", "PC_DemoMenu",
             "Credits"]
    order += [n for _, _, ss in levels for n, _ in ss]
    order += [scene_scripts.TUTORIAL_SCENE, scene_scripts.END_SCENE, scene_scripts.BETA_END_SCENE]
    order += [n for n, _ in demo_level[2]] + [scene_scripts.DEMO_END_SCENE, scene_scripts.DEMO_MOBILE_END_SCENE,
                                             scene_scripts.DEMO_CLOSING]
    order += [mixtest.SCENE]
    with open(root + "/build.json", "w") as f:
        json.dump({"scenes": order}, f, indent=2)
    for name, doc in scene_documents().items():
        with open(root + "/scenes/%s.json" % name, "w") as f:
            json.dump(doc, f, indent=2)
            f.write("\n")
    with open(root + "/resources/AchievementList.json", "w") as f:
        json.dump(periphery.achievement_list(), f, indent=2)
    os.makedirs(root + "/prefabs", exist_ok=True)
    with open(root + "/" + GAME_MANAGER_PREFAB, "w") as f:
        json.dump(game_manager, f, indent=2)
        f.write("\n")
    texts.write(root, levels + [demo_level])
    level.write_assets(root)
    skeletons.write(root)
    npcs.write(root)
    building.write(root)
    heroine.write(root)
    overlays.write(root)
    menu_scene.write_pictures(root)
    cutscenes.write(root)
    intro.write(root)
    dialogues.write(root)
    triggers.write(root)
    yard.write(root)
    offices.write(root)


def files_under(root):
    """The relative paths of every file under root, sorted, with "/" between folders."""
    out = []
    for folder, _, names in os.walk(root):
        out += [os.path.relpath(os.path.join(folder, n), root).replace(os.sep, "/") for n in names]
    return sorted(out)


def committed_files(content):
    """The relative paths git tracks under content, or None outside a git checkout."""
    try:
        listed = subprocess.run(["git", "-C", content, "ls-files", "-z", "."], capture_output=True, check=True)
    except (OSError, subprocess.CalledProcessError):
        return None
    return {p for p in listed.stdout.decode().split("\0") if p}


def compare(generated, content, committed=None):
    """The problems that keep content from being what the generator wrote into generated: files
    that differ, are missing, or (with committed, the tracked paths) are not committed. Files under
    content that the generator does not write are authored by hand and not compared."""
    problems = []
    for path in files_under(generated):
        target = os.path.join(content, path)
        if not os.path.isfile(target):
            problems.append("%s: generated but missing" % path)
        elif committed is not None and path not in committed:
            problems.append("%s: generated but not committed" % path)
        elif not filecmp.cmp(os.path.join(generated, path), target, shallow=False):
            problems.append("%s: differs from what the generator writes" % path)
    return problems


def check(content):
    """Regenerates into a temporary folder and compares with content; returns the exit status."""
    with tempfile.TemporaryDirectory() as generated:
        write(generated)
        problems = compare(generated, content, committed_files(content))
    for p in problems:
        print("content check: " + p, file=sys.stderr)
    if problems:
        print("content check: run python3 tools/content/make_content.py and commit the result", file=sys.stderr)
    return 1 if problems else 0


def main(argv=None):
    parser = argparse.ArgumentParser(description="Writes the game's generated content.")
    parser.add_argument("--out", default=CONTENT, help="the content root to write (default: the repository's content/)")
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail unless the content root holds exactly what would be written")
    args = parser.parse_args(argv)
    if args.check:
        return check(args.out)
    write(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
