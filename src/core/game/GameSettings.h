#pragma once

// The game-wide fade times, authored on the persistent "GameManager" object and read through
// `GameManager::GameSettings()`. A plain data holder that lives for the whole run.

#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class GameSettings : public Behaviour {
public:
    float levelStartCoverFadeTime = 3.0f;   // uncovering the screen at a plain level start
    float levelStartAudioFadeInTime = 2.0f; // fading the level's sounds in at level start
    float GotoMenuFadeTime = 0.2f;          // covering / uncovering the level around a menu
    float roomFadeTime = 0.5f;              // room and cover fades

    static void Describe(FieldTable<GameSettings>& t);
};
