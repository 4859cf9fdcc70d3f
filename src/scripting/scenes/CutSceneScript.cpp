/*
 * Each frame takes at most one action in a fixed order: the menu key, the timer, the tap, then the
 * screen keys. The timer and the registered EndScene method share one ending, guarded by
 * fadeOutInProgress, and while that flag is up Update stands still. The clock starts in OnEnable.
 */
#include "scripting/scenes/CutSceneScript.h"

#include "core/fade/FadeTool.h"
#include "core/level/LevelManager.h"
#include "core/level/LevelSeams.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "scripting/scenes/SceneScriptTerms.h"
#include "ui/level/SkipButton.h"

HUSH_REGISTER_COMPONENT(CutSceneScript);

void CutSceneScript::Describe(FieldTable<CutSceneScript>& t)
{
    t.Field("skipButton", &CutSceneScript::skipButton);
    t.Field("fadeOutTime", &CutSceneScript::fadeOutTime, ContentRanges::kSeconds);
    t.Field("autoGoToNextScene", &CutSceneScript::autoGoToNextScene);
    t.Field("autoGoToNextAfterSec", &CutSceneScript::autoGoToNextAfterSec, ContentRanges::kSecondsOrNone);
    t.Field("fadeOutOnEnd", &CutSceneScript::fadeOutOnEnd);
    t.Method("EndScene", &CutSceneScript::EndScene);
}

void CutSceneScript::OnEnable()
{
    unloaded_ = SceneScriptTerms::RestartClockOnOtherSceneUnloaded(this);
    autoGoToNextStartTime = Time::time();
    fadeOutInProgress = false;
}

void CutSceneScript::OnDisable() { unloaded_.Reset(); }

void CutSceneScript::Start() { fadeOutInProgress = false; }

void CutSceneScript::EndScene()
{
    if (fadeOutInProgress) return;
    fadeOutInProgress = true;
    if (LevelManager* level = SceneScriptTerms::Level(this)) level->EndScene(fadeOutTime);
    if (ILevelCover* cover = SceneScriptTerms::Cover(this)) {
        // The cover finishes later, when the scene may be gone, so the callback goes through a
        // handle.
        Handle<CutSceneScript> self(this);
        cover->CoverGame(fadeOutTime, [self] {
            if (CutSceneScript* s = self.Get()) s->fadeOutInProgress = false;
        });
    }
    // The tools get 0.1 s less than the cover, 2.9 s for the default 3.0, and those already faded
    // out are left alone.
    for (const Handle<FadeTool>& tool : fadeOutOnEnd)
        if (FadeTool* fade = tool.Get(); fade && !fade->IsFadedOut()) fade->StartFadeOut({}, fadeOutTime - 0.1f);
}

void CutSceneScript::Update()
{
    using namespace SceneScriptTerms;
    if (fadeOutInProgress || MenuLoaded(this)) return;
    if (Escape()) {
        GoToMenuBlockingInput(this);
        return;
    }
    // A clock stamped at 30 with a limit of 12 ends the scene in the first frame past 42.
    if (autoGoToNextScene && Time::time() - autoGoToNextStartTime > autoGoToNextAfterSec) {
        EndScene();
        return;
    }
    SkipButton* skip = skipButton.Get();
    if (Tap(this) && skip && !ControlSelected() && !skip->IsVisible()) {
        skip->AddToScreen();
        return;
    }
    SwitchScreenOnKeys();
}
