#include "core/game/GameSettings.h"

#include "platform/content/ComponentRegistry.h"

HUSH_REGISTER_COMPONENT(GameSettings);

void GameSettings::Describe(FieldTable<GameSettings>& t)
{
    t.Field("levelStartCoverFadeTime", &GameSettings::levelStartCoverFadeTime);
    t.Field("levelStartAudioFadeInTime", &GameSettings::levelStartAudioFadeInTime);
    t.Field("GotoMenuFadeTime", &GameSettings::GotoMenuFadeTime);
    t.Field("roomFadeTime", &GameSettings::roomFadeTime);
    t.Validate([](const GameSettings& s, ContentIssues& issues) {
        if (s.levelStartCoverFadeTime < 0.0f) issues.Error("levelStartCoverFadeTime", "must not be negative");
        if (s.levelStartAudioFadeInTime < 0.0f) issues.Error("levelStartAudioFadeInTime", "must not be negative");
        if (s.GotoMenuFadeTime < 0.0f) issues.Error("GotoMenuFadeTime", "must not be negative");
        if (s.roomFadeTime < 0.0f) issues.Error("roomFadeTime", "must not be negative");
    });
}
