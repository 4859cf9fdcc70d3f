/*
 * Registers the component and ties its fade times to their content field names, each with the
 * shared seconds range, so that authored content can replace the defaults.
 */
#include "core/game/GameSettings.h"

#include "platform/content/ComponentRegistry.h"

HUSH_REGISTER_COMPONENT(GameSettings);

void GameSettings::Describe(FieldTable<GameSettings>& t)
{
    t.Field("levelStartCoverFadeTime", &GameSettings::levelStartCoverFadeTime, ContentRanges::kSeconds);
    t.Field("levelStartAudioFadeInTime", &GameSettings::levelStartAudioFadeInTime, ContentRanges::kSeconds);
    t.Field("GotoMenuFadeTime", &GameSettings::GotoMenuFadeTime, ContentRanges::kSeconds);
    t.Field("roomFadeTime", &GameSettings::roomFadeTime, ContentRanges::kSeconds);
}
