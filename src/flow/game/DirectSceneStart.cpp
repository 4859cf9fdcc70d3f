/*
 * Lets the game begin in a named scene instead of the start scene. PrecheckDirectSceneStart builds
 * the game manager prefab on trial and reports content errors; PrepareDirectSceneStart creates it
 * for real and then, through StandLevelAtScene, makes the level owning the scene current. Both do
 * nothing for an empty name or the start scene.
 */
#include "flow/game/DirectSceneStart.h"

#include "core/game/GameManager.h"
#include "core/game/LevelData.h"
#include "platform/content/ContentRoot.h"
#include "platform/content/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <filesystem>

namespace {

bool ContentHasGameManagerPrefab()
{
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(ContentRoot::Get()) / kGameManagerPrefab, ec);
}

} // namespace

bool IsDirectSceneStart(const std::string& sceneName) { return !sceneName.empty() && sceneName != kStartSceneName; }

GameError PrecheckDirectSceneStart(const std::string& sceneName)
{
    if (!IsDirectSceneStart(sceneName) || !ContentHasGameManagerPrefab()) return {};
    ContentReport report;
    {
        // The trial build lives in its own engine; root is declared after it and so is destroyed
        // first, and only the report outlives the block.
        Engine scratch;
        const std::unique_ptr<GameObject> root = SceneLoader::BuildPrefab(ContentRoot::Get(), kGameManagerPrefab, report);
        // A null root with an empty report would otherwise pass as success below.
        if (!root && report.empty()) return GameError(std::string("Prefab '") + kGameManagerPrefab + "' could not be read");
    }
    if (report.empty()) return {};
    return GameError(std::string("Prefab '") + kGameManagerPrefab + "' was refused: " + std::to_string(report.count()) +
                         (report.count() == 1 ? " content error" : " content errors"),
                     GameError(report.Summary(), ErrorCode::Malformed));
}

GameError PrepareDirectSceneStart(const std::string& sceneName)
{
    if (!IsDirectSceneStart(sceneName)) return {};
    if (!ContentHasGameManagerPrefab()) {
        Debug::LogWarning(std::string("No ") + kGameManagerPrefab + " in " + ContentRoot::Get() + ": " + sceneName +
                          " starts without the game manager");
        return {};
    }
    GameError error;
    InstantiatePrefab(kGameManagerPrefab, nullptr, error);
    // StandLevelAtScene needs the GameManager instance, so it follows the instantiation and is
    // skipped if that failed.
    if (!error) StandLevelAtScene(sceneName);
    return error;
}

void StandLevelAtScene(const std::string& sceneName)
{
    GameManager* gm = GameManager::Instance();
    LevelData* level = gm ? gm->GetLevelDataFromSceneName(sceneName) : nullptr;
    // No manager, or a scene that no level claims, leaves everything as it was.
    if (!level) return;
    level->ChangeCurrentScene(sceneName);
    gm->SetCurrentLevel(level);
}
