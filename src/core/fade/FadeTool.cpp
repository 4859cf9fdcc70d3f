/*
 * Fades the alpha of the drawable parts on its object: image, sprite, text, skeleton or mesh, each
 * reached as a slot through shared read and write helpers. A start call sets minAlpha, maxAlpha
 * and duration, then StartFadeRoutine runs FadeRoutine, which takes its own copy, writes frame by
 * frame and calls its completion at the end. Pulses and flashes are chains of such fades. Jumps to
 * a fixed alpha stop running fades first, and several queries compare the alpha with the limits
 * the last start left. It can also switch its object off after a level's layer change.
 */
#include "core/fade/FadeTool.h"

#include "core/fade/MeshController.h"
#include "core/level/LevelContext.h"
#include "core/shared/Shared.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/log/Console.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(FadeTool);

namespace {

// A component found by interface on the object, cached in handle while it lives.
template <class T>
T* Cached(Handle<T>& handle, const GameObject* owner)
{
    // A component that was not found is looked up again on the next call, so one added later is
    // picked up.
    if (T* live = handle.Get()) return live;
    handle = owner->GetComponent<T>();
    return handle.Get();
}

} // namespace

// ---- targets ----

TextLabel* FadeTool::Text() { return Cached(text_, gameObject()); }
IFadeText* FadeTool::InterfaceText() { return Cached(interfaceText_, gameObject()); }
SpriteRenderer* FadeTool::Sprite() { return Cached(sprite_, gameObject()); }
IFadeImage* FadeTool::Image() { return Cached(image_, gameObject()); }
IFadeSkeleton* FadeTool::Skeleton() { return Cached(skeleton_, gameObject()); }
MeshController* FadeTool::Mesh() { return Cached(mesh_, gameObject()); }

bool FadeTool::Has(Slot slot)
{
    switch (slot) {
    case Slot::Image: return Image() != nullptr;
    case Slot::Sprite: return Sprite() != nullptr;
    case Slot::Text: return Text() != nullptr || InterfaceText() != nullptr;
    case Slot::Skeleton: return Skeleton() != nullptr;
    case Slot::Mesh: return Mesh() != nullptr;
    }
    return false;
}

// An absent slot reads as clear, so its alpha is 0. A skeleton offers only an alpha, which is
// returned on white.
Color FadeTool::ColorOf(Slot slot)
{
    switch (slot) {
    case Slot::Image:
        if (IFadeImage* i = Image()) return i->GetFadeColor();
        break;
    case Slot::Sprite:
        if (SpriteRenderer* s = Sprite()) return s->color;
        break;
    case Slot::Text:
        if (TextLabel* t = Text()) return t->color;
        if (IFadeText* t = InterfaceText()) return t->GetFadeColor();
        break;
    case Slot::Skeleton:
        if (IFadeSkeleton* k = Skeleton()) return Color(1, 1, 1, k->GetAlphaValue());
        break;
    case Slot::Mesh:
        if (MeshController* m = Mesh()) return m->GetCurrentColor();
        break;
    }
    return Color::clear();
}

float FadeTool::AlphaOf(Slot slot) { return ColorOf(slot).a; }

void FadeTool::WriteColor(Slot slot, Color color)
{
    switch (slot) {
    case Slot::Image:
        if (IFadeImage* i = Image()) i->SetFadeColor(color);
        break;
    case Slot::Sprite:
        if (SpriteRenderer* s = Sprite()) s->color = color;
        break;
    case Slot::Text:
        // The label wins over the interface text, in the same order as ColorOf, so a fade reads
        // and writes the same component.
        if (TextLabel* t = Text())
            t->color = color;
        else if (IFadeText* f = InterfaceText())
            f->SetFadeColor(color);
        break;
    case Slot::Skeleton:
        if (IFadeSkeleton* k = Skeleton()) k->SetAlphaValue(color.a);
        break;
    case Slot::Mesh:
        if (MeshController* m = Mesh()) m->SetAlphaValue(color.a);
        break;
    }
}

void FadeTool::WriteAlpha(Slot slot, float alpha)
{
    // These two take only the alpha, so the white here never reaches them; the other slots read
    // their colour back to keep r, g, b.
    if (slot == Slot::Skeleton || slot == Slot::Mesh) {
        WriteColor(slot, Color(1, 1, 1, alpha));
        return;
    }
    WriteColor(slot, ColorOf(slot).WithAlpha(alpha));
}

// On false, out stays unset, so callers must return before using it.
bool FadeTool::FirstPresent(std::initializer_list<Slot> order, Slot& out)
{
    for (Slot slot : order)
        if (Has(slot)) {
            out = slot;
            return true;
        }
    return false;
}

void FadeTool::WriteAll(std::initializer_list<Slot> order, float alpha)
{
    for (Slot slot : order)
        if (Has(slot)) WriteAlpha(slot, alpha);
}

// ---- lifecycle ----

void FadeTool::Awake()
{
    // The result of AnythingToFade is dropped; the call is made for its warning about an object
    // with no target.
    if (startFadedOut) SetToMinAlpha();
    AnythingToFade();
}

void FadeTool::OnDisable()
{
    // Switched off itself (not through a parent): the layer-change duty ends with it.
    if (deactivateOnLayerChange && !gameObject()->activeSelf()) {
        layerChange_.Reset();
        deactivateOnLayerChange = false;
    }
}

void FadeTool::OnDestroy()
{
    // The subscribed callback captures this, so the subscription must not outlive the component.
    layerChange_.Reset();
    deactivateOnLayerChange = false;
}

// ---- parameters ----

void FadeTool::SetFadeParameters(float newMinAlpha, float newMaxAlpha, float newDuration)
{
    fadeAlphaMin = newMinAlpha;
    fadeAlphaMax = newMaxAlpha;
    fadeAlphaDuration = newDuration;
}

void FadeTool::SetPulsParameters(float newMinAlpha, float newMaxAlpha, float newDuration)
{
    pulsMin = newMinAlpha;
    pulsMax = newMaxAlpha;
    pulsDuration = newDuration;
}

// ---- starts ----

void FadeTool::StartFadeIn(bool pulsAfterFadeIn, Callback fadeInDone, float newDuration)
{
    // On an inactive object the alpha jumps to fadeAlphaMax, and neither the pulsing nor
    // fadeInDone follows.
    if (!gameObject()->activeInHierarchy()) {
        SetToMaxAlpha();
        return;
    }
    StopCoroutines();
    isInPulsState = pulsAfterFadeIn;
    maxAlpha = fadeAlphaMax;
    minAlpha = fadeAlphaMin;
    // Exactly -1 selects the stored duration; 0 or any other negative value skips the routine and
    // applies the end alpha at once.
    duration = newDuration == -1.0f ? fadeAlphaDuration : newDuration;
    if (duration > 0.0f) {
        StartFadeRoutine(Direction::In, [this, fadeInDone = std::move(fadeInDone)] {
            // Pulsing starts before the caller's completion runs, so a completion that calls
            // StopPuls does stop it.
            if (isInPulsState) StartPulsing();
            if (fadeInDone) fadeInDone();
        });
        return;
    }
    SetToMaxAlpha();
    if (isInPulsState) StartPulsing();
    if (fadeInDone) fadeInDone();
}

void FadeTool::StartFadeOut(Callback fadeDone, float newDuration)
{
    if (gameObject()->activeInHierarchy()) {
        StopCoroutines();
        maxAlpha = fadeAlphaMax;
        minAlpha = fadeAlphaMin;
        duration = newDuration == -1.0f ? fadeAlphaDuration : newDuration;
        if (duration > 0.0f) {
            StartFadeRoutine(Direction::Out, std::move(fadeDone));
            isInPulsState = false;
            return;
        }
    }
    // Reached by an inactive object as well as by a zero duration, and fadeDone runs in both
    // cases.
    SetToMinAlpha();
    if (fadeDone) fadeDone();
}

void FadeTool::StartPulsing()
{
    // These overwrite the limits of the previous fade, so IsFadedOut and the readiness queries
    // measure against the pulse range from here on.
    minAlpha = pulsMin;
    maxAlpha = pulsMax;
    duration = pulsDuration;
    Puls();
}

void FadeTool::Puls()
{
    if (!gameObject()->activeInHierarchy()) return;
    // One dip only: out to minAlpha, then back in to maxAlpha if the object is still active. The
    // second fade has no completion, so nothing repeats.
    StartFadeRoutine(Direction::Out, [this] {
        if (gameObject()->activeInHierarchy()) StartFadeRoutine(Direction::In, {});
    });
}

void FadeTool::StopPuls()
{
    // The alpha stays wherever the stopped fade left it.
    StopCoroutines();
    isInPulsState = false;
}

void FadeTool::Flash(float time)
{
    if (!gameObject()->activeInHierarchy() || FadeInProgress()) return;
    SpriteRenderer* sprite = Sprite();
    if (!sprite) return;
    const float third = time / 3.0f;
    maxAlpha = 1.0f;
    minAlpha = 0.0f;
    // With time 0.9 and a sprite alpha of 0.5, third is 0.3, so the rise lasts 0.15 s and the fall
    // 0.6 s. At alpha 0 the rise has no length and the sprite goes straight to 1.
    duration = sprite->color.a * third;
    StartFadeRoutine(Direction::In, [this, third] {
        // Must be set before the second fade starts, because FadeRoutine copies duration at its
        // beginning.
        duration = 2.0f * third;
        if (gameObject()->activeInHierarchy()) StartFadeRoutine(Direction::Out, {});
    });
}

// A stopped fade does not reach the end of FadeRoutine, so its completion is never called. The
// list matters because a new fade does not stop an older one of its direction, and the two handle
// fields hold only the newest.
void FadeTool::StopCoroutines()
{
    // Taken out first: a stopped routine must not find itself in the list again.
    auto running = std::move(running_);
    running_.clear();
    for (auto& [run, handle] : running) StopRoutine(handle);
    StopRoutine(fadeInCoroutine);
    StopRoutine(fadeOutCoroutine);
    fadeInCoroutine.Reset();
    fadeOutCoroutine.Reset();
}

// ---- setters ----

void FadeTool::SetToMinAlpha()
{
    // Without the stop, a running fade would write over this alpha on its next frame.
    StopCoroutines();
    WriteAll({Slot::Image, Slot::Sprite, Slot::Text, Slot::Skeleton, Slot::Mesh}, fadeAlphaMin);
}

void FadeTool::SetToMaxAlpha()
{
    StopCoroutines();
    for (Slot slot : {Slot::Image, Slot::Text, Slot::Sprite, Slot::Skeleton, Slot::Mesh}) {
        if (!Has(slot)) continue;
        // A sprite already at the maximum is left unwritten.
        if (slot == Slot::Sprite && AlphaOf(slot) == fadeAlphaMax) continue;
        WriteAlpha(slot, fadeAlphaMax);
    }
}

void FadeTool::SetToAlpha(float alpha)
{
    StopCoroutines();
    WriteAll({Slot::Image, Slot::Sprite, Slot::Text, Slot::Skeleton, Slot::Mesh}, alpha);
}

// ---- queries ----

float FadeTool::GetCurrentAlpha()
{
    Slot slot;
    // -1 lies outside the alpha range and means that there is nothing to fade.
    if (!FirstPresent({Slot::Image, Slot::Sprite, Slot::Text, Slot::Skeleton, Slot::Mesh}, slot)) return -1.0f;
    return AlphaOf(slot);
}

bool FadeTool::IsFadedOut()
{
    Slot slot;
    if (!FirstPresent({Slot::Image, Slot::Sprite, Slot::Text, Slot::Skeleton, Slot::Mesh}, slot)) return false;
    // minAlpha comes from the last fade or pulse started: after a pulse with pulsMin 0.4, an alpha
    // of 0.45 still counts as faded out.
    return AlphaOf(slot) <= minAlpha + 0.1f;
}

bool FadeTool::IsFadedIn()
{
    Slot slot;
    if (!FirstPresent({Slot::Image, Slot::Sprite, Slot::Text, Slot::Skeleton, Slot::Mesh}, slot)) return false;
    return AlphaOf(slot) >= minAlpha + 0.1f;
}

bool FadeTool::IsReadyToFadeOut()
{
    if (!AnythingToFade()) return false;
    // A running fade counts as ready whatever its alpha, so it can be turned round midway.
    if (FadeInProgress()) return true;
    return GetCurrentAlpha() >= minAlpha + 0.1f;
}

bool FadeTool::IsReadyToFadeIn()
{
    if (FadeInProgress() || !gameObject()->activeInHierarchy()) return true;
    Slot slot;
    if (!FirstPresent({Slot::Image, Slot::Sprite, Slot::Text, Slot::Skeleton, Slot::Mesh}, slot)) return true;
    // With maxAlpha 1, an alpha of 0.85 is ready and 0.95 is not.
    return AlphaOf(slot) <= maxAlpha - 0.1f;
}

bool FadeTool::IsVisible()
{
    Slot slot;
    // Text is asked first here, unlike in the other queries, and an object without a target counts
    // as visible.
    if (!FirstPresent({Slot::Text, Slot::Image, Slot::Sprite, Slot::Skeleton, Slot::Mesh}, slot)) return true;
    // The comparison is in double: 0.2f widens to slightly more than 0.2, so an alpha set to 0.2f
    // counts as visible.
    return static_cast<double>(AlphaOf(slot)) > 0.2;
}

bool FadeTool::AnythingToFade()
{
    Slot slot;
    if (FirstPresent({Slot::Image, Slot::Sprite, Slot::Text, Slot::Skeleton, Slot::Mesh}, slot)) return true;
    Debug::LogWarning("Has nothing to fade. Remove fadetool on " + name());
    return false;
}

// ---- layer change ----

void FadeTool::SetToDeactivateOnLayerChange()
{
    // Outside a level there is no layer change to wait for.
    if (!layerChange_.active())
        if (LevelContext* context = LevelContext::Current())
            layerChange_ = context->onChangeGameLayerDone.Subscribe([this] { OnGameLayerChangeDone(); });
    deactivateOnLayerChange = true;
}

void FadeTool::OnGameLayerChangeDone()
{
    if (!deactivateOnLayerChange) return;
    layerChange_.Reset();
    // Cleared before SetActive, so the OnDisable that follows finds no duty left to end.
    deactivateOnLayerChange = false;
    gameObject()->SetActive(false);
}

// ---- routines ----

void FadeTool::StartFadeRoutine(Direction direction, Callback done)
{
    unsigned& counter = direction == Direction::In ? fadeInRun_ : fadeOutRun_;
    // The run number tells this fade from later ones of the same direction.
    const unsigned run = ++counter;
    RoutineHandle handle = StartRoutine(FadeRoutine(direction, run, std::move(done)));
    // A fade that ended within its first step has already run its completion.
    if (!handle.IsRunning()) return;
    // The two directions count separately but share the list, so the lowest bit keeps keys apart:
    // run 3 is 7 going in and 6 going out.
    running_.emplace_back(run * 2 + (direction == Direction::In ? 1u : 0u), handle);
    if (counter == run) (direction == Direction::In ? fadeInCoroutine : fadeOutCoroutine) = handle;
}

void FadeTool::FinishRoutine(Direction direction, unsigned run)
{
    const unsigned key = run * 2 + (direction == Direction::In ? 1u : 0u);
    // A fade that ends within its first step is not listed yet, and then this removes nothing.
    running_.erase(std::remove_if(running_.begin(), running_.end(), [key](const auto& e) { return e.first == key; }),
                   running_.end());
    const unsigned counter = direction == Direction::In ? fadeInRun_ : fadeOutRun_;
    // An older fade that ends must not clear the handle of a newer one.
    if (counter == run) (direction == Direction::In ? fadeInCoroutine : fadeOutCoroutine).Reset();
}

Routine FadeTool::FadeRoutine(Direction direction, unsigned run, Callback done)
{
    const bool in = direction == Direction::In;
    const float startTime = Time::time();
    // The target and duration are copied because a later start may change the members while this
    // fade is still running.
    const float target = in ? maxAlpha : minAlpha;
    const float fadeDuration = duration;
    // The slots take turns against one start time: the first one present animates for the whole
    // duration, and those after it go straight to the target.
    for (Slot slot : {Slot::Text, Slot::Image, Slot::Sprite, Slot::Skeleton, Slot::Mesh}) {
        if (!Has(slot)) continue;
        const Color start = ColorOf(slot);
        const bool colourTarget = slot == Slot::Text || slot == Slot::Image || slot == Slot::Sprite;
        while (fadeDuration > Time::time() - startTime) {
            // The component may have gone during the wait for the frame.
            if (!Has(slot)) break;
            const float current = AlphaOf(slot);
            // Writes only while the alpha still has to move in the fade's direction; otherwise the
            // loop just waits out the time. Going out, text and image are stepped while above 0,
            // the others while above the target.
            const bool step = in ? target > current
                                 : (slot == Slot::Text || slot == Slot::Image) ? current > 0.0f : current > target;
            if (step) {
                Color value;
                if (slot == Slot::Sprite && fastColor)
                    value = in ? Shared::FadeColorEaseOut(startTime, fadeDuration, start, start.a, target)
                               : Shared::FadeColorEaseIn(startTime, fadeDuration, start, start.a, target);
                else
                    value = Shared::FadeColor(startTime, fadeDuration, start, start.a, target);
                if (colourTarget)
                    WriteColor(slot, value);
                else
                    WriteAlpha(slot, value.a);
            }
            co_await Wait::NextFrame{};
        }
        if (!Has(slot)) continue;
        // Text and image end on their remembered colour; the sprite keeps its current one.
        if (slot == Slot::Text || slot == Slot::Image)
            WriteColor(slot, start.WithAlpha(target));
        else
            WriteAlpha(slot, target);
    }
    // Must come before done: the completion may start or stop fades, and StopCoroutines would
    // otherwise find this routine in the list while it is still running.
    FinishRoutine(direction, run);
    if (done) done();
}

void FadeTool::Describe(FieldTable<FadeTool>& t)
{
    t.Field("fadeAlphaMin", &FadeTool::fadeAlphaMin);
    t.Field("fadeAlphaMax", &FadeTool::fadeAlphaMax);
    t.Field("fastColor", &FadeTool::fastColor);
    t.Field("startFadedOut", &FadeTool::startFadedOut);
    t.Field("fadeAlphaDuration", &FadeTool::fadeAlphaDuration, ContentRanges::kSeconds);
    // StartFadeIn is overloaded, so the cast picks the form that takes a single float.
    t.Method("StartFadeIn", static_cast<void (FadeTool::*)(float)>(&FadeTool::StartFadeIn));
    t.Method("SetToMinAlpha", &FadeTool::SetToMinAlpha);
    t.Method("SetToMaxAlpha", &FadeTool::SetToMaxAlpha);
    t.Method("SetToAlpha", &FadeTool::SetToAlpha);
    t.Method("Flash", &FadeTool::Flash);
    t.Method("Puls", &FadeTool::Puls);
    t.Method("StopPuls", &FadeTool::StopPuls);
}
