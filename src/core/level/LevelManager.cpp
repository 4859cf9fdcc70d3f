#include "core/level/LevelManager.h"

#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "core/game/LogText.h"
#include "core/level/LevelSaveHandler.h"
#include "platform/content/EnumTable.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/log/Console.h"
#include "platform/scene/ComponentRegistry.h"

#include <cmath>

HUSH_REGISTER_ENUM(LevelManager::InputState, {{"GameUserInput", LevelManager::InputState::GameUserInput},
                                              {"TimelineInput", LevelManager::InputState::TimelineInput},
                                              {"DialogTimelineInput", LevelManager::InputState::DialogTimelineInput}});
HUSH_REGISTER_COMPONENT(LevelManager);

std::string InputStateName(LevelManager::InputState state) { return EnumToString(state); }

LevelManager::LevelManager() = default;
LevelManager::~LevelManager() = default;

void LevelManager::Describe(FieldTable<LevelManager>& t)
{
    t.Field("useIntroTimeline", &LevelManager::useIntroTimeline);
    t.Field("demoEndScene", &LevelManager::demoEndScene);
    t.Field("goToNextScene", &LevelManager::goToNextScene);
}

::GameManager* LevelManager::GameManager()
{
    if (gameManager) return gameManager.Get();
    if (Engine* engine = Engine::Current()) {
        engine->ForEachObject(false, [&](GameObject& object) {
            if (!gameManager && object.name() == "GameManager" && object.activeInHierarchy())
                gameManager = object.GetComponent<::GameManager>();
        });
    }
    return gameManager.Get();
}

LevelSaveHandler* LevelManager::LevelSave()
{
    if (!_levelSaveManager) _levelSaveManager = std::make_unique<LevelSaveHandler>(this, IsLevelSaveable());
    return _levelSaveManager.get();
}

BuildSettings* LevelManager::Settings()
{
    ::GameManager* gm = GameManager();
    return gm ? gm->ChosenBuildSettings() : nullptr;
}

bool LevelManager::IsLevelSaveable()
{
    ::GameManager* gm = GameManager();
    LevelData* level = gm ? gm->CurrentLevel() : nullptr;
    return level && level->CurrentSceneSaveable();
}

bool LevelManager::IsMenuLoaded()
{
    ::GameManager* gm = GameManager();
    return gm && gm->IsMenuActive();
}

void LevelManager::Start()
{
    LevelSaveHandler* save = LevelSave();
    save->InitilizeSaveData();
    if (BuildSettings* build = Settings(); !save->HasInsertedData() && build && build->alwaysUseIntroTimeline) useIntroTimeline = true;
    GameManager::BetaDebug(std::string("LevelManager Start hasInsertedData ") + BoolText(save->HasInsertedData()) +
                           " useIntroTimeline " + BoolText(useIntroTimeline));
    ::GameManager* gm = GameManager();
    GameManager::BetaDebug(std::string("AudioMuted ") + BoolText(gm && gm->IsAudioMuted()));
    Random::InitState(static_cast<int>(std::trunc(Time::time())));
}

void LevelManager::MenuUnloaded()
{
    // The sound fade-in and the uncovering belong to the level's audio manager and game cover.
    GameManager::BetaDebug("LevelManager MenuUnloaded");
}

void LevelManager::LoadNextScene(bool /*shouldFadeOut*/)
{
    if (::GameManager* gm = GameManager()) gm->SceneCompletedLoadNext();
}

void LevelManager::ChangeGameState(InputState newState)
{
    if (newState == state) return;
    Console::Log("Layer", "GameController ChangeGameState new " + InputStateName(newState) + " old state " + InputStateName(state));
    GameManager::BetaDebug("ChangeGameState new " + InputStateName(newState) + " old state " + InputStateName(state));
    state = newState;
}
