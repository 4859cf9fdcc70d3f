#pragma once

// The one alpha fader of the game. Designers put it on a scene object that shows a sprite, a text
// label, an interface image or text, a skeleton or a mesh; the rest of the game fades that object
// in and out through it (outlines, icons, covers, layer visuals, menus, cutscene screens).
// Lives with its scene object.
//
// Fades are step-wise routines of the tool's object, eased by smoothstep of the elapsed game time.
// Starting a fade stops the running one without its completion; switching the object off stops
// the routines without completions and keeps the handles, so the progress queries keep answering
// as if the fade still ran until the next start, set or stop.

#include "core/fade/FadeTargets.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class MeshController;
class SpriteRenderer;
class TextLabel;

class FadeTool : public Behaviour {
public:
    using Callback = std::function<void()>;

    // Authored.
    float fadeAlphaMin = 0.0f;
    float fadeAlphaMax = 1.0f;
    bool fastColor = false; // a sprite eases out when fading in and in when fading out
    bool startFadedOut = false;
    float fadeAlphaDuration = 0.5f;

    // The fade being run (targets of the most recent start).
    float duration = 0.5f;
    float maxAlpha = 1.0f;
    float minAlpha = 0.0f;
    RoutineHandle fadeOutCoroutine;
    RoutineHandle fadeInCoroutine;
    float pulsMin = 0.0f;
    float pulsMax = 0.0f;
    float pulsDuration = 0.0f;
    bool isInPulsState = false;
    bool deactivateOnLayerChange = false;

    // startFadedOut: SetToMinAlpha; then warns when there is nothing to fade.
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The designer range and default time for the next starts; a running fade keeps its targets.
    void SetFadeParameters(float minAlpha, float maxAlpha, float duration);
    void SetPulsParameters(float minAlpha, float maxAlpha, float duration);

    // Fades to fadeAlphaMax over newDuration (exactly -1: fadeAlphaDuration). On an object that is
    // not active in hierarchy: SetToMaxAlpha, no callback. Duration <= 0 ends at once with the callback.
    void StartFadeIn(bool pulsAfterFadeIn = false, Callback fadeInDone = {}, float newDuration = -1.0f);
    void StartFadeIn(float time) { StartFadeIn(false, {}, time); }
    // Fades to fadeAlphaMin; not active in hierarchy or duration <= 0: SetToMinAlpha and the
    // callback at once.
    void StartFadeOut(Callback fadeDone = {}, float newDuration = -1.0f);

    // Stop both fades (no completions), then write fadeAlphaMin / fadeAlphaMax / alpha.
    void SetToMinAlpha();
    void SetToMaxAlpha();
    void SetToAlpha(float alpha);

    // Alpha of the first present target (image, sprite, text, skeleton, mesh); -1 without one.
    float GetCurrentAlpha();
    // alpha <= minAlpha + 0.1; false without a target.
    bool IsFadedOut();
    // alpha >= minAlpha + 0.1; false without a target.
    bool IsFadedIn();
    // A fade runs, or alpha >= minAlpha + 0.1; false (with a warning) without a target.
    bool IsReadyToFadeOut();
    // A fade runs, the object is not active in hierarchy, or alpha <= maxAlpha - 0.1; true without a target.
    bool IsReadyToFadeIn();
    // alpha > 0.2 of the first of text, image, sprite, skeleton, mesh; true without a target.
    bool IsVisible();
    bool FadeInProgress() const { return fadeInCoroutine || fadeOutCoroutine; }
    bool FadeInInProgress() const { return static_cast<bool>(fadeInCoroutine); }
    bool FadeOutInProgress() const { return static_cast<bool>(fadeOutCoroutine); }
    // Any target present; when none, warns "Has nothing to fade. Remove fadetool on <name>".
    bool AnythingToFade();

    // Switch the object off after the next game-layer change is done.
    void SetToDeactivateOnLayerChange();
    // The game-layer-change-done notice (also callable by the layer controller directly).
    void OnGameLayerChangeDone();

    // A sprite flash over time: up from its alpha within a third, out over two thirds. Nothing when
    // inactive, while a fade runs, or without a sprite.
    void Flash(float time);
    // One dip to minAlpha and back to maxAlpha over duration each, beside a running fade.
    void Puls();
    void StopPuls();
    // Stops both fades without completions and clears the handles.
    void StopCoroutines();

    static void Describe(FieldTable<FadeTool>& t);

private:
    enum class Slot { Image, Sprite, Text, Skeleton, Mesh };
    enum class Direction { In, Out };

    bool Has(Slot slot);
    float AlphaOf(Slot slot);
    Color ColorOf(Slot slot);
    void WriteAlpha(Slot slot, float alpha);
    void WriteColor(Slot slot, Color color);
    bool FirstPresent(std::initializer_list<Slot> order, Slot& out);
    void WriteAll(std::initializer_list<Slot> order, float alpha);

    TextLabel* Text();
    SpriteRenderer* Sprite();
    IFadeImage* Image();
    IFadeSkeleton* Skeleton();
    MeshController* Mesh();
    IFadeText* InterfaceText();

    void StartPulsing();
    void StartFadeRoutine(Direction direction, Callback done);
    Routine FadeRoutine(Direction direction, unsigned run, Callback done);
    void FinishRoutine(Direction direction, unsigned run);

    Handle<TextLabel> text_;
    Handle<IFadeText> interfaceText_;
    Handle<SpriteRenderer> sprite_;
    Handle<IFadeImage> image_;
    Handle<IFadeSkeleton> skeleton_;
    Handle<MeshController> mesh_;
    Subscription layerChange_;
    // Every fade routine of the tool that still runs, by its run number; Puls can make two at once.
    std::vector<std::pair<unsigned, RoutineHandle>> running_;
    unsigned fadeInRun_ = 0;
    unsigned fadeOutRun_ = 0;
};
