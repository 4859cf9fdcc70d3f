#include "ui/level/AchievementToast.h"

#include "core/services/PlatformServices.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

HUSH_REGISTER_COMPONENT(AchievementToast);

void AchievementToast::Describe(FieldTable<AchievementToast>& t)
{
    t.Field("achievementImage", &AchievementToast::achievementImage);
    t.Field("achievementTitle", &AchievementToast::achievementTitle);
    t.Field("achievementDescription", &AchievementToast::achievementDescription);
    t.Field("displayDuration", &AchievementToast::displayDuration, ContentRanges::kSeconds);
}

void AchievementToast::DisplayAchievement(const Achievement& achievement)
{
    gameObject()->SetActive(true);
    // The banner's pictures are not part of the content: the image keeps what it shows.
    Debug::LogWarning("Achievement picture " + achievement.iconName + "_steam not found");
    if (Text* title = achievementTitle.Get()) title->text = achievement.title;
    if (Text* description = achievementDescription.Get()) description->text = achievement.description;
    Debug::Log("DisplayAchievement Achievement Unlocked: " + achievement.title + " - " + achievement.description);
    // A second unlock while one shows keeps the banner up for its own full time.
    StopRoutine(hide_);
    if (gameObject()->activeInHierarchy()) hide_ = StartRoutine(HideAfter(displayDuration));
}

Routine AchievementToast::HideAfter(float seconds)
{
    co_await Wait::Seconds{seconds};
    gameObject()->SetActive(false);
}
