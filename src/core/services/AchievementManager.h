#pragma once

// The game's facade to the platform's game services: signs the player in at start, unlocks
// achievements by id and shows the achievements page (or the warning overlay when not signed in).
// A component on the persistent "GameManager" object; it owns its back end (created on first use)
// for the whole run. The services set-up of the run (`--services`) is handed in with SetServicesSetup.

#include "core/services/PlatformServices.h"
#include "core/services/ServicesSetup.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

class AchievementManager : public Behaviour {
public:
    AchievementManager();
    ~AchievementManager() override;

    Handle<AudioSource> unlockedSound; // the unlock sound, authored

    // How the services behave in this run: sign-in succeeds, fails, hangs or is delayed, and
    // whether the services' initialisation fails. Applies to services started afterwards in the
    // current engine.
    static void SetServicesSetup(const ServicesSetup& setup);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetAchievementToast(IAchievementBanner* toast);
    void SignIn();
    bool IsSignedIn();
    // True only while a sign-in started for the achievements page runs; the start-up sign-in never
    // reports itself in progress.
    bool SignInInProgress();
    void UnlockAchievement(const std::string& achievementID);
    void ResetAchievements();
    // The ids of the achievements the back end counts as unlocked, in list order.
    std::vector<std::string> UnlockedAchievements() const;
    // The page when signed in; otherwise the warning overlay AchievementsNotSignedIn.
    void ShowAchievementsPage();
    // For comma-separated values: wrapped in double quotes (inner quotes doubled) when the text
    // holds a comma or a double quote; unchanged otherwise.
    static std::string Escape(const std::string& text);

    static void Describe(FieldTable<AchievementManager>& t);

private:
    PlatformServices& Services();

    std::unique_ptr<PlatformServices> platformServices;
};
