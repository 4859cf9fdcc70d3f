/*
 * Update measures the time since the last clock stamp and ends the scene on a tap or on the timer,
 * whichever is accepted first. The ending logs, asks the level and the cover to close, and then
 * calls FinishBeforeExit for the intro timeline and the listed fades. During it fadeOutInProgress
 * blocks further input.
 */
#include "scripting/scenes/DemoIntroSceneScript.h"

#include "core/fade/FadeTool.h"
#include "core/level/LevelManager.h"
#include "core/level/LevelSeams.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/log/Console.h"
#include "platform/timeline/TimelinePlayer.h"
#include "scripting/scenes/SceneScriptTerms.h"

HUSH_REGISTER_COMPONENT(DemoIntroSceneScript);

void DemoIntroSceneScript::Describe(FieldTable<DemoIntroSceneScript>& t)
{
    t.Field("fadeOutTime", &DemoIntroSceneScript::fadeOutTime, ContentRanges::kSeconds);
    t.Field("clickWorksTime", &DemoIntroSceneScript::clickWorksTime, ContentRanges::kSeconds);
    t.Field("autoGoToNextScene", &DemoIntroSceneScript::autoGoToNextScene);
    t.Field("autoGoToNextAfterSec", &DemoIntroSceneScript::autoGoToNextAfterSec, ContentRanges::kSecondsOrNone);
    t.Field("fadeOutOnExit", &DemoIntroSceneScript::fadeOutOnExit);
}

void DemoIntroSceneScript::OnEnable()
{
    unloaded_ = SceneScriptTerms::RestartClockOnOtherSceneUnloaded(this);
    autoGoToNextStartTime = Time::time();
    fadeOutInProgress = false;
}

void DemoIntroSceneScript::OnDisable() { unloaded_.Reset(); }

void DemoIntroSceneScript::Start() { fadeOutInProgress = false; }

void DemoIntroSceneScript::FinishBeforeExit(float fadeTime)
{
    LevelManager* level = SceneScriptTerms::Level(this);
    if (TimelinePlayer* intro = level ? level->introTimeline.Get() : nullptr) intro->Stop();
    for (const Handle<FadeTool>& tool : fadeOutOnExit)
        if (FadeTool* fade = tool.Get()) fade->StartFadeOut({}, fadeTime - 0.1f);
}

void DemoIntroSceneScript::Update()
{
    using namespace SceneScriptTerms;
    if (fadeOutInProgress || MenuLoaded(this)) return;
    // Escape is tested ahead of the clickWorksTime lock, so it works from the first frame.
    if (Escape()) {
        GoToMenuBlockingInput(this);
        return;
    }
    const float elapsed = Time::time() - autoGoToNextStartTime;
    // The lock holds back the timer as well as taps: with clickWorksTime 6 and
    // autoGoToNextAfterSec 4, the scene ends by itself after 6 s, not 4.
    if (elapsed <= clickWorksTime) return;
    const bool tapped = Tap(this) && !ControlSelected();
    if (!tapped && !(autoGoToNextScene && elapsed > autoGoToNextAfterSec)) return;
    // Raised before the cover is asked, so that a cover finishing at once can still lower it
    // through the callback.
    fadeOutInProgress = true;
    Debug::Log("Go to next scene");
    // The level's scene end moves the game on; the cover only clears the flag, so that one end
    // advances one scene.
    if (LevelManager* level = Level(this)) level->EndScene(fadeOutTime);
    if (ILevelCover* cover = Cover(this)) {
        Handle<DemoIntroSceneScript> self(this);
        cover->CoverGame(fadeOutTime, [self] {
            if (DemoIntroSceneScript* s = self.Get()) s->fadeOutInProgress = false;
        });
    }
    FinishBeforeExit(fadeOutTime);
}
