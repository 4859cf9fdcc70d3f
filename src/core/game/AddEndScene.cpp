/*
 * Adds one named cutscene to a level's scene list and takes it out again. Both directions find the
 * level through Manager() and the same list position, so lastSceneInLevel and sceneName must not
 * change between AddScene and RemoveEndScene.
 */
#include "core/game/AddEndScene.h"

#include "core/game/GameManager.h"
#include "core/game/LevelData.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(AddEndScene);

void AddEndScene::Describe(FieldTable<AddEndScene>& t)
{
    t.Field("sceneName", &AddEndScene::sceneName);
    t.Field("lastSceneInLevel", &AddEndScene::lastSceneInLevel);
    t.Field("link", &AddEndScene::link);
}

GameManager* AddEndScene::Manager()
{
    // A manager above this object wins over the engine's registered one; the result is kept in the
    // handle, and null is possible when neither exists.
    if (!gameManager) gameManager = gameObject()->GetComponentInParent<GameManager>(true);
    if (!gameManager) gameManager = GameManager::Instance();
    return gameManager.Get();
}

void AddEndScene::AddScene()
{
    if (sceneName.empty()) return;
    GameManager* gm = Manager();
    // A missing manager and a position without a level both end in null and share the warning
    // below.
    LevelData* level = gm ? gm->GetLevelDataFromIndex(lastSceneInLevel) : nullptr;
    if (!level) {
        Debug::LogWarning(TypeName() + " AddScene no level at position " + std::to_string(lastSceneInLevel) + " for " +
                          sceneName);
        return;
    }
    LevelData::SceneData scene;
    scene.name = sceneName;
    scene.cutscene = true;
    level->AddScene(scene);
    Console::Log("Init", TypeName() + " AddScene " + sceneName);
}

void AddEndScene::RemoveEndScene()
{
    GameManager::BetaDebug(TypeName() + " RemoveEndScene " + sceneName);
    GameManager* gm = Manager();
    // Without a manager or level the removal does nothing and, unlike AddScene, gives no warning.
    if (LevelData* level = gm ? gm->GetLevelDataFromIndex(lastSceneInLevel) : nullptr) level->RemoveScene(sceneName);
}
