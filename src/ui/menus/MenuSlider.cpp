/*
 * Turns the held mouse button into a value: Update tests the press against the slider's screen
 * rectangle, and SetValue clamps the result and moves the knob.
 */
#include "ui/menus/MenuSlider.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Input.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(MenuSlider);

void MenuSlider::SetValue(float newValue)
{
    value = std::clamp(newValue, 0.0f, 1.0f);
    if (RectTransform* knob = handle.Get()) {
        // Both anchors sit at the value with no offset, so the knob keeps its place when its
        // parent's width changes.
        knob->anchorMin.x = value;
        knob->anchorMax.x = value;
        knob->anchoredPosition.x = 0.0f;
    }
}

void MenuSlider::Update()
{
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const Rect area = rect->ScreenRect();
    const Vector3 pointer = Input::mousePosition();
    // Decided on the press frame alone: a drag may leave the rectangle and go on, while a press
    // begun outside never takes hold.
    if (Input::GetMouseButtonDown(0))
        dragging_ = pointer.x >= area.x && pointer.x <= area.x + area.width && pointer.y >= area.y &&
                    pointer.y <= area.y + area.height;
    if (!Input::GetMouseButton(0)) {
        dragging_ = false;
        return;
    }
    // With a left edge of 100 and a width of 400, a pointer at 200 gives 0.25; the width test
    // prevents a division by zero.
    if (dragging_ && area.width > 0.0f) SetValue((pointer.x - area.x) / area.width);
}

void MenuSlider::Describe(FieldTable<MenuSlider>& t)
{
    t.Field("value", &MenuSlider::value);
    t.Field("handle", &MenuSlider::handle);
    t.Method("SetValue", &MenuSlider::SetValue);
}
