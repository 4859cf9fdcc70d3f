/*
 * Registers the menus' preset kinds, describes their authored fields and writes their log texts.
 * Each Describe takes in the DeviceUISettings fields first, so one authored component carries both
 * the rule for which device it fits and the sizes its menu reads. Two kinds also compare
 * themselves with another preset of their own kind, and they differ in whether the base fields
 * count. The keys are a contract with authored content, while the ToString texts serve the log.
 */
#include "ui/settings/MenuUISettings.h"

#include "core/game/LogText.h"
#include "platform/content/ComponentRegistry.h"

// Registration is per concrete kind, so a new preset class needs its own line here as well as a
// Describe.
HUSH_REGISTER_COMPONENT(SettingsDefaultMenu);
HUSH_REGISTER_COMPONENT(SettingsDisplayMenu);
HUSH_REGISTER_COMPONENT(SettingsTopButtons);
HUSH_REGISTER_COMPONENT(SettingsLevelSelectSpecific);
HUSH_REGISTER_COMPONENT(SettingsMessageOverlay);

namespace {

// Sends both parts through FloatText, so vectors and single floats in one log line share a number
// format.
std::string VectorText(Vector2 v) { return "(" + FloatText(v.x) + ", " + FloatText(v.y) + ")"; }

} // namespace

std::string SettingsDefaultMenu::ToString() const { return "SettingsDefaultMenu " + settingsName; }

void SettingsDefaultMenu::Describe(FieldTable<SettingsDefaultMenu>& t)
{
    t.Base<DeviceUISettings>();
    t.Field("marginLeft", &SettingsDefaultMenu::marginLeft, ContentRanges::kInterfaceSize);
    // The spelling "Hightlight" is the authored key, so content and this string have to change
    // together.
    t.Field("marginInsideHightlight", &SettingsDefaultMenu::marginInsideHightlight, ContentRanges::kInterfaceSize);
    t.Field("spaceBetweenButtons", &SettingsDefaultMenu::spaceBetweenButtons, ContentRanges::kInterfaceSize);
    t.Field("fontSize", &SettingsDefaultMenu::fontSize, ContentRanges::kFontSize);
    t.Field("highlightColor", &SettingsDefaultMenu::highlightColor);
    t.Field("highlightSize", &SettingsDefaultMenu::highlightSize, ContentRanges::kInterfaceSize);
}

std::string SettingsDisplayMenu::ToString() const { return "SettingsDisplayMenu " + settingsName; }

// This is an overload and not an override, because its parameter type differs from the virtual
// one. The argument's static type picks the comparison: a SettingsDisplayMenu pointer comes here,
// while a call made through a DeviceUISettings pointer gets the base comparison of screen sizes
// and aspect classes.
bool SettingsDisplayMenu::Equals(SettingsDisplayMenu* other)
{
    return other && cellHeight == other->cellHeight && cellWidth == other->cellWidth && fontSize == other->fontSize &&
           arrowSize == other->arrowSize;
}

void SettingsDisplayMenu::Describe(FieldTable<SettingsDisplayMenu>& t)
{
    t.Base<DeviceUISettings>();
    t.Field("cellHeight", &SettingsDisplayMenu::cellHeight, ContentRanges::kInterfaceSize);
    t.Field("cellWidth", &SettingsDisplayMenu::cellWidth, ContentRanges::kInterfaceSize);
    t.Field("fontSize", &SettingsDisplayMenu::fontSize, ContentRanges::kFontSize);
    t.Field("arrowSize", &SettingsDisplayMenu::arrowSize, ContentRanges::kInterfaceSize);
    t.Field("spacing", &SettingsDisplayMenu::spacing, ContentRanges::kInterfaceSize);
}

// buttonSpacing is authored but not part of this text, so two presets that differ only there log
// alike apart from their names.
std::string SettingsTopButtons::ToString() const
{
    return "SettingsTopButtons name " + settingsName + " size " + VectorText(buttonSize) + " buttonMarginTop " +
           FloatText(buttonMarginTop) + " buttonMarginRight " + FloatText(buttonMarginRight);
}

void SettingsTopButtons::Describe(FieldTable<SettingsTopButtons>& t)
{
    t.Base<DeviceUISettings>();
    t.Field("buttonSize", &SettingsTopButtons::buttonSize, ContentRanges::kInterfaceSize);
    t.Field("buttonSpacing", &SettingsTopButtons::buttonSpacing, ContentRanges::kInterfaceSize);
    t.Field("buttonMarginTop", &SettingsTopButtons::buttonMarginTop, ContentRanges::kInterfaceSize);
    t.Field("buttonMarginRight", &SettingsTopButtons::buttonMarginRight, ContentRanges::kInterfaceSize);
}

std::string SettingsLevelSelectSpecific::ToString() const { return "SettingsLevelSelectSpecific " + settingsName; }

bool SettingsLevelSelectSpecific::Equals(SettingsLevelSelectSpecific* other)
{
    // The null test comes first because later lines read through other. The qualified name is
    // needed: a plain Equals(other) would choose this same overload again and never end. The base
    // call also sorts the aspect ratio lists in place, which is why this method cannot be const.
    if (!other || !DeviceUISettings::Equals(other)) return false;
    // Sizes are compared exactly, with no tolerance: a pointerSize of 30 against 30.5 makes the
    // presets different. A field added to the class does not count until it is added here.
    return pointerSize == other->pointerSize && pointerToButtonY == other->pointerToButtonY &&
           buttonSize == other->buttonSize && buttonToButtonX == other->buttonToButtonX &&
           fontSizeTop == other->fontSizeTop && fontSizeCenter == other->fontSizeCenter &&
           fontSizeBottom == other->fontSizeBottom && topTextToCenterText == other->topTextToCenterText &&
           centerTextToBottomText == other->centerTextToBottomText && margins == other->margins;
}

void SettingsLevelSelectSpecific::Describe(FieldTable<SettingsLevelSelectSpecific>& t)
{
    t.Base<DeviceUISettings>();
    // A reference to another preset component, not a size of its own, so it has no range.
    t.Field("menuSettings", &SettingsLevelSelectSpecific::menuSettings);
    t.Field("pointerSize", &SettingsLevelSelectSpecific::pointerSize, ContentRanges::kInterfaceSize);
    t.Field("pointerToButtonY", &SettingsLevelSelectSpecific::pointerToButtonY, ContentRanges::kInterfaceSize);
    t.Field("buttonSize", &SettingsLevelSelectSpecific::buttonSize, ContentRanges::kInterfaceSize);
    t.Field("buttonToButtonX", &SettingsLevelSelectSpecific::buttonToButtonX, ContentRanges::kInterfaceSize);
    t.Field("fontSizeTop", &SettingsLevelSelectSpecific::fontSizeTop, ContentRanges::kFontSize);
    t.Field("fontSizeCenter", &SettingsLevelSelectSpecific::fontSizeCenter, ContentRanges::kFontSize);
    t.Field("fontSizeBottom", &SettingsLevelSelectSpecific::fontSizeBottom, ContentRanges::kFontSize);
    t.Field("buttonsToTopText", &SettingsLevelSelectSpecific::buttonsToTopText, ContentRanges::kInterfaceSize);
    t.Field("topTextToCenterText", &SettingsLevelSelectSpecific::topTextToCenterText, ContentRanges::kInterfaceSize);
    t.Field("centerTextToBottomText", &SettingsLevelSelectSpecific::centerTextToBottomText,
            ContentRanges::kInterfaceSize);
    // Content can set these too. Without the key all four edges keep 24, and a partial record such
    // as one with only top set to 10 keeps 24 on the other three.
    t.Field("margins", &SettingsLevelSelectSpecific::margins);
}

// Unlike the other kinds, the text opens with the preset's name and no class name, and the name
// runs straight into the first label. With the initial sizes, a preset named Phone starts
// "PhonetextWidth 40 buttonSize 60".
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
    t.Field("textWidth", &SettingsMessageOverlay::textWidth, ContentRanges::kInterfaceSize);
    t.Field("buttonSize", &SettingsMessageOverlay::buttonSize, ContentRanges::kInterfaceSize);
    t.Field("fontSizeHeadline", &SettingsMessageOverlay::fontSizeHeadline, ContentRanges::kFontSize);
    t.Field("fontSizeText", &SettingsMessageOverlay::fontSizeText, ContentRanges::kFontSize);
    t.Field("topToHeadlineY", &SettingsMessageOverlay::topToHeadlineY, ContentRanges::kInterfaceSize);
    t.Field("headlineToTextY", &SettingsMessageOverlay::headlineToTextY, ContentRanges::kInterfaceSize);
    t.Field("textToButtonY", &SettingsMessageOverlay::textToButtonY, ContentRanges::kInterfaceSize);
}
