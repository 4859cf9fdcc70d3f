#include "ui/settings/IngameUISettings.h"

#include "core/game/LogText.h"
#include "platform/content/ComponentRegistry.h"

HUSH_REGISTER_COMPONENT(IngameUISettings);

std::string IngameUISettings::ToString() const
{
    return "IngameUISettingsFontSize Chapter " + std::to_string(introChapterFontSize) + " FontSize Headline " +
           std::to_string(introHeadlineFontSize) + " FontSize Description " + std::to_string(introDescriptionFontSize) +
           " introTopEdgeToChapter " + FloatText(introTopEdgeToChapter) + " introChapterToHeadline " +
           FloatText(introChapterToHeadline) + " introHeadlineToDescription " + FloatText(introHeadlineToDescription);
}

void IngameUISettings::Describe(FieldTable<IngameUISettings>& t)
{
    t.Base<DeviceUISettings>();
    t.Field("cameraLiftY", &IngameUISettings::cameraLiftY);
    t.Field("buttonSize", &IngameUISettings::buttonSize);
    t.Field("introChapterFontSize", &IngameUISettings::introChapterFontSize);
    t.Field("introHeadlineFontSize", &IngameUISettings::introHeadlineFontSize);
    t.Field("introDescriptionFontSize", &IngameUISettings::introDescriptionFontSize);
    t.Field("introTopEdgeToChapter", &IngameUISettings::introTopEdgeToChapter);
    t.Field("introChapterToHeadline", &IngameUISettings::introChapterToHeadline);
    t.Field("introHeadlineToDescription", &IngameUISettings::introHeadlineToDescription);
    t.Field("dialogHeadSize", &IngameUISettings::dialogHeadSize);
    t.Field("dialogFontSize", &IngameUISettings::dialogFontSize);
    t.Field("dialogHeadToTextSpace", &IngameUISettings::dialogHeadToTextSpace);
    t.Field("dialogTextToButtonSpace", &IngameUISettings::dialogTextToButtonSpace);
    t.Field("dialogueMargins", &IngameUISettings::dialogueMargins);
    t.Field("inventoryButtonSize", &IngameUISettings::inventoryButtonSize);
    t.Field("inventoryMargins", &IngameUISettings::inventoryMargins);
    t.Field("itemImageSize", &IngameUISettings::itemImageSize);
    t.Field("itemHeadlineFontSize", &IngameUISettings::itemHeadlineFontSize);
    t.Field("itemDescriptionFontSize", &IngameUISettings::itemDescriptionFontSize);
    t.Field("itemTopToImage", &IngameUISettings::itemTopToImage);
    t.Field("itemImageToheadline", &IngameUISettings::itemImageToheadline);
    t.Field("itemHeadlineToDescription", &IngameUISettings::itemHeadlineToDescription);
    t.Field("descriptionWidth", &IngameUISettings::descriptionWidth);
    t.Field("tutorialContentCenterOffsetY", &IngameUISettings::tutorialContentCenterOffsetY);
    t.Field("tutorialContentScale", &IngameUISettings::tutorialContentScale);
    t.Field("tutorialSpaceContentToText", &IngameUISettings::tutorialSpaceContentToText);
    t.Field("tutorialFontSize", &IngameUISettings::tutorialFontSize);
    t.Field("cheatMenuScale", &IngameUISettings::cheatMenuScale);
}
