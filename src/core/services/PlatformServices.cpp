/*
 * Holds the achievement logic shared by the back ends, the mobile back end, and a local
 * game-services kit that it talks to. An unlock runs from UnlockAchievement through the back end
 * to ReportProgress, which updates the kit's store and answers through a callback. A sign-in is
 * only requested by Authenticate; the answer comes later from Pump, which must be called every
 * frame. Sign-in state and store live in one KitState per engine, while the unlocked flags live in
 * each back end's own list.
 */
#include "core/services/PlatformServices.h"

#include "core/game/GameManager.h"
#include "core/game/IGameMenus.h"
#include "core/services/DummyServices.h"
#include "core/services/NoServices.h"
#include "core/services/ServicesCore.h"
#include "core/shared/EngineServices.h"
#include "platform/content/ContentRoot.h"
#include "platform/engine/Time.h"
#include "platform/io/DataFolder.h"
#include "platform/io/FileStore.h"
#include "platform/json/JsonRecord.h"
#include "platform/log/Console.h"

#include <algorithm>

namespace {

// The resource "AchievementList", as a JSON file of the content root.
const char* const kAchievementListPath = "resources/AchievementList.json";

// Mirrors the JSON entry. It has no unlocked field, so the content file cannot mark an achievement
// as unlocked.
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

// Never returns null: a file that is missing, unreadable or malformed gives a warning and an empty
// list, and the game goes on without achievements.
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

void PlatformLog(const std::string& text)
{
    Console::Log("Platform", text);
    GameManager::BetaDebug(text);
}

// The file of the kit's store of the player's achievements, in the data folder.
const char* const kStoreFile = "GameServices.json";

struct StoredAchievement {
    std::string id;
    bool completed = false;
    template <class V>
    void Visit(V& v)
    {
        v("id", id);
        v("completed", completed);
    }
};

struct StoreRecord {
    std::vector<StoredAchievement> achievements;
    template <class V>
    void Visit(V& v)
    {
        v("achievements", achievements);
    }
};

// The engine's game-services kit.
struct KitState {
    bool authenticated = false;
    bool pending = false;
    bool willSucceed = true;
    // A negative value means that the pending sign-in never gets an answer.
    double dueTime = 0.0;
    long long startFrame = 0;
    Event<bool, std::string> authStatusChanged;
    // The store, read from its file on first use.
    bool storeRead = false;
    std::vector<StoredAchievement> store;
};

KitState* Kit() { return EngineService<KitState>(); }

// Reads the store once; a file that cannot be read is kept aside (nothing is lost) and the store
// starts empty. False with the reason when the file is there but unreadable.
bool ReadStore(KitState& kit, std::string& error)
{
    if (kit.storeRead) return true;
    // Set before the read, so the file is tried once only. After a failure the first caller gets
    // the error, and later calls return true with the empty store.
    kit.storeRead = true;
    const std::string path = DataFolder::File(kStoreFile);
    if (!FileStore::Exists(path)) return true;
    std::string text;
    StoreRecord record;
    GameError e = FileStore::ReadText(path, text, 1024 * 1024);
    if (!e) e = FromJson(text, record);
    if (!e) {
        kit.store = std::move(record.achievements);
        return true;
    }
    std::string movedTo;
    // The bad file is moved away before anything is written, so the next WriteStore does not
    // overwrite it.
    FileStore::MoveAside(path, ".unreadable", &movedTo);
    error = "the achievements store " + path + " could not be read (kept as " + movedTo + "): " + e.FullText();
    return false;
}

GameError WriteStore(const KitState& kit)
{
    // The data folder must exist before the file can be written, so a failure here ends the write
    // early.
    if (GameError e = DataFolder::Ensure()) return e;
    StoreRecord record{kit.store};
    return FileStore::WriteAtomic(DataFolder::File(kStoreFile), ToJson(record, true));
}

} // namespace

void Achievement::Unlock()
{
    const std::string line = "Unlocking achievement: " + achievementID + " with title: " + title + " ";
    Debug::Log(line);
    Console::Log("Platform", line);
    GameManager::BetaDebug(line);
    // Only the flag in memory changes here. Keeping the unlock and announcing it is up to the back
    // end.
    _isUnlocked = true;
}

std::unique_ptr<PlatformServices> PlatformServices::GetPlatformServices()
{
    // The kind is read once, at creation; changing the set-up later does not change a back end
    // that exists. Mobile leaves the switch and shares the final return.
    switch (ServicesCore::Setup().kind) {
    case ServicesSetup::Kind::Dummy: return std::make_unique<DummyServices>();
    case ServicesSetup::Kind::None: return std::make_unique<NoServices>();
    case ServicesSetup::Kind::Mobile: break;
    }
    return std::make_unique<MobileServices>();
}

void PlatformServices::Initialize()
{
    Console::Log("init", "PlatformServices initialized.");
    // Replaces the list, so pointers or references to achievements of an earlier list must not be
    // kept across this call.
    achievementList = LoadAchievementList();
    ResetLocalAchievementsList();
}

void PlatformServices::AddWarningOverlay(WarningMessageType type)
{
    GameManager* gm = GameManager::Instance();
    if (IGameMenus* menus = gm ? gm->MenuManager() : nullptr) menus->AddWarningOverlay(type);
}

void PlatformServices::ResetAllAchievements() { Debug::Log("Is not implemented for this platform."); }

void PlatformServices::ResetLocalAchievementsList()
{
    if (!achievementList) return;
    for (auto& achievement : achievementList->achievements) achievement._isUnlocked = false;
}

void PlatformServices::UnlockAchievement(const std::string& achievementID)
{
    // An unlock requested while signed out is dropped without a message and is not queued for
    // later.
    if (!IsSignedIn()) return;
    if (achievementList) {
        for (auto& achievement : achievementList->achievements) {
            if (achievement.achievementID != achievementID) continue;
            // An achievement that is unlocked already is skipped silently. The warning below is
            // reached only when the id is unknown or there is no list.
            if (!achievement._isUnlocked) UnlockAndNotifyAchievement(achievement);
            return;
        }
    }
    Debug::LogWarning("Achievement with local ID " + achievementID + " not found.");
}

void PlatformServices::PlayAchievementSound()
{
    if (AudioSource* sound = unlockSuccessSound.Get())
        sound->Play();
    else
        Debug::LogWarning("Unlock sound not set. Please inject the sound using InjectAchievementSound method.");
}

bool GameServicesKit::LoadAchievements(std::vector<PlayerAchievement>& out, std::string& error)
{
    out.clear();
    KitState* kit = Kit();
    if (!kit || !kit->authenticated) {
        error = "the player is not signed in";
        return false;
    }
    // An unreadable store makes this call fail, although a new, empty store is in place for the
    // calls after it.
    if (!ReadStore(*kit, error)) return false;
    for (const StoredAchievement& a : kit->store) out.push_back({a.id, a.completed});
    return true;
}

// Calls done exactly once and before returning, on success and on failure. Callers may therefore
// capture local references in it, as UnlockAndNotifyAchievement does.
void GameServicesKit::ReportProgress(const std::string& id, double percent, const std::function<void(bool, std::string)>& done)
{
    KitState* kit = Kit();
    std::string error;
    if (!kit || !kit->authenticated) error = "the player is not signed in";
    else if (ServicesCore::Setup().reportFails) error = "the game services did not answer";
    if (error.empty() && !ReadStore(*kit, error)) {
        // The unreadable store was kept aside; the report goes on into a new one.
        Debug::LogWarning(error);
        error.clear();
    }
    if (!error.empty()) {
        done(false, error);
        return;
    }
    auto it = std::find_if(kit->store.begin(), kit->store.end(), [&](const StoredAchievement& a) { return a.id == id; });
    // The insert can move the elements, so the iterator has to be taken anew from its result.
    if (it == kit->store.end()) it = kit->store.insert(kit->store.end(), {id, false});
    // The file is written only when an entry first becomes complete. A report of 50 for a new id
    // adds it in memory and writes nothing; 100 completes and writes it; a second 100 changes
    // nothing but still reports success.
    if (percent >= 100.0 && !it->completed) {
        it->completed = true;
        if (GameError e = WriteStore(*kit)) {
            // The services took the report; only this stand-in's copy of it is lost.
            Debug::LogWarning("The achievements store could not be written: " + e.FullText());
        }
    }
    done(true, std::string());
}

Subscription GameServicesKit::SubscribeAuthStatus(std::function<void(bool, std::string)> handler)
{
    KitState* kit = Kit();
    return kit ? kit->authStatusChanged.Subscribe(std::move(handler)) : Subscription();
}

bool GameServicesKit::IsAvailable() { return true; }

bool GameServicesKit::IsAuthenticated()
{
    const KitState* kit = ExistingEngineService<KitState>();
    return kit && kit->authenticated;
}

void GameServicesKit::Authenticate()
{
    KitState* state = Kit();
    if (!state) return;
    KitState& kit = *state;
    // One request at a time: a call while signed in or waiting does nothing, and whoever has
    // subscribed hears the answer to the running request.
    if (kit.authenticated || kit.pending) return;
    const ServicesSetup& setup = ServicesCore::Setup();
    if (setup.signIn == ServicesSetup::SignIn::Hang) {
        // Never answers; the pending flag keeps later requests from starting another one.
        kit.pending = true;
        kit.dueTime = -1.0;
        return;
    }
    kit.pending = true;
    // Only Fail makes the answer negative, so a delayed sign-in still succeeds.
    kit.willSucceed = setup.signIn != ServicesSetup::SignIn::Fail;
    kit.startFrame = Time::frameCount();
    // With a delay of 2 seconds and a request at 10.0, the answer is due at 12.0. Without a delay
    // it is due at once, but Pump still holds it back until a later frame.
    kit.dueTime = Time::realtimeSinceStartup() + (setup.signIn == ServicesSetup::SignIn::Delay ? setup.signInDelay : 0.0f);
}

void GameServicesKit::Pump()
{
    KitState* state = ExistingEngineService<KitState>();
    if (!state) return;
    KitState& kit = *state;
    if (!kit.pending || kit.dueTime < 0.0) return;
    // Both conditions must hold. A request made in frame 600 is answered in frame 601 at the
    // earliest, so the handler never runs inside Authenticate.
    if (Time::frameCount() <= kit.startFrame || Time::realtimeSinceStartup() < kit.dueTime) return;
    // The state is settled before the event is raised, because the handler calls LoadAchievements,
    // which asks whether the player is signed in. With pending cleared, a handler may also start a
    // new sign-in.
    kit.pending = false;
    kit.authenticated = kit.willSucceed;
    kit.authStatusChanged.Raise(kit.willSucceed, kit.willSucceed ? std::string() : std::string("the player could not be signed in"));
}

void MobileServices::SignIn()
{
    Console::Log("Init", "Game Center: Starting sign in");
    GameManager::BetaDebug("Game Center: Starting sign in");
    // Subscribes once only; a second subscription would handle each answer twice. It must come
    // before Authenticate so that the answer finds a listener.
    if (!authSubscription_.active())
        authSubscription_ =
            GameServicesKit::SubscribeAuthStatus([this](bool success, std::string error) { OnAuthStatusChange(success, error); });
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
        // Runs before the callback below, so the callback already sees the fetched unlock states.
        LoadAchievements();
    }
    signInInProgress = false;
    if (signInCallback) {
        // The callback is moved out and the member cleared before the call, so a callback that
        // starts another sign-in can store a new one without it being wiped afterwards.
        auto callback = std::move(signInCallback);
        signInCallback = nullptr;
        callback(success);
    }
}

void MobileServices::SignInWithCallback(std::function<void(bool)> callback)
{
    // A callback passed while signed in or while another such sign-in runs is dropped, not called.
    if (IsSignedIn() || signInInProgress) return;
    signInInProgress = true;
    signInCallback = std::move(callback);
    if (!authSubscription_.active())
        authSubscription_ =
            GameServicesKit::SubscribeAuthStatus([this](bool success, std::string error) { OnAuthStatusChange(success, error); });
    // If the start-up sign-in is still waiting, this starts nothing new, and the answer to that
    // earlier request runs the callback.
    GameServicesKit::Authenticate();
}

void MobileServices::LoadAchievements()
{
    if (!IsSignedIn()) return;
    std::vector<GameServicesKit::PlayerAchievement> fetched;
    std::string error;
    const bool ok = GameServicesKit::LoadAchievements(fetched, error);
    PlatformLog("Achievements loaded error " + error + " " + (ok ? "Success" : "Failure"));
    if (!ok) {
        Debug::LogError("Request to load achievements failed with error. Error: " + error);
        return;
    }
    PlatformLog("Total achievements fetched: " + std::to_string(fetched.size()));
    // The store's value wins in both directions, locked or unlocked. Local achievements the store
    // does not mention keep their flag, and stored ids missing from the local list are logged and
    // skipped.
    for (std::size_t i = 0; i < fetched.size(); ++i) {
        const auto& a = fetched[i];
        PlatformLog("[" + std::to_string(i) + "]: " + a.id + (a.completed ? " completed" : " in progress"));
        Achievement* local = nullptr;
        if (achievementList)
            for (Achievement& candidate : achievementList->achievements)
                if (candidate.achievementID == a.id) {
                    local = &candidate;
                    break;
                }
        if (local)
            local->_isUnlocked = a.completed;
        else
            Debug::LogError("Achievement with ID " + a.id + " not found in local list.");
    }
    // Set only after a successful fetch; the early returns above leave it as it was.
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
            AddWarningOverlay(WarningMessageType::AchievementsNotSignedIn);
            Debug::LogWarning("Game Center: Player is not signed in. Cannot show achievements.");
        }
    });
    Debug::LogWarning("Game Center: Player is not signed in. Try to singn in");
}

void MobileServices::ShowAchievementsUI() { PlatformLog("Achievements view closed. Result: Closed"); }

void MobileServices::UnlockAndNotifyAchievement(Achievement& achievement)
{
    // The local flag changes only after the report succeeds. A failed report leaves the
    // achievement locked, so a later unlock request tries again.
    GameServicesKit::ReportProgress(achievement.achievementID, 100.0, [&](bool success, const std::string& error) {
        if (!success) {
            Debug::LogError("Request to submit progress failed with error. Error: " + error);
            return;
        }
        PlatformLog("Request to submit unlock progress finished successfully.");
        if (!achievement._isUnlocked) {
            achievement.Unlock();
            PlayAchievementSound();
        }
    });
}

void MobileServices::Update() { GameServicesKit::Pump(); }

// The subscribed handler holds a pointer to this object, so the subscription has to end before the
// object goes away.
void MobileServices::Destroy() { authSubscription_.Reset(); }
