#pragma once

// The script of the loading scene that the game opens right after start-up (the menu scene of
// kind Loading). It shows the makers' logo for at least minLogoTime, gives way to an activity
// animation when loading takes longer, waits for the game-services sign-in for at most
// maxLoadScreenTime, fades its pictures out and then asks the load manager to start the game
// (LoadManager::GoToNextAfterPCLoadScene), once. Two routines run side by side: one advances the
// state by elapsed game time, one waits for readiness and leaves. Lives with the loading scene.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

#include <functional>
#include <string>

class FadeTool;
class GameManager;
class ILoadingActivity;

class MobileLoadScreen : public Behaviour {
public:
    enum class TimeState { BeforeLogo = 0, LogoPersistent = 1, LogoRemovable = 2, Activity = 3, MaxTimePassed = 4, GoingToNext = 5 };

    // Authored, in declaration order.
    Handle<FadeTool> logoFadeTool;
    float logoFadeTime = 0.5f; // <= 0 shows the logo at once
    float minLogoTime = 2.0f;
    float startActivityAfterTime = 4.0f;
    float maxLoadScreenTime = 10.0f;
    Handle<ILoadingActivity> activityTimeline;
    Handle<GameObject> activityImagesParent;
    bool testLoading = false; // forced off in release builds
    float testGoToNextAfterTime = -1.0f;

    TimeState state = TimeState::BeforeLogo;
    float loadStartTime = 0.0f;
    bool isFadingOut = false;

    // Starts the clock, the two routines and the logo.
    void Start() override;

    // Logs "MobileLoadScreen new state <new> old <old>" (beta debug and "Init") when it changes.
    void ChangeState(TimeState newState);
    // Once: logs the time and state, enters GoingToNext and calls the load manager.
    void GoToNext();
    // Once: the logo fades out over logoFadeTime, then onDone.
    void FadeOut(std::function<void()> onDone);
    // Plays the activity animation (on iPhone nothing is shown).
    void StartActivity();
    // Pauses the activity and fades its pictures out, then GoToNext; with no activity playing
    // (outside iPhone), GoToNext at once.
    void StopActivityAndGoToNext();
    // The game-services sign-in is not in progress (true without an achievement manager).
    virtual bool GameHubSignInDone();
    bool CanGoToNext() const;
    bool LoadingScreenShownInMaxTime() const { return state == TimeState::MaxTimePassed; }
    // How many times the load manager was asked to go on (at most once).
    int goToNextCalls = 0;

    static void Describe(FieldTable<MobileLoadScreen>& t);

private:
    float Elapsed() const;
    bool OnIPhone() const;
    ::GameManager* Manager();
    Routine TimeRoutine();
    Routine LeaveRoutine();
    Routine ShowLogoWhenServicesReady();
    Routine WaitZeroSeconds();

    Handle<::GameManager> gm_;
    RoutineHandle timeRoutine_;
    RoutineHandle leaveRoutine_;
    RoutineHandle logoRoutine_;
};

// "BeforeLogo", "LogoPersistent", ...
std::string TimeStateName(MobileLoadScreen::TimeState state);
