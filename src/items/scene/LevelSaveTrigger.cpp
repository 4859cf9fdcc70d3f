/*
 * Turns a step on a trigger into a level save, limited by a minimum interval or by removal after
 * one use. Start drops the trigger where the level is not saved and sets its clock back.
 * StartTrigger checks the clock, runs the base trigger and updates its own state before it asks
 * for the save.
 */
#include "items/scene/LevelSaveTrigger.h"

#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "core/game/LevelData.h"
#include "core/level/LevelManager.h"
#include "core/level/LevelSaveHandler.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/engine/Time.h"

HUSH_REGISTER_COMPONENT(LevelSaveTrigger);
HUSH_REGISTER_ENUM(LevelSaveTrigger::RepeatMode, {{"OneTime", LevelSaveTrigger::RepeatMode::OneTime},
                                                  {"EveryTime", LevelSaveTrigger::RepeatMode::EveryTime}});

void LevelSaveTrigger::Describe(FieldTable<LevelSaveTrigger>& t)
{
    t.Base<TriggerScript>();
    t.Field("mode", &LevelSaveTrigger::mode);
    t.Field("minTimeBetweenSavesInSec", &LevelSaveTrigger::minTimeBetweenSavesInSec);
}

void LevelSaveTrigger::Start()
{
    ::GameManager* game = GameManager();
    BuildSettings* build = game ? game->ChosenBuildSettings() : nullptr;
    LevelData* level = game ? game->CurrentLevel() : nullptr;
    if (!build || !build->saveLevelProgress || !level || !level->CurrentSceneSaveable()) RemoveTrigger();
    // Set back by the whole interval: started at 5 s with an interval of 20, time is -15, so an
    // entry at 5.1 s gives 20.1 > 20 and saves.
    time = Time::time() - static_cast<float>(minTimeBetweenSavesInSec);
}

void LevelSaveTrigger::StartTrigger()
{
    const float now = Time::time();
    // The interval must be exceeded: after a save at 100 s with 20, an entry at 120 s is ignored
    // and one at 120.5 s saves. An ignored entry skips the base trigger too and leaves time alone,
    // so it does not lengthen the wait.
    if (mode == RepeatMode::EveryTime && !(now - time > static_cast<float>(minTimeBetweenSavesInSec))) return;
    TriggerScript::StartTrigger();
    if (mode == RepeatMode::EveryTime) time = now;
    else RemoveTrigger();
    ::LevelManager* levelManager = LevelManager();
    if (LevelSaveHandler* save = levelManager ? levelManager->LevelSave() : nullptr) save->UpdateDataAndSaveLevel("");
}
