#pragma once

// The back end of builds without achievements (a demo): signed in from the start, and sign-in,
// unlocks and the achievements page do nothing but say so through the beta log. Made when the
// services set-up asks for no services.

#include "core/services/PlatformServices.h"

class NoServices : public PlatformServices {
public:
    NoServices();

    void Initialize() override;
    void SignIn() override;
    void ShowAchievementsPage() override;
    bool IsSignedIn() override { return true; }
    bool SignInInProgress() override { return signInInProgress; }
    void UnlockAndNotifyAchievement(Achievement&) override {}
};
