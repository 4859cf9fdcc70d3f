/*
 * Reads the game's state at the moment a feedback report is submitted and appends it as text lines
 * to one section of that report.
 */
#include "flow/cheat/FeedBackInfoCollector.h"

#include "core/game/GameManager.h"
#include "core/game/LevelData.h"
#include "items/inventory/InventoryHandler.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Screen.h"

HUSH_REGISTER_COMPONENT(FeedBackInfoCollector);

void FeedBackInfoCollector::Describe(FieldTable<FeedBackInfoCollector>& t)
{
    t.Field("sectionTitle", &FeedBackInfoCollector::sectionTitle);
    t.Field("sortOrder", &FeedBackInfoCollector::sortOrder);
}

void FeedBackInfoCollector::FormSubmitted(FeedbackReport& report)
{
    // Held by reference, so the lines pushed below land in the report itself.
    FeedbackReport::Section& section = report.SectionFor(sectionTitle, sortOrder);
    GameManager* gm = GameManager::Instance();
    LevelData* level = gm ? gm->CurrentLevel() : nullptr;
    // Without a level, the level and scene lines are still written with nothing after the label,
    // whereas a missing inventory leaves its line out. A section therefore gains three or four
    // lines.
    section.lines.push_back("Level: " + (level ? level->gameObject()->name() : std::string()));
    section.lines.push_back("Scene: " + (level ? level->GetNameForCurrentScene() : std::string()));
    if (InventoryHandler* inventory = gm ? gm->InventoryHandler() : nullptr) section.lines.push_back(inventory->AllObjectsString());
    section.lines.push_back("Device model " + Screen::deviceModel());
}
