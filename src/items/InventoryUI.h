#pragma once

// The inventory bar: its slots answer clicks or not, and the bar fades as a whole (through the
// FadeTool on its object, when it has one). A click on a slot raises onInventoryButtonClicked with
// the slot's object, or with none when the selected slot is clicked again. On the inventory's
// object or below it; lives with the level scene.

#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class FadeTool;
class InventoryObject;

class InventoryUI : public Behaviour {
public:
    Event<InventoryObject*> onInventoryButtonClicked;

    // A slot was clicked: marks it and raises the event with obj, or unmarks it and raises the event
    // with none when obj is the marked one. Ignored while the slots do not answer clicks.
    void ButtonClicked(InventoryObject* obj);
    // The slot of obj leaves its selected look.
    void UnselectButton(InventoryObject* obj);
    InventoryObject* MarkedObject() const { return marked_.Get(); }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool Interactable() const { return interactable_; }
    // The bar is shown (not faded out).
    bool IsVisible() const { return visible_; }
    void FadeIn(float duration);
    void FadeOut(float duration);

    static void Describe(FieldTable<InventoryUI>& t);

private:
    FadeTool* Fade();
    Handle<InventoryObject> marked_;
    bool interactable_ = true;
    bool visible_ = false;
};
