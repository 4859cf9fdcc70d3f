#pragma once

// Hands presses on interface controls to those controls before the game's own tap handling. One
// is current at a time: the earliest enabled one still enabled; others wait. Each frame, in the
// engine's input phase (after the input is sampled, so before every Update of that frame), the
// current one looks at the left mouse button or, without a mouse press, the first touch. A press
// goes to the topmost raycast-target graphic under it (last drawn canvas first, then the last
// drawn graphic); the nearest Button at or above that graphic becomes the selected object and is
// held down, and a release over the same button clicks it. A press that lands on any raycast
// target counts as consumed for that frame, so game code can ignore it. On a device without a
// touch screen it also tells the interactable button under the mouse pointer that it is
// highlighted (a finger never hovers). A press on a text field (an InputField at or above the
// graphic, with no Button nearer) selects the field, which then has the keyboard until the selection
// moves. Lives on its object like any component.

#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <vector>

class Button;
class Graphic;

class EventSystem : public Behaviour {
public:
    // The acting event system; null when none is enabled.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Selects an object (null clears the selection). A text field on the object that loses the
    // selection gives the keyboard back; one on the object that takes it takes the keyboard.
    void SetSelectedGameObject(GameObject* object);
    // Whether the pointer (the mouse, or any touch) is over a raycast target now.
    bool IsPointerOverGameObject() const;
    // Whether a press that began this frame landed on a raycast target.
    bool PressConsumedThisFrame() const;
    // The topmost raycast-target graphic under a screen point (pixels, bottom-left origin).
    static Graphic* RaycastTop(Vector2 screenPoint);
    // Every raycast-target graphic under a screen point, topmost first.
    static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
    // The button the mouse pointer is over, as of this frame's input phase; null on a touch
    // screen, or over nothing that can be clicked.
    Button* hoveredButton() const { return hovered_.Get(); }

    // One frame of pointer handling; the input-phase hook calls it on the current system.
    void Process();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(FieldTable<EventSystem>& t);

private:
    void ProcessPress();
    void BeginPress(Vector2 point);
    void EndPress(Vector2 point);
    // Moves the highlight to the button under the mouse pointer (or to none).
    void UpdateHover();
    void SetHovered(Button* button);

    Handle<GameObject> selected_;
    Handle<Button> pressed_;
    Handle<Button> hovered_;
    // Where the pointer was and how the scenes stood when the hover was last worked out.
    bool hoverLooked_ = false;
    Vector2 hoverPointer_;
    std::uint64_t hoverStructure_ = 0;
    Handle<Graphic> hoverHit_;
    // Which pointer holds the press: -1 the mouse, else a touch's finger id.
    int pressPointer_ = -1;
    bool pressing_ = false;
    long long consumedFrame_ = -1;
    Subscription hook_;
};
