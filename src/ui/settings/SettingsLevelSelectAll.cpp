/*
 * Makes the level select's shared constants a content component whose scales, colours and scroll
 * values can be authored. There is no base table to take in, as the class derives straight from
 * Behaviour and has no device-fitting fields.
 */
#include "ui/settings/SettingsLevelSelectAll.h"

#include "platform/content/ComponentRegistry.h"

HUSH_REGISTER_COMPONENT(SettingsLevelSelectAll);

void SettingsLevelSelectAll::Describe(FieldTable<SettingsLevelSelectAll>& t)
{
    // Held to kSecondsOrNone, while snapTime below uses kSeconds; the two durations have different
    // limits, so their ranges are not interchangeable.
    t.Field("layerChangeDuration", &SettingsLevelSelectAll::layerChangeDuration, ContentRanges::kSecondsOrNone);
    t.Field("buttonNormalScale", &SettingsLevelSelectAll::buttonNormalScale, ContentRanges::kScale);
    t.Field("buttonFocusScale", &SettingsLevelSelectAll::buttonFocusScale, ContentRanges::kScale);
    t.Field("buttonFocusMaxScale", &SettingsLevelSelectAll::buttonFocusMaxScale, ContentRanges::kScale);
    t.Field("playButtonOverlayScale", &SettingsLevelSelectAll::playButtonOverlayScale, ContentRanges::kScale);
    t.Field("playButtonOverlayColor", &SettingsLevelSelectAll::playButtonOverlayColor);
    t.Field("fontColor", &SettingsLevelSelectAll::fontColor);
    t.Field("fontTopLockedColor", &SettingsLevelSelectAll::fontTopLockedColor);
    t.Field("fontCenterLockedColor", &SettingsLevelSelectAll::fontCenterLockedColor);
    t.Field("fontBottomLockedColor", &SettingsLevelSelectAll::fontBottomLockedColor);
    t.Field("buttonLockedColor", &SettingsLevelSelectAll::buttonLockedColor);
    t.Field("freeToSnapVelocity", &SettingsLevelSelectAll::freeToSnapVelocity);
    // The key keeps the member's spelling, "Deacceleration", and has to match the authored content
    // letter for letter.
    t.Field("freeScrollDeacceleration", &SettingsLevelSelectAll::freeScrollDeacceleration);
    t.Field("snapTime", &SettingsLevelSelectAll::snapTime, ContentRanges::kSeconds);
    t.Field("snapBackDistance", &SettingsLevelSelectAll::snapBackDistance);
}
