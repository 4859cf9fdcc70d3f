#include "save/SaveDataLevelManager.h"

#include "core/level/LevelManager.h"
#include "core/level/LevelSaveHandler.h"
#include "platform/log/Console.h"

SaveDataLevelManager::SaveDataLevelManager(LevelManager& lc) : useIntroTimeline(lc.useIntroTimeline) {}

void SaveDataLevelManager::UpdateData(Object* obj)
{
    if (auto* lc = dynamic_cast<LevelManager*>(obj)) UpdateData(*lc);
    else Console::LogError("Save", "SaveDataLevelManager UpdateData obj is not a LevelManager");
}

void SaveDataLevelManager::InsertData(Object* obj)
{
    if (auto* lc = dynamic_cast<LevelManager*>(obj)) InsertData(*lc);
    else Console::LogError("Save", "SaveDataLevelManager InsertData obj is not a LevelManager");
}

void SaveDataLevelManager::UpdateData(LevelManager& lc)
{
    useIntroTimeline = lc.useIntroTimeline;
    if (LevelSaveHandler* handler = lc.LevelSave()) timeLineToStartAfterSave = handler->TimelineNameToStartAfterSave();
}

void SaveDataLevelManager::InsertData(LevelManager& lc)
{
    lc.useIntroTimeline = useIntroTimeline;
    if (LevelSaveHandler* handler = lc.LevelSave()) handler->SetTimelineNameToStartAfterSave(timeLineToStartAfterSave);
}
