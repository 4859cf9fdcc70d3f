#include "ui/menus/LevelSelectManager.h"

#include "core/fade/FadeTool.h"
#include "core/game/GameManager.h"
#include "core/game/LevelData.h"
#include "core/input/InputHandler.h"
#include "platform/engine/SceneManager.h"
#include "platform/content/ComponentRegistry.h"
#include "ui/menus/MenuManager.h"

HUSH_REGISTER_COMPONENT(LevelSelectManager);

void LevelSelectManager::SetupBeforeDeviceData()
{
    GameManager* manager = GameManager::Instance();
    ::MenuManager* menus = manager ? manager->GetComponent<::MenuManager>() : nullptr;
    layerChangeDuration = menus ? menus->menuFadeTime : 0.2f;
    setupDone = true;
}

void LevelSelectManager::DeviceDatasHasChanged(const DeviceManager::DeviceData* /*deviceData*/, bool safeAreaNeedsUpdate)
{
    ++deviceDataUpdates;
    lastSafeAreaNeedsUpdate = safeAreaNeedsUpdate;
}

void LevelSelectManager::FadeCoverOut()
{
    FadeTool* tool = cover.Get();
    if (!tool) return;
    Handle<GameObject> coverObject(tool->gameObject());
    tool->StartFadeOut(
        [coverObject] {
            if (GameObject* object = coverObject.Get()) object->SetActive(false);
        },
        layerChangeDuration);
}

void LevelSelectManager::LevelsUnloaded()
{
    levelsUnloaded = true;
    if (GameObject* camera = menuCamera.Get()) camera->SetActive(true);
    if (GameObject* events = eventSystem.Get()) events->SetActive(true);
}

void LevelSelectManager::GoToGameWithCoverFade()
{
    auto goToGame = [] {
        GameManager* manager = GameManager::Instance();
        LevelData* level = manager ? manager->CurrentLevel() : nullptr;
        if (!level) return;
        // A level whose scene is still loaded below the menu is taken up where it was left,
        // whatever its play state.
        if (manager->AnyLevelsLoaded()) {
            if (IGameMenus* menus = manager->MenuManager()) menus->UnloadMenus();
            return;
        }
        if (level->levelNum != 0)
            manager->LoadLevelFromMenu(level);
        else
            manager->RestartLevel(level, true);
    };
    FadeTool* tool = cover.Get();
    if (!tool) {
        goToGame();
        return;
    }
    if (!tool->gameObject()->activeSelf()) {
        tool->SetToMinAlpha();
        tool->gameObject()->SetActive(true);
    }
    tool->StartFadeIn(false, goToGame, layerChangeDuration);
}

void LevelSelectManager::Update()
{
    if (!InputHandler::EscapeKeyPressed() || !(SceneManager::GetActiveScene() == Scene(gameObject()->scene()))) return;
    if (FadeTool* tool = cover.Get(); tool && tool->FadeInProgress()) return;
    GameManager* manager = GameManager::Instance();
    if (manager && manager->AnyLevelsLoaded()) {
        GoToGameWithCoverFade();
        return;
    }
    if (::MenuManager* menus = manager ? manager->GetComponent<::MenuManager>() : nullptr) menus->AddExitMenu();
}

void LevelSelectManager::Describe(FieldTable<LevelSelectManager>& t)
{
    t.Field("cover", &LevelSelectManager::cover);
    t.Field("menuCamera", &LevelSelectManager::menuCamera);
    t.Field("eventSystem", &LevelSelectManager::eventSystem);
    t.Method("FadeCoverOut", &LevelSelectManager::FadeCoverOut);
    t.Method("GoToGameWithCoverFade", &LevelSelectManager::GoToGameWithCoverFade);
}
