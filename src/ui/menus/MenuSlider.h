#pragma once

// A horizontal slider of the menus, 0 to 1: a press or a drag inside its rectangle sets the value
// from the pointer's place along it, and its handle (optional) follows the value. Its owner reads
// the value each frame. Lives with its scene object.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class RectTransform;

class MenuSlider : public Behaviour {
public:
    float value = 0.5f;
    Handle<RectTransform> handle;

    // Clamped to 0..1; moves the handle.
    void SetValue(float newValue);
    void Update() override;

    static void Describe(FieldTable<MenuSlider>& t);

private:
    bool dragging_ = false;
};
