#pragma once

// A control that runs its click list when a press that began on it is released over it. The
// EventSystem delivers presses and tells it when the mouse pointer hovers over it; code can click
// it directly with Click(). Its state (normal, highlighted, pressed, disabled) picks the tint of
// its target graphic (the Graphic on its own object when none is set). A click that runs plays
// clickSound first. Lives on its object like any component.

#include "platform/audio/AudioSource.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/Binding.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/LookupStamp.h"
#include "platform/ui/Graphic.h"

#include <vector>

class CanvasGroup;

class Button : public Behaviour {
public:
    // The tints of the button's states, as one set that code can keep and put back.
    struct ColorBlock {
        Color normalColor = Color::white();
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        bool operator==(const ColorBlock&) const = default;
    };
    // The toolkit's default set.
    static ColorBlock DefaultColorBlock() { return {}; }

    // What the button shows. Disabled wins over the others, pressed over highlighted.
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    std::vector<Binding> onClick;
    // Played on every click that runs (from a press or from Click()); none when empty.
    Handle<AudioSource> clickSound;

    // The four tints as one set, and all four set at once.
    ColorBlock colors() const { return {normalColor, highlightedColor, pressedColor, disabledColor}; }
    void SetColors(const ColorBlock& block);
    // Raised after the click list on every click.
    Event<> clicked;

    // Interactable, enabled, active, and no canvas group above it forbids it.
    bool IsInteractable() const;
    // Plays clickSound, runs the click list, then raises the event; does nothing (and plays
    // nothing) when the button cannot be used.
    void Click();
    // The event system holds it down (true) and lets go (false); only the tint changes.
    void SetPressed(bool pressed);
    bool pressed() const { return pressed_; }
    // The event system tells it whether the mouse pointer is over it; only the tint changes.
    void SetHighlighted(bool highlighted);
    bool highlighted() const { return highlighted_; }
    // The state now, and its tint from the colour set.
    State currentState() const;
    Color StateColor(State state) const;
    // The graphic the tint goes to; null when there is none.
    Graphic* graphic() const;

    void LateUpdate() override { ApplyTint(); }
    void OnDisable() override;

    static void Describe(FieldTable<Button>& t);

private:
    void ApplyTint();
    // No enabled canvas group on the object or above it forbids presses.
    bool GroupsAllowPresses() const;

    bool pressed_ = false;
    bool highlighted_ = false;
    // The tint is set every frame: the own graphic and the canvas groups above are looked up
    // once and kept while the scenes keep their structure.
    mutable Handle<Graphic> ownGraphic_;
    mutable LookupStamp ownGraphicStamp_;
    mutable std::vector<Handle<CanvasGroup>> groups_;
    mutable LookupStamp groupsStamp_;
};
