/*
 * Reads taps and keys each frame and hands the ways out of the intro to the cover and the level
 * manager. Update stops early while a menu is loaded, a control is selected or SkipScene has
 * begun. FormOn and FormOff gate only the tap that brings the skip button. SkipScene does not look
 * at skipToNextAllowed; it trusts that flag to have held the button back.
 */
#include "scripting/scenes/Prologue.h"

#include "core/audio/AudioManager.h"
#include "core/game/LogText.h"
#include "core/level/LevelManager.h"
#include "core/level/LevelSeams.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/log/Console.h"
#include "platform/timeline/TimelinePlayer.h"
#include "scripting/scenes/SceneScriptTerms.h"
#include "ui/level/SkipButton.h"

#include <cstdio>

HUSH_REGISTER_COMPONENT(Prologue);

void Prologue::Describe(FieldTable<Prologue>& t)
{
    t.Field("fadeOutTime", &Prologue::fadeOutTime, ContentRanges::kSeconds);
    t.Field("skipButton", &Prologue::skipButton);
    t.Field("skipToNextAllowed", &Prologue::skipToNextAllowed);
    t.Method("SkipToNextAllowed", &Prologue::SkipToNextAllowed);
    t.Method("SkipScene", &Prologue::SkipScene);
    t.Method("FormOn", &Prologue::FormOn);
    t.Method("FormOff", &Prologue::FormOff);
    t.Method("MenuFadeDone", &Prologue::MenuFadeDone);
}

void Prologue::Awake() { fadeOutInProgress = false; }

void Prologue::SkipToNextAllowed() { skipToNextAllowed = true; }

void Prologue::SkipScene()
{
    Debug::Log(std::string("SkipScene fadeOutInProgress ") + BoolText(fadeOutInProgress));
    if (fadeOutInProgress) return;
    // The sounds end 0.1 s before the cover closes: with the default 3 s they are gone at 2.9 s,
    // ahead of the scene load that the cover's end starts.
    if (AudioManager* audio = GetComponent<AudioManager>()) audio->FadeOut(fadeOutTime - 0.1f);
    Handle<LevelManager> level(SceneScriptTerms::Level(this));
    auto next = [level] {
        if (LevelManager* l = level.Get()) l->LoadNextScene(false);
    };
    if (ILevelCover* cover = SceneScriptTerms::Cover(this)) cover->CoverGame(fadeOutTime, next);
    else next();
    // Awake alone clears this flag, so a second press of the button returns above and the next
    // scene is not loaded twice.
    fadeOutInProgress = true;
}

void Prologue::FormOn() { formOn_ = true; }

void Prologue::FormOff() { StartRoutine(FormOffNextFrame()); }

Routine Prologue::FormOffNextFrame()
{
    // The tap that closes a form can still be seen by Update in the same frame; keeping formOn_
    // set until the next one stops it from also bringing the skip button.
    co_await Wait::NextFrame{};
    formOn_ = false;
}

void Prologue::MenuFadeDone()
{
    LevelManager* level = SceneScriptTerms::Level(this);
    if (TimelinePlayer* intro = level ? level->introTimeline.Get() : nullptr) intro->Stop();
}

void Prologue::Update()
{
    using namespace SceneScriptTerms;
    if (MenuLoaded(this) || fadeOutInProgress || ControlSelected()) return;
    SkipButton* skip = skipButton.Get();
    if (Tap(this) && skipToNextAllowed && !formOn_ && skip && !skip->IsVisible()) skip->AddToScreen();
    if (Escape()) {
        Handle<Prologue> self(this);
        GoToMenu(this, [self] {
            if (Prologue* p = self.Get()) p->MenuFadeDone();
        });
    } else if (Input::GetKeyDown(KeyCode::T) && !ReleaseBuild()) {
        // A scale other than exactly 1 goes back to 1, so the key gives 1, 2, 1 and would turn 0.5
        // into 1.
        const float scale = Time::timeScale() == 1.0f ? 2.0f : 1.0f;
        Time::SetTimeScale(scale);
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(scale));
        Debug::Log(std::string("TimeScale ") + text);
    } else {
        SwitchScreenOnKeys();
    }
}
