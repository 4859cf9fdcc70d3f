#include "items/actions/SceneActionTweenTimer.h"

#include "core/audio/SoundTool.h"
#include "core/level/LevelContext.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenAnimation.h"
#include "space/camera/CameraController.h"
#include "space/camera/VirtualCamera.h"

HUSH_REGISTER_COMPONENT(SceneActionTweenTimer);

namespace {

CameraController* LevelCamera()
{
    LevelContext* context = LevelContext::Current();
    return context ? context->Camera<CameraController>() : nullptr;
}

} // namespace

void SceneActionTweenTimer::Describe(FieldTable<SceneActionTweenTimer>& t)
{
    SceneAction::Describe(t);
    t.Field("TimeInSec", &SceneActionTweenTimer::TimeInSec, ContentRanges::kSeconds);
    t.Field("tweenID", &SceneActionTweenTimer::tweenID);
    t.Field("StopSoundOnDone", &SceneActionTweenTimer::StopSoundOnDone);
    t.Field("timerCamera", &SceneActionTweenTimer::timerCamera);
}

void SceneActionTweenTimer::AddFocus()
{
    VirtualCamera* camera = timerCamera.Get();
    CameraController* controller = LevelCamera();
    if (!timerRoutine.IsRunning()) {
        // The camera to return to is the one live when the timer starts: at a later focus the
        // close-up is live already.
        if (camera && controller) cameraBefore = controller->currentGameCam.Get();
        timerRoutine = StartRoutine(Timer());
        PlaySound(0.0f);
    }
    if (!tweenID.empty()) TweenAnimation::PlayById(tweenID);
    if (camera && controller) controller->SwitchZoomedInCamera(camera);
}

Routine SceneActionTweenTimer::Timer()
{
    co_await Wait::Seconds{TimeInSec};
    TimeUp();
}

void SceneActionTweenTimer::TimeUp()
{
    Debug::Log("StartTimer done");
    UpdateObjectsAndImages();
    if (!tweenID.empty()) TweenAnimation::CompleteById(tweenID);
    // The sound fades out through its sound tool; a bare source stops at once.
    if (StopSoundOnDone) {
        if (SoundTool* tool = GetComponent<SoundTool>()) tool->StopPlayWithFadeOut();
        else if (::AudioSource* sound = GetComponent<::AudioSource>()) sound->Stop();
    }
    if (timerCamera) {
        // Without a camera from before, the room's camera comes back and the zoomed-in one stays.
        CameraController* controller = LevelCamera();
        if (VirtualCamera* before = cameraBefore.Get(); before && controller) controller->SwitchZoomedInCamera(before);
        else UseRoomCamera();
    }
    readyToFinish = true;
    SceneAction::FinishAction();
    ActionControlCompleteEvent();
}
