/*
 * Passes the game's achievement requests on to one platform back end, which it creates on first
 * need, updates each frame and destroys with the component. Nearly every call goes through
 * Services(), so a caller such as the banner may arrive before Start. The run's set-up has to be
 * handed in before that first call, because it decides which back end is made.
 */
#include "core/services/AchievementManager.h"

#include "core/game/GameManager.h"
#include "core/game/IGameMenus.h"
#include "core/services/ServicesCore.h"
#include "platform/content/ComponentRegistry.h"

HUSH_REGISTER_COMPONENT(AchievementManager);

AchievementManager::AchievementManager() = default;
AchievementManager::~AchievementManager() = default;

void AchievementManager::SetServicesSetup(const ServicesSetup& setup) { ServicesCore::SetSetup(setup); }

void AchievementManager::Describe(FieldTable<AchievementManager>& t) { t.Field("unlockedSound", &AchievementManager::unlockedSound); }

PlatformServices& AchievementManager::Services()
{
    if (!platformServices) platformServices = PlatformServices::GetPlatformServices();
    return *platformServices;
}

void AchievementManager::Start()
{
    // The order matters: Initialize loads the achievement list, and the sign-in that follows may
    // lead to unlock states being written into that list.
    PlatformServices& services = Services();
    services.InjectAchievementSound(unlockedSound.Get());
    services.Initialize();
    services.SignIn();
}

void AchievementManager::Update()
{
    // Uses the pointer directly, so a frame update does not create a back end. The mobile back end
    // needs this call to receive its sign-in answer.
    if (platformServices) platformServices->Update();
}

void AchievementManager::OnDestroy()
{
    if (platformServices) platformServices->Destroy();
    platformServices.reset();
}

void AchievementManager::SetAchievementToast(IAchievementBanner* toast) { Services().InjectAchievementToast(toast); }

void AchievementManager::SignIn() { Services().SignIn(); }

bool AchievementManager::IsSignedIn() { return Services().IsSignedIn(); }

bool AchievementManager::SignInInProgress() { return Services().SignInInProgress(); }

void AchievementManager::UnlockAchievement(const std::string& achievementID) { Services().UnlockAchievement(achievementID); }

std::vector<std::string> AchievementManager::UnlockedAchievements() const
{
    std::vector<std::string> out;
    // Reading the unlocked ids creates nothing either: without a back end or a loaded list the
    // result is empty.
    if (platformServices && platformServices->achievementList)
        for (const Achievement& a : platformServices->achievementList->achievements)
            if (a._isUnlocked) out.push_back(a.achievementID);
    return out;
}

void AchievementManager::ResetAchievements() { Services().ResetAllAchievements(); }

void AchievementManager::ShowAchievementsPage()
{
    if (Services().IsSignedIn()) {
        Services().ShowAchievementsPage();
        return;
    }
    GameManager* gm = GameManager::Instance();
    if (IGameMenus* menus = gm ? gm->MenuManager() : nullptr)
        menus->AddWarningOverlay(WarningMessageType::AchievementsNotSignedIn);
}

std::string AchievementManager::Escape(const std::string& text)
{
    // For example, a,b becomes "a,b" and say "hi" becomes "say ""hi""", while plain text comes
    // back as it is.
    if (text.find(',') == std::string::npos && text.find('"') == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}
