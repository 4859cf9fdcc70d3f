#pragma once

// The level screen's preset: sizes and gaps of the dialogue box, the item screen, the cover's
// intro texts, the menu and skip buttons, the inventory bar, the item icons, the tutorial screen
// and the cheat menu. The level interface tells these presets apart by settingsName.

#include "platform/math/Vector.h"
#include "ui/settings/DeviceUISettings.h"

#include <string>

class IngameUISettings : public DeviceUISettings {
public:
    float cameraLiftY = 0.0f;             // canvas units
    float buttonSize = 100.0f;            // menu, skip, cancel and continue buttons; icon size
    int introChapterFontSize = 12;
    int introHeadlineFontSize = 64;
    int introDescriptionFontSize = 12;
    float introTopEdgeToChapter = 300.0f;
    float introChapterToHeadline = 100.0f;
    float introHeadlineToDescription = 200.0f;
    Vector2 dialogHeadSize;
    int dialogFontSize = 14;
    int dialogHeadToTextSpace = 20;
    int dialogTextToButtonSpace = 20;
    Margins dialogueMargins;
    float inventoryButtonSize = 110.0f;
    Margins inventoryMargins;
    Vector2 itemImageSize{278.0f, 278.0f};
    int itemHeadlineFontSize = 58;
    int itemDescriptionFontSize = 28;
    float itemTopToImage = 0.0f;
    float itemImageToheadline = 0.0f;
    float itemHeadlineToDescription = 0.0f;
    float descriptionWidth = 400.0f;
    int tutorialContentCenterOffsetY = 0;
    float tutorialContentScale = 0.0f;
    int tutorialSpaceContentToText = 20;
    int tutorialFontSize = 88;
    float cheatMenuScale = 1.0f;

    // "IngameUISettingsFontSize Chapter <n> FontSize Headline <n> FontSize Description <n>
    // introTopEdgeToChapter <v> introChapterToHeadline <v> introHeadlineToDescription <v>" (the
    // class name runs straight into the first label, as the log readers expect).
    std::string ToString() const;

    static void Describe(FieldTable<IngameUISettings>& t);
};
