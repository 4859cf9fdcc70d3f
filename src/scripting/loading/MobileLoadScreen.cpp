/*
 * Drives the loading screen from its logo to the next step of the game. Two routines begun in
 * Start share the state: one advances it as load time passes, the other waits for the logo's
 * minimum time and for sign-in, then picks the way out that suits the state it finds. Each way out
 * ends in GoToNext, which hands over to LoadManager and marks the state so that the clock stops
 * moving it. Fades carry the following step as a callback, so leaving can happen after the routine
 * that asked for it has ended.
 */
#include "scripting/loading/MobileLoadScreen.h"

#include "core/fade/FadeTool.h"
#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "core/services/AchievementManager.h"
#include "core/services/ServicesCore.h"
#include "core/shared/Shared.h"
#include "flow/game/LoadManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/log/Console.h"
#include "scripting/loading/LoadingActivity.h"

#include <cstdio>

HUSH_REGISTER_COMPONENT(MobileLoadScreen);
HUSH_REGISTER_ENUM(MobileLoadScreen::TimeState, {{"BeforeLogo", MobileLoadScreen::TimeState::BeforeLogo},
                                                 {"LogoPersistent", MobileLoadScreen::TimeState::LogoPersistent},
                                                 {"LogoRemovable", MobileLoadScreen::TimeState::LogoRemovable},
                                                 {"Activity", MobileLoadScreen::TimeState::Activity},
                                                 {"MaxTimePassed", MobileLoadScreen::TimeState::MaxTimePassed},
                                                 {"GoingToNext", MobileLoadScreen::TimeState::GoingToNext}});

namespace {

std::string SecondsText(float seconds)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(seconds));
    return buffer;
}

} // namespace

std::string TimeStateName(MobileLoadScreen::TimeState state) { return EnumToString(state); }

GameManager* MobileLoadScreen::Manager()
{
    // The kept handle is looked up again whenever it gives null, so a manager that was missing at
    // one call can still be found at the next.
    if (GameManager* live = gm_.Get()) return live;
    gm_ = GameManager::Instance();
    return gm_.Get();
}

float MobileLoadScreen::Elapsed() const { return Time::time() - loadStartTime; }

bool MobileLoadScreen::OnIPhone() const { return Screen::platform() == PlatformFamily::IPhone; }

void MobileLoadScreen::Start()
{
    // Set before the routines start, because their waits measure Elapsed from this moment.
    loadStartTime = Time::time();
    ChangeState(TimeState::LogoPersistent);
    timeRoutine_ = StartRoutine(TimeRoutine());
    leaveRoutine_ = StartRoutine(LeaveRoutine());
    if (FadeTool* logo = logoFadeTool.Get()) {
        // With a fade time of 0 or less the logo is shown at once, without waiting for the
        // services.
        if (logoFadeTime > 0.0f) {
            logo->SetToMinAlpha();
            logoRoutine_ = StartRoutine(ShowLogoWhenServicesReady());
        } else {
            logo->SetToMaxAlpha();
        }
    }
    GameManager* manager = Manager();
    BuildSettings* settings = manager ? manager->ChosenBuildSettings() : nullptr;
    // A release build ignores the test delay set in content. This may come after the routines
    // start, because LeaveRoutine reads testLoading only once the state has left LogoPersistent.
    if (settings && settings->ReleaseBuild) testLoading = false;
}

Routine MobileLoadScreen::ShowLogoWhenServicesReady()
{
    // A failed initialisation has completed too; the logo shows either way.
    co_await Wait::Until{[] {
        const ServicesCore::State s = ServicesCore::GetState();
        return s == ServicesCore::State::Initialized || s == ServicesCore::State::Failed;
    }};
    if (FadeTool* logo = logoFadeTool.Get()) logo->StartFadeIn(false, {}, logoFadeTime);
}

// All limits count from the start of loading, not from the previous state: with limits of 2, 5 and
// 10 the changes come at 2, 5 and 10 seconds. The check after each wait matters because
// overwriting GoingToNext would let GoToNext hand over a second time.
Routine MobileLoadScreen::TimeRoutine()
{
    // Leaving is final: the clock stops advancing the state once the screen goes on.
    co_await Wait::Until{[this] { return Elapsed() >= minLogoTime; }};
    if (state == TimeState::GoingToNext) co_return;
    ChangeState(TimeState::LogoRemovable);
    co_await Wait::Until{[this] { return Elapsed() >= startActivityAfterTime; }};
    if (state == TimeState::GoingToNext) co_return;
    ChangeState(TimeState::Activity);
    // The activity starts from the fade's callback, so it does not play over a visible logo.
    FadeOut([this] { StartActivity(); });
    co_await Wait::Until{[this] { return Elapsed() >= maxLoadScreenTime; }};
    if (state == TimeState::GoingToNext) co_return;
    ChangeState(TimeState::MaxTimePassed);
}

Routine MobileLoadScreen::LeaveRoutine()
{
    co_await Wait::While{[this] { return state == TimeState::BeforeLogo || state == TimeState::LogoPersistent; }};
    auto stopWaiting = [this] { return state == TimeState::MaxTimePassed || state == TimeState::GoingToNext; };
    // Reaching MaxTimePassed also ends this wait, so a sign-in that never finishes cannot hold the
    // screen beyond maxLoadScreenTime.
    co_await Wait::While{[this, stopWaiting] { return !GameHubSignInDone() && !stopWaiting(); }};
    // The test delay is cut short by the maximum time too: a delay of 30 with a maximum of 10
    // leaves at about 10 seconds.
    if (testLoading)
        co_await Wait::While{[this, stopWaiting] { return Elapsed() < testGoToNextAfterTime && !stopWaiting(); }};
    switch (state) {
    case TimeState::LogoRemovable:
        // The state can still advance to Activity during this fade; the fade-out asked for then is
        // dropped, so the activity does not start on a screen that is leaving. After the first
        // GoToNext, the one reached through the second call returns at its guard.
        FadeOut([this] {
            GoToNext();
            StopActivityAndGoToNext();
        });
        break;
    case TimeState::Activity:
    case TimeState::MaxTimePassed: StopActivityAndGoToNext(); break;
    default: break;
    }
}

void MobileLoadScreen::ChangeState(TimeState newState)
{
    if (newState == state) return;
    const std::string line = "MobileLoadScreen new state " + TimeStateName(newState) + " old " + TimeStateName(state);
    GameManager::BetaDebug(line);
    Console::Log("Init", line);
    state = newState;
}

void MobileLoadScreen::GoToNext()
{
    // Several paths and callbacks can arrive here, and only the first gets through. The state
    // changes before the manager is looked up, so a failed lookup is not tried again.
    if (state == TimeState::GoingToNext) return;
    GameManager::BetaDebug("MobileLoadScreen GoToNext Time " + SecondsText(Elapsed()) + " state " + TimeStateName(state));
    ChangeState(TimeState::GoingToNext);
    ++goToNextCalls;
    GameManager* manager = Manager();
    LoadManager* loads = manager ? manager->gameObject()->GetComponent<LoadManager>() : nullptr;
    if (!loads) {
        Debug::LogError("MobileLoadScreen found no LoadManager on the game manager's object; the game cannot start");
        return;
    }
    loads->GoToNextAfterPCLoadScene();
}

void MobileLoadScreen::FadeOut(std::function<void()> onDone)
{
    // Only the first fade-out counts: a later call returns without running its callback, so a step
    // that must happen cannot rely on a second call. Without a logo the callback runs immediately.
    if (isFadingOut) return;
    isFadingOut = true;
    FadeTool* logo = logoFadeTool.Get();
    if (!logo) {
        if (onDone) onDone();
        return;
    }
    logo->StartFadeOut(std::move(onDone), Mathf::Max(logoFadeTime, 0.0f));
}

Routine MobileLoadScreen::WaitZeroSeconds() { co_await Wait::Seconds{0.0f}; }

void MobileLoadScreen::StartActivity()
{
    // No activity is played on an iPhone, and StopActivityAndGoToNext likewise skips the timeline
    // there and goes straight to fading the images.
    if (OnIPhone()) {
        StartRoutine(WaitZeroSeconds());
        return;
    }
    if (ILoadingActivity* activity = activityTimeline.Get()) activity->Play();
}

void MobileLoadScreen::StopActivityAndGoToNext()
{
    if (!OnIPhone()) {
        ILoadingActivity* activity = activityTimeline.Get();
        // An activity that is absent or not playing leaves nothing to pause or fade, so the screen
        // goes on at once.
        if (!activity || !activity->IsPlaying()) {
            GoToNext();
            return;
        }
        activity->Pause();
    }
    GameObject* images = activityImagesParent.Get();
    Shared::FadeOutChildrenWithFadeTool(images ? &images->transform() : nullptr, logoFadeTime - 0.005f, 0.0f, 1.0f,
                                        [this] { GoToNext(); });
}

bool MobileLoadScreen::GameHubSignInDone()
{
    GameManager* manager = Manager();
    ::AchievementManager* achievements = manager ? manager->AchievementManager() : nullptr;
    // Without a game manager or achievement manager there is no sign-in to wait for, which counts
    // as done.
    return !achievements || !achievements->SignInInProgress();
}

bool MobileLoadScreen::CanGoToNext() const
{
    // Depends on the order in which TimeState declares its values: a state placed after
    // LogoRemovable counts as one that may leave.
    return static_cast<int>(state) >= static_cast<int>(TimeState::LogoRemovable);
}

void MobileLoadScreen::Describe(FieldTable<MobileLoadScreen>& t)
{
    t.Field("logoFadeTool", &MobileLoadScreen::logoFadeTool);
    t.Field("logoFadeTime", &MobileLoadScreen::logoFadeTime, ContentRanges::kSeconds);
    t.Field("minLogoTime", &MobileLoadScreen::minLogoTime, ContentRanges::kSeconds);
    t.Field("startActivityAfterTime", &MobileLoadScreen::startActivityAfterTime, ContentRanges::kSeconds);
    t.Field("maxLoadScreenTime", &MobileLoadScreen::maxLoadScreenTime, ContentRanges::kSeconds);
    t.Field("activityTimeline", &MobileLoadScreen::activityTimeline);
    t.Field("activityImagesParent", &MobileLoadScreen::activityImagesParent);
    t.Field("testLoading", &MobileLoadScreen::testLoading);
    t.Field("testGoToNextAfterTime", &MobileLoadScreen::testGoToNextAfterTime, ContentRanges::kSecondsOrNone);
}
