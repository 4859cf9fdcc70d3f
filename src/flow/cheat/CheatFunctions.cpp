/*
 * Forwards each developer operation to the object that does the work. Targets are looked up afresh
 * on each call, through the game manager, the current level context or the engine, and nothing is
 * kept between calls. An operation whose target can't be found ends quietly, so the panel can be
 * used where parts of a level are absent.
 */
#include "flow/cheat/CheatFunctions.h"

#include "characters/MC_Script.h"
#include "core/device/DeviceManager.h"
#include "core/game/GameManager.h"
#include "core/level/LevelContext.h"
#include "core/level/LevelManager.h"
#include "core/level/LevelSaveHandler.h"
#include "core/level/LevelSeams.h"
#include "core/services/AchievementManager.h"
#include "items/inventory/InventoryHandler.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/level/CheatMenu.h"
#include "ui/level/FeedbackManager.h"
#include "ui/level/LevelUIManager.h"
#include "ui/menus/LevelSelectManager.h"

HUSH_REGISTER_COMPONENT(CheatFunctions);

namespace {

// Null without a game manager or a loaded level manager, so callers test the result before using
// it.
LevelManager* Level()
{
    GameManager* gm = GameManager::Instance();
    return gm ? gm->LevelManager() : nullptr;
}

// Returns a pointer to the device manager's own data, not a copy; use it at once and don't store
// it.
const DeviceManager::DeviceData* CurrentDeviceData()
{
    GameManager* gm = GameManager::Instance();
    DeviceManager* device = gm ? gm->DeviceManager() : nullptr;
    return device && device->CurrentData ? &*device->CurrentData : nullptr;
}

} // namespace

void CheatFunctions::Describe(FieldTable<CheatFunctions>& t)
{
    // The strings are the names the operations are bound by, so renaming a method means keeping
    // its string or changing the bindings as well.
    t.Method("UpdateUIFromLevel", &CheatFunctions::UpdateUIFromLevel);
    t.Method("UpdateUIFromMenu", &CheatFunctions::UpdateUIFromMenu);
    t.Method("GoToMainMenu", &CheatFunctions::GoToMainMenu);
    t.Method("InventoryToggle", &CheatFunctions::InventoryToggle);
    t.Method("TeleportToggle", &CheatFunctions::TeleportToggle);
    t.Method("ResetScene", &CheatFunctions::ResetScene);
    t.Method("NextScene", &CheatFunctions::NextScene);
    t.Method("ToggleUI", &CheatFunctions::ToggleUI);
    t.Method("SaveLevelForTest", &CheatFunctions::SaveLevelForTest);
    t.Method("StartFromSave", &CheatFunctions::StartFromSave);
    t.Method("ShowFeedBackForm", &CheatFunctions::ShowFeedBackForm);
    t.Method("ToggleButton", &CheatFunctions::ToggleButton);
    t.Method("ToggleGameObject", &CheatFunctions::ToggleGameObject);
    t.Method("SignInToGameCenter", &CheatFunctions::SignInToGameCenter);
    t.Method("UnlockAchievement", &CheatFunctions::UnlockAchievement);
    t.Method("ResetAllAchievements", &CheatFunctions::ResetAllAchievements);
}

void CheatFunctions::Update()
{
    if (!Input::GetKeyDown(KeyCode::U)) return;
    Debug::Log("UpdateUIFromLevel");
    UpdateUIFromLevel();
}

void CheatFunctions::UpdateUIFromLevel()
{
    LevelManager* level = Level();
    ILevelInterface* ui = level ? level->UIManager() : nullptr;
    const DeviceManager::DeviceData* data = CurrentDeviceData();
    // The data is passed by reference here, so it must exist as well as the interface; true forces
    // the layout.
    if (ui && data) ui->DeviceDatasHasChanged(*data, true);
}

void CheatFunctions::UpdateUIFromMenu()
{
    Engine* engine = Engine::Current();
    // The level select is searched for by type in the engine and not reached through the level
    // manager, so this works without a level.
    LevelSelectManager* select = engine ? engine->FindFirst<LevelSelectManager>() : nullptr;
    if (select) select->DeviceDatasHasChanged(CurrentDeviceData(), true);
}

void CheatFunctions::GoToMainMenu()
{
    if (LevelManager* level = Level()) level->GoToMenu();
}

void CheatFunctions::InventoryToggle()
{
    GameManager* gm = GameManager::Instance();
    // There is no off side to this toggle: each call asks for the test inventory to be filled.
    if (InventoryHandler* inventory = gm ? gm->InventoryHandler() : nullptr) inventory->FillInventoryForTest();
}

void CheatFunctions::TeleportToggle()
{
    LevelContext* level = LevelContext::Current();
    // Only enters the manual state; a second call makes the same request and doesn't bring her
    // back.
    if (MC_Script* heroine = level ? level->Heroine<MC_Script>() : nullptr) heroine->GoToManualState();
}

void CheatFunctions::ResetScene()
{
    if (LevelManager* level = Level()) level->ResetScene();
}

void CheatFunctions::NextScene()
{
    GameManager* gm = GameManager::Instance();
    // Asked for before the scene ends, so that a save made during the ending already moves the
    // level on to its next scene.
    if (gm) gm->ShouldGoToNextSceneBeforeSave();
    // 0.2 is the time the sounds take to fade.
    if (LevelManager* level = Level()) level->EndScene(0.2f);
}

void CheatFunctions::ToggleUI(Button* button)
{
    if (LevelManager* level = Level()) level->ToggleUIForVideo(button);
}

void CheatFunctions::SaveLevelForTest()
{
    LevelManager* level = Level();
    if (LevelSaveHandler* save = level ? level->LevelSave() : nullptr) save->SaveLevelForTest();
}

void CheatFunctions::StartFromSave()
{
    LevelManager* level = Level();
    if (LevelSaveHandler* save = level ? level->LevelSave() : nullptr) save->StartFromTestSave();
}

void CheatFunctions::ShowFeedBackForm()
{
    // The menu is looked for up the parent chain, so it is found only while this object sits
    // within it; without one the form still opens.
    if (CheatMenu* menu = gameObject()->GetComponentInParent<CheatMenu>(true)) menu->HideMenu();
    LevelManager* level = Level();
    // The level manager hands out the general interface, but the feedback manager belongs to
    // LevelUIManager. With another implementation the cast gives null and no form opens.
    auto* ui = level ? dynamic_cast<LevelUIManager*>(level->UIManager()) : nullptr;
    if (FeedbackManager* feedback = ui ? ui->FeedbackManager() : nullptr) feedback->FeedbackFormShow();
}

void CheatFunctions::ToggleButton(Button* button)
{
    // Flips the object's own flag, not the state it inherits from its parents, so two calls leave
    // it as it was.
    if (button) button->gameObject()->SetActive(!button->gameObject()->activeSelf());
}

void CheatFunctions::ToggleGameObject(GameObject* object)
{
    if (object) object->SetActive(!object->activeSelf());
}

void CheatFunctions::SignInToGameCenter()
{
    // Logged before the lookup, so the line shows that the button was pressed even when there is
    // no achievement manager.
    Debug::Log("SignInToGameCenter");
    GameManager* gm = GameManager::Instance();
    if (AchievementManager* achievements = gm ? gm->AchievementManager() : nullptr) achievements->SignIn();
}

void CheatFunctions::UnlockAchievement()
{
    Debug::Log("UnlockAchievement");
    GameManager* gm = GameManager::Instance();
    // The id is passed exactly as spelled; changing its spelling would ask for a different
    // achievement.
    if (AchievementManager* achievements = gm ? gm->AchievementManager() : nullptr) achievements->UnlockAchievement("AchivementTest00");
}

void CheatFunctions::ResetAllAchievements()
{
    Debug::Log("ResetAllAchievements");
    GameManager* gm = GameManager::Instance();
    if (AchievementManager* achievements = gm ? gm->AchievementManager() : nullptr) achievements->ResetAchievements();
}
