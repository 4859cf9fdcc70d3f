/*
 * Ties the level screen's preset to content loading and gives its intro texts a log line.
 * Registration makes the component type known to the content side, and Describe then pairs
 * authored keys with members, most of them with a range from ContentRanges. A key left out should
 * leave the member's initial value from the header standing, so those initialisers act as the
 * authored defaults. A new member needs an entry in Describe before content can set it.
 */
#include "ui/settings/IngameUISettings.h"

#include "core/game/LogText.h"
#include "platform/content/ComponentRegistry.h"

HUSH_REGISTER_COMPONENT(IngameUISettings);

// Whole-number font sizes go through std::to_string and the float gaps through FloatText, since
// std::to_string would write a float with six decimals. A fresh preset starts
// "IngameUISettingsFontSize Chapter 12 FontSize Headline 64 FontSize Description 12".
std::string IngameUISettings::ToString() const
{
    return "IngameUISettingsFontSize Chapter " + std::to_string(introChapterFontSize) + " FontSize Headline " +
           std::to_string(introHeadlineFontSize) + " FontSize Description " + std::to_string(introDescriptionFontSize) +
           " introTopEdgeToChapter " + FloatText(introTopEdgeToChapter) + " introChapterToHeadline " +
           FloatText(introChapterToHeadline) + " introHeadlineToDescription " + FloatText(introHeadlineToDescription);
}

void IngameUISettings::Describe(FieldTable<IngameUISettings>& t)
{
    // Brings in the device-fitting fields as well; without them a preset could not be authored for
    // a device type, screen height or aspect ratio.
    t.Base<DeviceUISettings>();
    t.Field("cameraLiftY", &IngameUISettings::cameraLiftY);
    t.Field("buttonSize", &IngameUISettings::buttonSize, ContentRanges::kInterfaceSize);
    t.Field("introChapterFontSize", &IngameUISettings::introChapterFontSize, ContentRanges::kFontSize);
    t.Field("introHeadlineFontSize", &IngameUISettings::introHeadlineFontSize, ContentRanges::kFontSize);
    t.Field("introDescriptionFontSize", &IngameUISettings::introDescriptionFontSize, ContentRanges::kFontSize);
    t.Field("introTopEdgeToChapter", &IngameUISettings::introTopEdgeToChapter, ContentRanges::kInterfaceSize);
    t.Field("introChapterToHeadline", &IngameUISettings::introChapterToHeadline, ContentRanges::kInterfaceSize);
    t.Field("introHeadlineToDescription", &IngameUISettings::introHeadlineToDescription, ContentRanges::kInterfaceSize);
    t.Field("dialogHeadSize", &IngameUISettings::dialogHeadSize, ContentRanges::kInterfaceSize);
    t.Field("dialogFontSize", &IngameUISettings::dialogFontSize, ContentRanges::kFontSize);
    t.Field("dialogHeadToTextSpace", &IngameUISettings::dialogHeadToTextSpace, ContentRanges::kInterfaceSize);
    t.Field("dialogTextToButtonSpace", &IngameUISettings::dialogTextToButtonSpace, ContentRanges::kInterfaceSize);
    // Margins describes itself as a record, so no range is given here. The key is spelt
    // "dialogue", unlike the "dialog" keys above it.
    t.Field("dialogueMargins", &IngameUISettings::dialogueMargins);
    t.Field("inventoryButtonSize", &IngameUISettings::inventoryButtonSize, ContentRanges::kInterfaceSize);
    t.Field("inventoryMargins", &IngameUISettings::inventoryMargins);
    t.Field("itemImageSize", &IngameUISettings::itemImageSize, ContentRanges::kInterfaceSize);
    t.Field("itemHeadlineFontSize", &IngameUISettings::itemHeadlineFontSize, ContentRanges::kFontSize);
    t.Field("itemDescriptionFontSize", &IngameUISettings::itemDescriptionFontSize, ContentRanges::kFontSize);
    t.Field("itemTopToImage", &IngameUISettings::itemTopToImage, ContentRanges::kInterfaceSize);
    // The lower-case h is part of the authored key; changing it here alone would cut existing
    // content off from this member.
    t.Field("itemImageToheadline", &IngameUISettings::itemImageToheadline, ContentRanges::kInterfaceSize);
    t.Field("itemHeadlineToDescription", &IngameUISettings::itemHeadlineToDescription, ContentRanges::kInterfaceSize);
    t.Field("descriptionWidth", &IngameUISettings::descriptionWidth, ContentRanges::kInterfaceSize);
    t.Field("tutorialContentCenterOffsetY", &IngameUISettings::tutorialContentCenterOffsetY);
    t.Field("tutorialContentScale", &IngameUISettings::tutorialContentScale, ContentRanges::kScale);
    t.Field("tutorialSpaceContentToText", &IngameUISettings::tutorialSpaceContentToText, ContentRanges::kInterfaceSize);
    t.Field("tutorialFontSize", &IngameUISettings::tutorialFontSize, ContentRanges::kFontSize);
    t.Field("cheatMenuScale", &IngameUISettings::cheatMenuScale, ContentRanges::kScale);
}
