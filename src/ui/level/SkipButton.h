#pragma once

// The button that skips a cutscene; the level interface places it next to the menu button. Its
// toggling comes with the cutscene controls. Lives with its level scene.

#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class SkipButton : public Behaviour {
public:
    static void Describe(FieldTable<SkipButton>& t);
};
