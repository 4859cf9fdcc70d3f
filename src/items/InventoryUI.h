#pragma once

// The inventory bar: its slots answer clicks or not, and the bar fades as a whole (through the
// FadeTool on its object, when it has one). A click on a slot raises onInventoryButtonClicked with
// the slot's object, or with none when the selected slot is clicked again. On the inventory's
// object or below it; lives with the level scene.

#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"
#include "ui/level/LevelUIParts.h"

class FadeTool;
class InventoryObject;

class InventoryUI : public Behaviour, public ILevelInventoryBar {
public:
    // The bar's insets and slot size from the level preset.
    Margins margins;
    float buttonSize = 110.0f;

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

    // The child "Background" is active and the point, in its rectangle, lies inside it (left and
    // bottom edges included, right and top excluded).
    bool ContainsPoint(Vector2 screenPoint) override;
    // The margins and the slot size from the preset.
    void UpdateDeviceUISettings(IngameUISettings* settings) override;

    static void Describe(FieldTable<InventoryUI>& t);

private:
    FadeTool* Fade();
    Handle<InventoryObject> marked_;
    bool interactable_ = true;
    bool visible_ = false;
};
