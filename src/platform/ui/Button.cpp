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
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(*gameObject());
}

void Button::Click()
{
    if (!IsInteractable()) return;
    InvokeAll(onClick);
    clicked.Raise();
}

void Button::SetPressed(bool pressed)
{
    pressed_ = pressed;
    ApplyTint();
}

Graphic* Button::graphic() const
{
    if (Graphic* g = targetGraphic.Get()) return g;
    return gameObject()->GetComponent<Graphic>();
}

void Button::OnDisable()
{
    pressed_ = false;
    if (Graphic* g = graphic()) g->tint = disabledColor;
}

void Button::ApplyTint()
{
    Graphic* g = graphic();
    if (!g) return;
    g->tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}
