#include "ui/settings/MenuUISettings.h"

#include "core/game/LogText.h"
#include "platform/content/ComponentRegistry.h"

HUSH_REGISTER_COMPONENT(SettingsDefaultMenu);
HUSH_REGISTER_COMPONENT(SettingsDisplayMenu);
HUSH_REGISTER_COMPONENT(SettingsTopButtons);
HUSH_REGISTER_COMPONENT(SettingsLevelSelectSpecific);
HUSH_REGISTER_COMPONENT(SettingsMessageOverlay);

namespace {

std::string VectorText(Vector2 v) { return "(" + FloatText(v.x) + ", " + FloatText(v.y) + ")"; }

} // namespace

std::string SettingsDefaultMenu::ToString() const { return "SettingsDefaultMenu " + settingsName; }

void SettingsDefaultMenu::Describe(FieldTable<SettingsDefaultMenu>& t)
{
    t.Base<DeviceUISettings>();
    t.Field("marginLeft", &SettingsDefaultMenu::marginLeft);
    t.Field("marginInsideHightlight", &SettingsDefaultMenu::marginInsideHightlight);
    t.Field("spaceBetweenButtons", &SettingsDefaultMenu::spaceBetweenButtons);
    t.Field("fontSize", &SettingsDefaultMenu::fontSize);
    t.Field("highlightColor", &SettingsDefaultMenu::highlightColor);
    t.Field("highlightSize", &SettingsDefaultMenu::highlightSize);
}

std::string SettingsDisplayMenu::ToString() const { return "SettingsDisplayMenu " + settingsName; }

bool SettingsDisplayMenu::Equals(SettingsDisplayMenu* other)
{
    return other && cellHeight == other->cellHeight && cellWidth == other->cellWidth && fontSize == other->fontSize &&
           arrowSize == other->arrowSize;
}

void SettingsDisplayMenu::Describe(FieldTable<SettingsDisplayMenu>& t)
{
    t.Base<DeviceUISettings>();
    t.Field("cellHeight", &SettingsDisplayMenu::cellHeight);
    t.Field("cellWidth", &SettingsDisplayMenu::cellWidth);
    t.Field("fontSize", &SettingsDisplayMenu::fontSize);
    t.Field("arrowSize", &SettingsDisplayMenu::arrowSize);
    t.Field("spacing", &SettingsDisplayMenu::spacing);
}

std::string SettingsTopButtons::ToString() const
{
    return "SettingsTopButtons name " + settingsName + " size " + VectorText(buttonSize) + " buttonMarginTop " +
           FloatText(buttonMarginTop) + " buttonMarginRight " + FloatText(buttonMarginRight);
}

void SettingsTopButtons::Describe(FieldTable<SettingsTopButtons>& t)
{
    t.Base<DeviceUISettings>();
    t.Field("buttonSize", &SettingsTopButtons::buttonSize);
    t.Field("buttonSpacing", &SettingsTopButtons::buttonSpacing);
    t.Field("buttonMarginTop", &SettingsTopButtons::buttonMarginTop);
    t.Field("buttonMarginRight", &SettingsTopButtons::buttonMarginRight);
}

std::string SettingsLevelSelectSpecific::ToString() const { return "SettingsLevelSelectSpecific " + settingsName; }

bool SettingsLevelSelectSpecific::Equals(SettingsLevelSelectSpecific* other)
{
    if (!other || !DeviceUISettings::Equals(other)) return false;
    return pointerSize == other->pointerSize && pointerToButtonY == other->pointerToButtonY &&
           buttonSize == other->buttonSize && buttonToButtonX == other->buttonToButtonX &&
           fontSizeTop == other->fontSizeTop && fontSizeCenter == other->fontSizeCenter &&
           fontSizeBottom == other->fontSizeBottom && topTextToCenterText == other->topTextToCenterText &&
           centerTextToBottomText == other->centerTextToBottomText && margins == other->margins;
}

void SettingsLevelSelectSpecific::Describe(FieldTable<SettingsLevelSelectSpecific>& t)
{
    t.Base<DeviceUISettings>();
    t.Field("menuSettings", &SettingsLevelSelectSpecific::menuSettings);
    t.Field("pointerSize", &SettingsLevelSelectSpecific::pointerSize);
    t.Field("pointerToButtonY", &SettingsLevelSelectSpecific::pointerToButtonY);
    t.Field("buttonSize", &SettingsLevelSelectSpecific::buttonSize);
    t.Field("buttonToButtonX", &SettingsLevelSelectSpecific::buttonToButtonX);
    t.Field("fontSizeTop", &SettingsLevelSelectSpecific::fontSizeTop);
    t.Field("fontSizeCenter", &SettingsLevelSelectSpecific::fontSizeCenter);
    t.Field("fontSizeBottom", &SettingsLevelSelectSpecific::fontSizeBottom);
    t.Field("buttonsToTopText", &SettingsLevelSelectSpecific::buttonsToTopText);
    t.Field("topTextToCenterText", &SettingsLevelSelectSpecific::topTextToCenterText);
    t.Field("centerTextToBottomText", &SettingsLevelSelectSpecific::centerTextToBottomText);
    t.Field("margins", &SettingsLevelSelectSpecific::margins);
}

std::string SettingsMessageOverlay::ToString() const
{
    return settingsName + "textWidth " + std::to_string(textWidth) + " buttonSize " + std::to_string(buttonSize) +
           " fontSizeHeadline " + std::to_string(fontSizeHeadline) + " fontSizeText " + std::to_string(fontSizeText) +
           " topToHeadlineY " + FloatText(topToHeadlineY) + " headlineToTextY " + FloatText(headlineToTextY) +
           " textToButtonY " + FloatText(textToButtonY);
}

void SettingsMessageOverlay::Describe(FieldTable<SettingsMessageOverlay>& t)
{
    t.Base<DeviceUISettings>();
    t.Field("textWidth", &SettingsMessageOverlay::textWidth);
    t.Field("buttonSize", &SettingsMessageOverlay::buttonSize);
    t.Field("fontSizeHeadline", &SettingsMessageOverlay::fontSizeHeadline);
    t.Field("fontSizeText", &SettingsMessageOverlay::fontSizeText);
    t.Field("topToHeadlineY", &SettingsMessageOverlay::topToHeadlineY);
    t.Field("headlineToTextY", &SettingsMessageOverlay::headlineToTextY);
    t.Field("textToButtonY", &SettingsMessageOverlay::textToButtonY);
}
