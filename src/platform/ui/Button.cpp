/*
 * Folds the button's own flag, its enabled state and the canvas groups above it into one state,
 * and writes that state's colour to a graphic's tint. Setters store a flag or colours and then
 * re-tint at once; LateUpdate re-tints too, which picks up changes made elsewhere, such as a group
 * being locked. Click asks the same IsInteractable question before it runs anything.
 */
#include "platform/ui/Button.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

HUSH_REGISTER_COMPONENT(Button);

void Button::Describe(FieldTable<Button>& t)
{
    t.Field("interactable", &Button::interactable);
    t.Field("targetGraphic", &Button::targetGraphic);
    t.Field("normalColor", &Button::normalColor);
    t.Field("pressedColor", &Button::pressedColor);
    t.Field("disabledColor", &Button::disabledColor);
    t.Field("highlightedColor", &Button::highlightedColor);
    t.Field("onClick", &Button::onClick);
    t.Field("clickSound", &Button::clickSound);
    t.Method("Click", &Button::Click);
}

void Button::SetColors(const ColorBlock& block)
{
    normalColor = block.normalColor;
    highlightedColor = block.highlightedColor;
    pressedColor = block.pressedColor;
    disabledColor = block.disabledColor;
    ApplyTint();
}

bool Button::IsInteractable() const
{
    return interactable && isActiveAndEnabled() && GroupsAllowPresses();
}

bool Button::GroupsAllowPresses() const
{
    // Only the list of groups is cached. Their flags are read on every call, so switching a group
    // on or off counts at once without a new walk up the parents.
    if (!groupsStamp_.Holds()) {
        groups_.clear();
        for (const GameObject* o = gameObject(); o; o = o->parent())
            for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) groups_.emplace_back(g);
        groupsStamp_.Take();
    }
    for (const Handle<CanvasGroup>& h : groups_)
        if (const CanvasGroup* g = h.Get(); g && g->enabled() && !g->interactable) return false;
    return true;
}

void Button::Click()
{
    if (!IsInteractable()) return;
    // Played before the list runs: a list that closes the panel holding the source still sounds.
    if (AudioSource* sound = clickSound.Get()) sound->Play();
    InvokeAll(onClick);
    clicked.Raise();
}

void Button::SetPressed(bool pressed)
{
    pressed_ = pressed;
    ApplyTint();
}

void Button::SetHighlighted(bool highlighted)
{
    highlighted_ = highlighted;
    ApplyTint();
}

Button::State Button::currentState() const
{
    // A held button whose group gets locked shows Disabled while pressed_ stays set, so it shows
    // Pressed again if unlocked before the release.
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (highlighted_) return State::Highlighted;
    return State::Normal;
}

Color Button::StateColor(State state) const
{
    switch (state) {
    case State::Highlighted:
        return highlightedColor;
    case State::Pressed:
        return pressedColor;
    case State::Disabled:
        return disabledColor;
    case State::Normal:
        break;
    }
    return normalColor;
}

Graphic* Button::graphic() const
{
    if (Graphic* g = targetGraphic.Get()) return g;
    if (!ownGraphicStamp_.Holds()) {
        ownGraphic_ = gameObject()->GetComponent<Graphic>();
        // Stamped even when no Graphic was found, so a miss is not searched for again every frame.
        ownGraphicStamp_.Take();
    }
    return ownGraphic_.Get();
}

void Button::OnDisable()
{
    pressed_ = false;
    highlighted_ = false;
    // Written directly rather than through ApplyTint, so the colour does not depend on what
    // isActiveAndEnabled() answers during this call.
    if (Graphic* g = graphic()) g->tint = disabledColor;
}

void Button::ApplyTint()
{
    Graphic* g = graphic();
    if (!g) return;
    g->tint = StateColor(currentState());
}
