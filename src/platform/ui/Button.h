#pragma once

// A control that runs its click list when a press that began on it is released over it. The
// EventSystem delivers presses; code can click it directly with Click(). While held it tints its
// target graphic (the Graphic on its own object when none is set) with pressedColor, and with
// disabledColor while it cannot be used. Lives on its object like any component.

#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/Binding.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"

#include <vector>

class Button : public Behaviour {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<Binding> onClick;
    // Raised after the click list on every click.
    Event<> clicked;

    // Interactable, enabled, active, and no canvas group above it forbids it.
    bool IsInteractable() const;
    // Runs the click list, then the event; does nothing when the button cannot be used.
    void Click();
    // The event system holds it down (true) and lets go (false); only the tint changes.
    void SetPressed(bool pressed);
    bool pressed() const { return pressed_; }
    // The graphic the tint goes to; null when there is none.
    Graphic* graphic() const;

    void LateUpdate() override { ApplyTint(); }
    void OnDisable() override;

    static void Describe(FieldTable<Button>& t);

private:
    void ApplyTint();

    bool pressed_ = false;
};
