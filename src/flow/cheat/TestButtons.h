#pragma once

// A developer button for test screens: Zoom toggles the level camera between its zoomed-in and
// zoomed-out views, as the Z key does. Lives with its object.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class LevelSelectManager;

class TestButtons : public Behaviour {
public:
    // Zoomed in: the level's camera controller zooms out; otherwise it zooms in. Nothing outside
    // a level or without a controller on the main camera.
    void Zoom();

    static void Describe(FieldTable<TestButtons>& t);

private:
    // The loaded level select, found by type on first use.
    LevelSelectManager* LevelSelectMnager();
    Handle<LevelSelectManager> _levelSelectMnager;
};
