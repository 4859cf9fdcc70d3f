/*
 * Finds the level manager, cover and tap detector anew on each call, from the components beside
 * the script, and keeps no state of its own. A missing part reads as false or null, or makes the
 * action do nothing, so scripts can call these without checks of their own. OnOtherSceneUnloaded
 * is the exception: it needs a real script.
 */
#include "scripting/scenes/SceneScriptTerms.h"

#include "core/device/ResolutionManager.h"
#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "core/input/InputHandler.h"
#include "core/input/TouchTapDetector.h"
#include "core/level/LevelManager.h"
#include "core/level/LevelSeams.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "ui/menus/MenuManager.h"

namespace SceneScriptTerms {

LevelManager* Level(Component* script) { return script ? script->GetComponent<LevelManager>() : nullptr; }

ILevelCover* Cover(Component* script)
{
    LevelManager* level = Level(script);
    return level ? level->GameCover() : nullptr;
}

bool Tap(Component* script)
{
    TouchTapDetector* taps = script ? script->GetComponent<TouchTapDetector>() : nullptr;
    return taps && taps->OneFingerTapDiscovered();
}

bool MenuLoaded(Component* script)
{
    LevelManager* level = Level(script);
    return level && level->IsMenuLoaded();
}

// Lets a script tell a press on a button from a tap on the scene.
bool ControlSelected()
{
    EventSystem* events = EventSystem::current();
    return events && events->currentSelectedGameObject();
}

bool Escape() { return InputHandler::EscapeKeyPressed(); }

bool ScreenSwitchKeys() { return MenuManager::ScreenSwitchKeysPressed(); }

void SwitchScreen()
{
    if (ResolutionManager* resolution = ResolutionManager::Instance()) resolution->SwitchBetweenFullScreenAndWindowed();
}

bool SwitchScreenOnKeys()
{
    if (!ScreenSwitchKeys()) return false;
    SwitchScreen();
    return true;
}

// Without a level manager nothing happens and done is not called.
void GoToMenu(Component* script, std::function<void()> done)
{
    if (LevelManager* level = Level(script)) level->GoToMenu(std::move(done));
}

bool ReleaseBuild()
{
    GameManager* gm = Manager();
    BuildSettings* build = gm ? gm->ChosenBuildSettings() : nullptr;
    return build && build->ReleaseBuild;
}

void FadeSceneIn(Component* script, float fadeInTime)
{
    if (ILevelCover* cover = Cover(script)) {
        // Covering comes first so that the uncovering has a full cover to start from; in the other
        // order the scene would end up covered.
        cover->CoverGameImmidiately();
        cover->UncoverGame(fadeInTime);
    }
    if (LevelManager* level = Level(script)) level->FadeAllSoundsIn(fadeInTime);
}

GameManager* Manager() { return GameManager::Instance(); }

Subscription OnOtherSceneUnloaded(Component* script, std::function<void()> onOther)
{
    // The listener holds the script's object by handle, so an unload reported after that object is
    // gone is ignored.
    Handle<GameObject> owner(script->gameObject());
    return SceneManager::sceneUnloaded().Subscribe([owner, onOther = std::move(onOther)](Scene scene) {
        GameObject* object = owner.Get();
        // The count is taken after the unload: closing one of three scenes leaves two and passes,
        // while one or three left are ignored.
        if (!object || SceneManager::sceneCount() != 2) return;
        // Scenes are compared by name, so unloading another scene with the same name as the
        // script's own does not count.
        if (scene.name() != Scene(object->scene()).name()) onOther();
    });
}

} // namespace SceneScriptTerms
