#pragma once

// The game-services back ends behind AchievementManager: sign-in, achievement unlock by id and the
// achievements page. `PlatformServices` is the abstract back end; `MobileServices` is the one the
// game constructs, here over a local game-services kit whose sign-in behaves as the services set-up
// says (succeed, fail, hang, or succeed after a delay) and which keeps the player's unlocked
// achievements in a local store. The back end is a plain object owned by the achievement manager
// for the whole run. `Achievement` and `AchievementList` are the local list (the resource
// "AchievementList"). The dummy and no-services back ends are in their own files.

#include "core/game/IGameMenus.h"
#include "core/services/AchievementBanner.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct Achievement {
    std::string achievementID;
    std::string title;
    std::string description;
    std::string iconName;
    int points = 0;
    std::string googlePlayID;
    bool _isUnlocked = false;

    // Logs the unlock and sets the flag.
    void Unlock();
};

struct AchievementList {
    std::vector<Achievement> achievements;
};

class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    std::shared_ptr<AchievementList> achievementList;
    bool signInInProgress = false;
    Handle<IAchievementBanner> achievementDummyToast; // handed over by the level interface
    Handle<AudioSource> unlockSuccessSound;           // handed over by the achievement manager

    // A new back end of the kind the services set-up names: MobileServices unless the run asks for
    // the dummy or the no-services kind.
    static std::unique_ptr<PlatformServices> GetPlatformServices();

    virtual void SignIn() = 0;
    virtual void ShowAchievementsPage() = 0;
    virtual bool IsSignedIn() = 0;
    virtual bool SignInInProgress() = 0;
    virtual void UnlockAndNotifyAchievement(Achievement& achievement) = 0;
    // Logs, loads the local achievement list and clears its unlocked flags.
    virtual void Initialize();
    virtual void Update() {}
    virtual void Destroy() {}
    virtual void ResetAllAchievements();

    // Nothing when not signed in; the id's achievement is reported unless already unlocked; an
    // unknown id warns.
    void UnlockAchievement(const std::string& achievementID);
    void PlayAchievementSound();
    void InjectAchievementToast(IAchievementBanner* toast) { achievementDummyToast = toast; }
    void InjectAchievementSound(AudioSource* sound) { unlockSuccessSound = sound; }
    void ResetLocalAchievementsList();

protected:
    // The menu manager's warning overlay of that type, when there is a menu manager.
    static void AddWarningOverlay(WarningMessageType type);
};

// The local game-services kit: authentication as the services set-up says, with the status event
// raised on the main thread from Pump(); achievement reports succeed (unless the set-up makes them
// fail) and are kept in the data folder's "GameServices.json", from which a signed-in player's
// achievements are loaded, in the order they were first reported. Its state is kept by the current
// engine; without an engine nobody is signed in and nothing starts.
class GameServicesKit {
public:
    struct PlayerAchievement {
        std::string id;
        bool completed = false;
    };
    // The signed-in player's achievements; false with an error text when not signed in or when
    // the store cannot be read (a broken store is moved aside and counts as empty).
    static bool LoadAchievements(std::vector<PlayerAchievement>& out, std::string& error);
    // Reports progress (percent) of the achievement; done(success, error text) is called at once.
    // 100 or more marks it completed in the store.
    static void ReportProgress(const std::string& id, double percent, const std::function<void(bool, std::string)>& done);
    static bool IsAvailable();
    static void Authenticate();
    static bool IsAuthenticated();
    // Delivers a due authentication result; called every frame by the back end.
    static void Pump();
    // Calls handler with (success, error text) at every authentication result; an empty token
    // without an engine.
    [[nodiscard]] static Subscription SubscribeAuthStatus(std::function<void(bool, std::string)> handler);
};

class MobileServices : public PlatformServices {
public:
    bool achievementsLoaded = false;
    std::function<void(bool)> signInCallback;

    void SignIn() override;
    void ShowAchievementsPage() override;
    bool IsSignedIn() override;
    bool SignInInProgress() override { return signInInProgress; }
    void UnlockAndNotifyAchievement(Achievement& achievement) override;
    void Update() override;
    void Destroy() override;

    // Starts a sign-in that reports itself in progress; ignored while signed in or signing in.
    void SignInWithCallback(std::function<void(bool)> callback);
    void OnAuthStatusChange(bool success, const std::string& error);
    void LoadAchievements();
    void ShowAchievementsUI();

private:
    Subscription authSubscription_;
};
