/*
 * A change of active scene decides whether idle time is watched and restarts the count; Update
 * then compares the time since the last input with the limit and calls ResetDemo once. After that
 * isFadingToIntro keeps it quiet until the active scene changes again. ResetDemo picks the way to
 * restart from the active scene's name.
 */
#include "scripting/scenes/DemoResetScript.h"

#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "core/game/IGameMenus.h"
#include "core/game/LogText.h"
#include "core/level/LevelManager.h"
#include "core/level/LevelSeams.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "scripting/scenes/DemoMenuScript.h"
#include "ui/menus/DisplayMenuScript.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(DemoResetScript);

void DemoResetScript::Describe(FieldTable<DemoResetScript>& t)
{
    t.Field("maxIdleTimeInMinutes", &DemoResetScript::maxIdleTimeInMinutes);
    t.Field("resetSceneNames", &DemoResetScript::resetSceneNames);
}

void DemoResetScript::Awake() { gameManager_ = gameObject()->GetComponentInParent<GameManager>(true); }

void DemoResetScript::OnEnable()
{
    Handle<DemoResetScript> self(this);
    activeChanged_ = SceneManager::activeSceneChanged().Subscribe([self](Scene from, Scene to) {
        if (DemoResetScript* s = self.Get()) s->ChangedActiveScene(from.name(), to.name());
    });
}

void DemoResetScript::OnDisable() { activeChanged_.Reset(); }

float DemoResetScript::GetMaxIdleTimeInSeconds()
{
    // The value -1 marks a limit not yet computed. The default 0.2 minutes gives 12 s, and later
    // changes to the minutes have no effect.
    if (maxIdleTimeInSeconds == -1.0f) maxIdleTimeInSeconds = maxIdleTimeInMinutes * 60.0f;
    return maxIdleTimeInSeconds;
}

void DemoResetScript::ChangedActiveScene(const std::string& from, const std::string& to)
{
    // The game manager and its reset are shared by every build: only a demo build restarts itself.
    GameManager* gm = gameManager_ ? gameManager_.Get() : GameManager::Instance();
    const BuildSettings* build = gm ? gm->ChosenBuildSettings() : nullptr;
    // The watch needs build settings, a demo build and an exact match of the new scene's name in
    // the list; lacking one of these, Update returns at once.
    shouldResetScene = build && build->demoBuild &&
                       std::find(resetSceneNames.begin(), resetSceneNames.end(), to) != resetSceneNames.end();
    isFadingToIntro = false;
    lastInputTime = Time::time();
    Debug::Log("ChangedActiveScene Scenes: " + from + ", " + to + " shouldResetScene " + BoolText(shouldResetScene));
}

void DemoResetScript::Update()
{
    if (!shouldResetScene || isFadingToIntro) return;
    const Vector3 mouse = Input::mousePosition();
    const Vector3 moved = mouse - lastMousePosition;
    // This compares the squared distance, so 1e-10 stands for a move of 0.00001: rounding noise is
    // ignored, while one pixel counts as input.
    const bool still = moved.x * moved.x + moved.y * moved.y + moved.z * moved.z < 1e-10f;
    const bool input = Input::anyKey() || !still || Input::GetMouseButton(0);
    if (input) {
        // The reference position moves only when input is seen, so a very slow drift adds up until
        // it counts.
        lastMousePosition = mouse;
        lastInputTime = Time::time();
        return;
    }
    const float idle = Time::time() - lastInputTime;
    if (idle <= GetMaxIdleTimeInSeconds()) return;
    Debug::Log("Time since last input " + std::to_string(idle) + " maxIdleTime " + std::to_string(GetMaxIdleTimeInSeconds()));
    ResetDemo();
    isFadingToIntro = true;
}

void DemoResetScript::ResetDemo()
{
    const Scene active = SceneManager::GetActiveScene();
    const std::string name = active.name();
    Debug::Log("ResetDemo activeSceneName " + name);
    GameManager* gm = gameManager_ ? gameManager_.Get() : GameManager::Instance();
    if (!gm) return;
    IGameMenus* menus = gm->MenuManager();
    if (name == "6_b_PowerStation" || name == "DemoEndScene") {
        Handle<GameManager> manager(gm);
        // The restart may run after the cover closes, so it holds the manager by handle and asks
        // for the current level only then.
        auto restart = [manager] {
            if (GameManager* g = manager.Get()) g->RestartLevel(g->CurrentLevel(), true);
        };
        LevelManager* level = gm->LevelManager();
        // The sounds fade over 0.19 s and the cover over 0.2 s, so they are silent just before the
        // restart. With no level or cover the restart runs directly.
        if (ILevelCover* cover = level ? level->GameCover() : nullptr) cover->CoverGame(0.2f, restart);
        else restart();
        if (level) level->FadeAllSoundsOut(0.19f);
        return;
    }
    // Only the menu branches need the menu manager; the level restart above works without one.
    if (!menus) return;
    if (name == menus->MenuNameFromType(MenuType::PC_DemoMenu)) {
        // The menu's script sits on a root object or below it, under the menu's canvas.
        for (GameObject* root : active.GetRootGameObjects())
            if (DemoMenuScript* menu = root->GetComponentInChildren<DemoMenuScript>(true)) {
                // The first script found does the restart, and returning here prevents a second
                // one from another root.
                menu->Restart();
                return;
            }
    } else if (name == menus->MenuNameFromType(MenuType::PC_Settings)) {
        for (GameObject* root : active.GetRootGameObjects())
            if (DisplayMenuScript* display = root->GetComponentInChildren<DisplayMenuScript>(true)) {
                display->Restart();
                return;
            }
    }
}
