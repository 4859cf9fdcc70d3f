/*
 * Watches for a tap in each frame and turns the first one allowed into a picture fade whose end
 * loads the next scene. Start clears fadeOutInProgress and the accepted tap sets it, so one start
 * asks for the next scene once. The screen-switch keys are read just in frames where no tap was
 * taken.
 */
#include "scripting/scenes/IntroSplash.h"

#include "core/game/LogText.h"
#include "core/level/LevelManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Console.h"
#include "platform/timeline/TimelinePlayer.h"
#include "scripting/scenes/SceneScriptTerms.h"
#include "ui/level/GameCover.h"

HUSH_REGISTER_COMPONENT(IntroSplash);

void IntroSplash::Describe(FieldTable<IntroSplash>& t)
{
    t.Field("fadeOutAfterClick", &IntroSplash::fadeOutAfterClick, ContentRanges::kSeconds);
    t.Field("skipToNextAllowed", &IntroSplash::skipToNextAllowed);
    t.Method("SkipToNextAllowed", &IntroSplash::SkipToNextAllowed);
}

void IntroSplash::Start() { fadeOutInProgress = false; }

void IntroSplash::SkipToNextAllowed() { skipToNextAllowed = true; }

void IntroSplash::Update()
{
    using namespace SceneScriptTerms;
    if (skipToNextAllowed && Tap(this) && !MenuLoaded(this)) {
        if (fadeOutInProgress) return;
        Debug::Log("OneFingerTapDiscovered scene " + SceneManager::GetActiveScene().name() + " fadeOutInProgress " +
                   BoolText(fadeOutInProgress));
        LevelManager* level = Level(this);
        // The fade can outlast this frame, so the callback holds a handle and checks it rather
        // than keeping the raw pointer.
        Handle<LevelManager> levelHandle(level);
        auto next = [levelHandle] {
            if (LevelManager* l = levelHandle.Get()) l->LoadNextScene(false);
        };
        // The picture fade belongs to GameCover, not to the cover interface; with another cover,
        // or none, the next scene loads at once.
        if (auto* cover = dynamic_cast<GameCover*>(Cover(this))) cover->FadeImageOut(fadeOutAfterClick, next);
        else next();
        fadeOutInProgress = true;
        if (TimelinePlayer* intro = level ? level->introTimeline.Get() : nullptr) intro->Pause();
        return;
    }
    if (!Application::isMobilePlatform() && ScreenSwitchKeys()) {
        Debug::Log("SwitchBetweenFullScreenAndWindowed");
        SwitchScreen();
    }
}
