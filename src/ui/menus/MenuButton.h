#pragma once

// A button of a simple menu scene: at start, the text below it shows the simple text of its tag,
// looked up in the text manager of the menu script above it. Lives with its scene.

#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <string>

class MenuButton : public Behaviour {
public:
    std::string textTag;

    void Start() override;

    static void Describe(FieldTable<MenuButton>& t);
};
