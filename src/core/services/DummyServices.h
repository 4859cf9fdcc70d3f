#pragma once

// The back end without game services that still lets achievements unlock: the player always
// counts as signed in, an unlock is kept only for this run and announced on the in-game banner
// (when the level interface handed one over), and the achievements page is the warning overlay
// AchievementsNotAvailable. Made when the services set-up asks for the dummy kind.

#include "core/services/PlatformServices.h"

class DummyServices : public PlatformServices {
public:
    DummyServices();

    void Initialize() override;
    void SignIn() override;
    void ShowAchievementsPage() override;
    bool IsSignedIn() override { return true; }
    bool SignInInProgress() override { return signInInProgress; }
    void UnlockAndNotifyAchievement(Achievement& achievement) override;
};
