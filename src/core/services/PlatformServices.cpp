#include "core/services/PlatformServices.h"

#include "core/game/GameManager.h"
#include "core/services/ServicesCore.h"
#include "platform/content/ContentRoot.h"
#include "platform/engine/Time.h"
#include "platform/json/JsonRecord.h"
#include "platform/log/Console.h"
#include "ui/menus/MenuManager.h"

namespace {

// The resource "AchievementList", as a JSON file of the content root.
const char* const kAchievementListPath = "resources/AchievementList.json";

struct AchievementRecord {
    std::string achievementID, title, description, iconName, googlePlayID;
    int points = 0;
    template <class V>
    void Visit(V& v)
    {
        v("achievementID", achievementID);
        v("title", title);
        v("description", description);
        v("iconName", iconName);
        v("points", points);
        v("googlePlayID", googlePlayID);
    }
};

struct AchievementListRecord {
    std::vector<AchievementRecord> achievements;
    template <class V>
    void Visit(V& v)
    {
        v("achievements", achievements);
    }
};

std::shared_ptr<AchievementList> LoadAchievementList()
{
    auto list = std::make_shared<AchievementList>();
    std::string full;
    if (GameError e = ResolveContentFile(ContentRoot::Get(), kAchievementListPath, full)) {
        Debug::LogWarning("AchievementList could not be loaded: " + e.FullText());
        return list;
    }
    std::string text;
    if (GameError e = ReadContentFile(full, 1024 * 1024, text)) {
        Debug::LogWarning("AchievementList could not be loaded: " + e.FullText());
        return list;
    }
    AchievementListRecord record;
    if (GameError e = FromJson(text, record)) {
        Debug::LogWarning("AchievementList could not be loaded: " + e.FullText());
        return list;
    }
    for (const auto& r : record.achievements)
        list->achievements.push_back({r.achievementID, r.title, r.description, r.iconName, r.points, r.googlePlayID, false});
    return list;
}

void AddOverlay(MessageOverlay::MessageType type)
{
    GameManager* gm = GameManager::instance.Get();
    if (MenuManager* menus = gm ? gm->MenuManager() : nullptr) menus->AddWarningOverlay(type);
}

void PlatformLog(const std::string& text)
{
    Console::Log("Platform", text);
    GameManager::BetaDebug(text);
}

struct KitState {
    bool authenticated = false;
    bool pending = false;
    bool willSucceed = true;
    double dueTime = 0.0;
    long long startFrame = 0;
};

KitState& Kit()
{
    static KitState state;
    return state;
}

} // namespace

void Achievement::Unlock()
{
    const std::string line = "Unlocking achievement: " + achievementID + " with title: " + title + " ";
    Debug::Log(line);
    Console::Log("Platform", line);
    GameManager::BetaDebug(line);
    _isUnlocked = true;
}

std::unique_ptr<PlatformServices> PlatformServices::GetPlatformServices() { return std::make_unique<MobileServices>(); }

void PlatformServices::Initialize()
{
    Console::Log("init", "PlatformServices initialized.");
    achievementList = LoadAchievementList();
    ResetLocalAchievementsList();
}

void PlatformServices::ResetAllAchievements() { Debug::Log("Is not implemented for this platform."); }

void PlatformServices::ResetLocalAchievementsList()
{
    if (!achievementList) return;
    for (auto& achievement : achievementList->achievements) achievement._isUnlocked = false;
}

void PlatformServices::UnlockAchievement(const std::string& achievementID)
{
    if (!IsSignedIn()) return;
    if (achievementList) {
        for (auto& achievement : achievementList->achievements) {
            if (achievement.achievementID != achievementID) continue;
            if (!achievement._isUnlocked) UnlockAndNotifyAchievement(achievement);
            return;
        }
    }
    Debug::LogWarning("Achievement with local ID " + achievementID + " not found.");
}

void PlatformServices::PlayAchievementSound()
{
    if (!unlockSuccessSound)
        Debug::LogWarning("Unlock sound not set. Please inject the sound using InjectAchievementSound method.");
}

Event<bool, std::string>& GameServicesKit::AuthStatusChanged()
{
    static Event<bool, std::string> event;
    return event;
}

bool GameServicesKit::IsAvailable() { return true; }

bool GameServicesKit::IsAuthenticated() { return Kit().authenticated; }

void GameServicesKit::Authenticate()
{
    KitState& kit = Kit();
    if (kit.authenticated || kit.pending) return;
    const ServicesSetup& setup = ServicesCore::Setup();
    if (setup.signIn == ServicesSetup::SignIn::Hang) {
        // Never answers; the pending flag keeps later requests from starting another one.
        kit.pending = true;
        kit.dueTime = -1.0;
        return;
    }
    kit.pending = true;
    kit.willSucceed = setup.signIn != ServicesSetup::SignIn::Fail;
    kit.startFrame = Time::frameCount();
    kit.dueTime = Time::realtimeSinceStartup() + (setup.signIn == ServicesSetup::SignIn::Delay ? setup.signInDelay : 0.0f);
}

void GameServicesKit::Pump()
{
    KitState& kit = Kit();
    if (!kit.pending || kit.dueTime < 0.0) return;
    if (Time::frameCount() <= kit.startFrame || Time::realtimeSinceStartup() < kit.dueTime) return;
    kit.pending = false;
    kit.authenticated = kit.willSucceed;
    AuthStatusChanged().Raise(kit.willSucceed, kit.willSucceed ? std::string() : std::string("the player could not be signed in"));
}

void GameServicesKit::ResetForTests()
{
    Kit() = KitState{};
    AuthStatusChanged().Clear();
}

void MobileServices::SignIn()
{
    Console::Log("Init", "Game Center: Starting sign in");
    GameManager::BetaDebug("Game Center: Starting sign in");
    if (!authSubscription_.active())
        authSubscription_ = GameServicesKit::AuthStatusChanged().Subscribe(
            [this](bool success, std::string error) { OnAuthStatusChange(success, error); });
    if (GameServicesKit::IsAvailable())
        GameServicesKit::Authenticate();
    else
        Debug::LogError("Game Center is not available on this device. You should not call Authenticate()");
}

bool MobileServices::IsSignedIn() { return GameServicesKit::IsAuthenticated(); }

void MobileServices::OnAuthStatusChange(bool success, const std::string& error)
{
    if (!success) {
        Debug::LogError("Failed login with error : " + error);
    } else {
        PlatformLog("Game Center: Auth status change event status Authenticated local player Player");
        LoadAchievements();
    }
    signInInProgress = false;
    if (signInCallback) {
        auto callback = std::move(signInCallback);
        signInCallback = nullptr;
        callback(success);
    }
}

void MobileServices::SignInWithCallback(std::function<void(bool)> callback)
{
    if (IsSignedIn() || signInInProgress) return;
    signInInProgress = true;
    signInCallback = std::move(callback);
    if (!authSubscription_.active())
        authSubscription_ = GameServicesKit::AuthStatusChanged().Subscribe(
            [this](bool success, std::string error) { OnAuthStatusChange(success, error); });
    GameServicesKit::Authenticate();
}

void MobileServices::LoadAchievements()
{
    if (!IsSignedIn()) return;
    PlatformLog("Achievements loaded error  Success");
    PlatformLog("Total achievements fetched: 0");
    achievementsLoaded = true;
}

void MobileServices::ShowAchievementsPage()
{
    if (IsSignedIn()) {
        ShowAchievementsUI();
        return;
    }
    SignInWithCallback([this](bool success) {
        if (success) {
            ShowAchievementsUI();
        } else {
            AddOverlay(MessageOverlay::MessageType::AchievementsNotSignedIn);
            Debug::LogWarning("Game Center: Player is not signed in. Cannot show achievements.");
        }
    });
    Debug::LogWarning("Game Center: Player is not signed in. Try to singn in");
}

void MobileServices::ShowAchievementsUI() { PlatformLog("Achievements view closed. Result: Closed"); }

void MobileServices::UnlockAndNotifyAchievement(Achievement& achievement)
{
    PlatformLog("Request to submit unlock progress finished successfully.");
    if (!achievement._isUnlocked) {
        achievement.Unlock();
        PlayAchievementSound();
    }
}

void MobileServices::Update() { GameServicesKit::Pump(); }

void MobileServices::Destroy() { authSubscription_.Reset(); }
