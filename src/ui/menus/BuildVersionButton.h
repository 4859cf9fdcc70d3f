#pragma once

// The small build version text in the level select's bottom-left corner; every third click on it
// hides or shows the text. Lives with its scene object.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"
#include "ui/menus/LevelSelectTopButtons.h"

class Text;

class BuildVersionButton : public Behaviour, public ILevelSelectBuildVersion {
public:
    int fontSize = 28;
    float marginX = 40.0f;
    float marginBottom = 40.0f;
    int showHideOnClick = 3;
    int clickCounter = 0;
    Handle<Text> versionText;

    // Shows the game's version.
    void Start() override;
    // Bound to the control: every showHideOnClick-th click toggles the text's alpha.
    void ButtonClicked();
    // Font size, and the bottom-left place clear of the safe area's left edge.
    void UpdateDeviceUISettings() override;

    static void Describe(FieldTable<BuildVersionButton>& t);
};
