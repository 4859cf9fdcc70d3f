#pragma once

// The in-level display on which the achievement manager announces unlocks; the level interface
// hands it over at its start. Lives with its level scene.

#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class AchievementToast : public Behaviour {
public:
    static void Describe(FieldTable<AchievementToast>& t);
};
