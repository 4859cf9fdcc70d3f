/*
 * Compares the current level's run or zoom-out count with a minimum and, when the player falls
 * short, inserts a tutorial scene into that level's scene list. The counts live in the level data,
 * not here, so the answer can change between calls. AddTutorial asks ShouldGoToTutorial itself, so
 * callers need no check first.
 */
#include "scripting/scenes/TutorialGoToController.h"

#include "core/game/GameManager.h"
#include "core/game/LevelData.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"

HUSH_REGISTER_COMPONENT(TutorialGoToController);
HUSH_REGISTER_ENUM(TutorialGoToController::Tutorialtype,
                   {{"Run", TutorialGoToController::Tutorialtype::Run}, {"Zoom", TutorialGoToController::Tutorialtype::Zoom}});

void TutorialGoToController::Describe(FieldTable<TutorialGoToController>& t)
{
    t.Field("sceneName", &TutorialGoToController::sceneName);
    t.Field("number", &TutorialGoToController::number);
    t.Field("type", &TutorialGoToController::type);
    t.Field("minRuns", &TutorialGoToController::minRuns);
    t.Field("minZooms", &TutorialGoToController::minZooms);
}

int TutorialGoToController::CompareTo(const TutorialGoToController* other) const
{
    if (!other) return 1;
    return number < other->number ? -1 : (number > other->number ? 1 : 0);
}

bool TutorialGoToController::ShouldGoToTutorial()
{
    GameManager* gm = GameManager::Instance();
    const LevelData* level = gm ? gm->CurrentLevel() : nullptr;
    if (!level) return false;
    switch (type) {
    // The minimum itself is enough: with minRuns 3, two runs bring the tutorial and three do not.
    case Tutorialtype::Run: return level->RunCount() < minRuns;
    case Tutorialtype::Zoom: return level->ZoomOutCount() < minZooms;
    }
    return false;
}

void TutorialGoToController::AddTutorial()
{
    if (!ShouldGoToTutorial()) return;
    Debug::Log("AddTutorial " + sceneName + " " + std::to_string(number));
    // No null checks are needed here, since ShouldGoToTutorial returns true only with a manager
    // and a current level.
    GameManager* gm = GameManager::Instance();
    LevelData* level = gm->CurrentLevel();
    LevelData::SceneData scene;
    scene.name = sceneName;
    scene.cutscene = true;
    scene.temporary = true;
    // With number 1 and current scene index 4 the tutorial goes in at 1 + 4 + 1 = 6, one scene
    // further than the place right after the current one; number 0 would give that place, 5.
    gm->InsertScene(scene, level->levelNum, number + level->CurrentSceneIndex() + 1);
}
