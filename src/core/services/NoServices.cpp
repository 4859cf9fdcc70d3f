#include "core/services/NoServices.h"

#include "core/game/GameManager.h"

NoServices::NoServices() { GameManager::BetaDebug("NoServices created (Demo build without achievements)"); }

void NoServices::Initialize()
{
    PlatformServices::Initialize();
    // The window already presents in step with the display and never runs faster than it, which
    // is what the vertical sync and frame rate settings of other platforms ask for.
    GameManager::BetaDebug("NoServices initialized - VSync and frame rate set");
}

void NoServices::SignIn()
{
    GameManager::BetaDebug("NoServices: SignIn called (no-op for demo)");
    signInInProgress = false;
}

void NoServices::ShowAchievementsPage() { GameManager::BetaDebug("NoServices: Achievements disabled in demo build"); }
