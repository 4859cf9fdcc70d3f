/*
 * Rebuilds the whole level list on each update and writes it to the label on the same object, so a
 * changed play state shows up without any event.
 */
#include "ui/menus/LevelListText.h"

#include "core/game/GameManager.h"
#include "core/game/LevelData.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/graphics/SpriteRenderer.h"

HUSH_REGISTER_COMPONENT(LevelListText);

void LevelListText::Describe(FieldTable<LevelListText>&) {}

std::string LevelListText::ListText()
{
    GameManager* manager = GameManager::Instance();
    if (!manager) return "No levels";
    std::string text;
    for (LevelData* level : manager->Levels()) {
        // The break goes before each line but the first, so the text does not end in a newline.
        if (!text.empty()) text += "\n";
        text += "Level " + std::to_string(level->levelNum) + " " + level->nameForAnalytics + ": " +
                PlayStateName(level->playState);
    }
    return text.empty() ? "No levels" : text;
}

void LevelListText::Update()
{
    if (auto* label = GetComponent<TextLabel>()) label->text = ListText();
}
