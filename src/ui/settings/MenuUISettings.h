#pragma once

// The menus' layout presets: the simple menus, the display settings menu, the level select, the
// warning overlay and the row of buttons at the top right of the menus. Each is a DeviceUISettings
// kind chosen per device like every preset; the menu that lays itself out from one implements
// IUISettings of that kind. Presets live with their objects.

#include "platform/base/Handle.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "ui/settings/DeviceUISettings.h"

#include <string>

// The simple menus.
class SettingsDefaultMenu : public DeviceUISettings {
public:
    float marginLeft = 100.0f;
    int marginInsideHightlight = 10;
    float spaceBetweenButtons = 20.0f;
    int fontSize = 30;
    Color highlightColor{1.0f, 0.0f, 0.0f, 1.0f};
    Vector2 highlightSize{100.0f, 400.0f};

    // "SettingsDefaultMenu <settingsName>".
    std::string ToString() const;

    static void Describe(FieldTable<SettingsDefaultMenu>& t);
};

// The display settings menu's list cells and arrows.
class SettingsDisplayMenu : public DeviceUISettings {
public:
    float cellHeight = 50.0f;
    float cellWidth = 250.0f;
    int fontSize = 30;
    float arrowSize = 50.0f;
    Vector2 spacing;

    // "SettingsDisplayMenu <settingsName>".
    std::string ToString() const;

    using DeviceUISettings::Equals;
    // Same cell height and width, font size and arrow size; the base fields and spacing are not
    // compared. Null is different.
    bool Equals(SettingsDisplayMenu* other);

    static void Describe(FieldTable<SettingsDisplayMenu>& t);
};

// The row of buttons at the top right of the menus.
class SettingsTopButtons : public DeviceUISettings {
public:
    Vector2 buttonSize{80.0f, 80.0f};
    float buttonSpacing = 20.0f;
    float buttonMarginTop = 40.0f;
    float buttonMarginRight = 40.0f;

    // "SettingsTopButtons name <settingsName> size (<x>, <y>) buttonMarginTop <t> buttonMarginRight <r>".
    std::string ToString() const;

    static void Describe(FieldTable<SettingsTopButtons>& t);
};

// The level select: its pointer, level buttons, texts and margins, and the top-button preset it
// uses.
class SettingsLevelSelectSpecific : public DeviceUISettings {
public:
    Handle<SettingsTopButtons> menuSettings;
    float pointerSize = 30.0f;
    float pointerToButtonY = 30.0f;
    float buttonSize = 180.0f;
    float buttonToButtonX = 32.0f;
    int fontSizeTop = 0;
    int fontSizeCenter = 0;
    int fontSizeBottom = 0;
    float buttonsToTopText = 0.0f;
    float topTextToCenterText = 0.0f;
    float centerTextToBottomText = 0.0f;
    // Not authored: the default margins (24 each), so a preset never reads as having none.
    Margins margins;

    // "SettingsLevelSelectSpecific <settingsName>".
    std::string ToString() const;

    using DeviceUISettings::Equals;
    // The base comparison, then the sizes, gaps and font sizes and the margins by value;
    // buttonsToTopText and menuSettings are not compared. Null is different.
    bool Equals(SettingsLevelSelectSpecific* other);

    static void Describe(FieldTable<SettingsLevelSelectSpecific>& t);
};

// The warning overlay.
class SettingsMessageOverlay : public DeviceUISettings {
public:
    int textWidth = 40;
    int buttonSize = 60;
    int fontSizeHeadline = 60;
    int fontSizeText = 40;
    float topToHeadlineY = 400.0f;
    float headlineToTextY = 40.0f;
    float textToButtonY = 40.0f;

    // "<settingsName>textWidth <n> buttonSize <n> fontSizeHeadline <n> fontSizeText <n>
    // topToHeadlineY <v> headlineToTextY <v> textToButtonY <v>".
    std::string ToString() const;

    static void Describe(FieldTable<SettingsMessageOverlay>& t);
};
