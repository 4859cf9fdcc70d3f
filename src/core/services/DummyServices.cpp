/*
 * Unlocks achievements in memory and announces them on the banner, with no service behind it.
 * Unlock requests arrive through the base class, which looks up the id in the list.
 */
#include "core/services/DummyServices.h"

#include "platform/log/Console.h"

DummyServices::DummyServices() { Debug::Log("Dummy Services constructor. No specific implementation."); }

void DummyServices::Initialize()
{
    Debug::Log("Dummy Services initialized. No specific implementation.");
    // The base call loads the achievement list; without it UnlockAchievement would find no id.
    PlatformServices::Initialize();
}

void DummyServices::SignIn() { Debug::Log("SignIn called on Dummy Services. No specific implementation."); }

void DummyServices::ShowAchievementsPage() { AddWarningOverlay(WarningMessageType::AchievementsNotAvailable); }

void DummyServices::UnlockAndNotifyAchievement(Achievement& achievement)
{
    if (achievement._isUnlocked) {
        Debug::Log("Achievement already unlocked: " + achievement.title);
        return;
    }
    // The unlock counts even when there is no banner to show it.
    achievement.Unlock();
    IAchievementBanner* banner = achievementDummyToast.Get();
    Debug::Log(std::string("DummyServices achievementDummyToast: ") + (banner ? "AchievementToast" : "null"));
    if (banner) banner->DisplayAchievement(achievement);
}
