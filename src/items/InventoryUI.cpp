/*
 * Turns slot clicks into a single marked object plus an event, and fades the bar. The mark and the
 * visible flag change at once, before the event or the fade starts, so callers can rely on them
 * straight away.
 */
#include "items/InventoryUI.h"

#include "core/fade/FadeTool.h"
#include "items/InventoryObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

HUSH_REGISTER_COMPONENT(InventoryUI);

void InventoryUI::Describe(FieldTable<InventoryUI>& t) { t.Method("ButtonClicked", &InventoryUI::ButtonClicked); }

FadeTool* InventoryUI::Fade() { return gameObject()->GetComponent<FadeTool>(); }

void InventoryUI::ButtonClicked(InventoryObject* obj)
{
    if (!interactable_ || !obj) return;
    if (marked_ == obj) {
        // The mark changes before the event, so listeners read the new value. Clicking A twice
        // raises A, then none; clicking A and then B raises A, then B, with no none in between.
        marked_.Reset();
        onInventoryButtonClicked.Raise(nullptr);
        return;
    }
    marked_ = obj;
    onInventoryButtonClicked.Raise(obj);
}

void InventoryUI::UnselectButton(InventoryObject* obj)
{
    // None clears whatever mark there is. Another object's mark is kept, so dropping an old
    // selection can't wipe the mark of a slot clicked since.
    if (!obj || marked_ == obj) marked_.Reset();
}

void InventoryUI::FadeIn(float duration)
{
    // Recorded even when no fade can run, because the bar has no FadeTool or its object is
    // inactive.
    visible_ = true;
    FadeTool* fade = Fade();
    if (fade && gameObject()->activeInHierarchy()) fade->StartFadeIn(duration);
}

void InventoryUI::FadeOut(float duration)
{
    visible_ = false;
    FadeTool* fade = Fade();
    if (fade && gameObject()->activeInHierarchy()) fade->StartFadeOut({}, duration);
}

bool InventoryUI::ContainsPoint(Vector2 screenPoint)
{
    GameObject* background = gameObject()->FindChild("Background");
    if (!background || !background->activeInHierarchy()) return false;
    // The background's rectangle is converted from canvas to screen units so that it can be
    // compared with screenPoint.
    const Rect r = RectTransform::CanvasToScreenRect(RectTransform::CanvasOf(*background), RectTransform::CanvasRectOf(*background));
    // With x from 100 to 300, a point at 100 is inside and one at 300 is outside.
    return screenPoint.x >= r.x && screenPoint.x < r.xMax() && screenPoint.y >= r.y && screenPoint.y < r.yMax();
}

void InventoryUI::UpdateDeviceUISettings(IngameUISettings* settings)
{
    if (!settings) return;
    margins.Copy(settings->inventoryMargins);
    buttonSize = settings->inventoryButtonSize;
}
