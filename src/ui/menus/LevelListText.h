#pragma once

// The placeholder main menu's level list: writes every level of the game manager with its play
// state into the text label on the same object, one line per level. Lives in the menu scene.

#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class LevelListText : public Behaviour {
public:
    void Update() override;
    // "Level 0 Prologue: InProgress" lines; "No levels" without a game manager.
    static std::string ListText();

    static void Describe(FieldTable<LevelListText>& t);
};
