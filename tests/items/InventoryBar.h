#pragma once

// A real inventory bar for the tests: below the bar's object, "Background" (an image with a fade
// tool), "ButtonHolder" with `slots` slot buttons (button, image, fade tool, holder; all off), and
// the selection outline (an image with a fade tool, off). runLifecycle is false while a scene is
// being built (its lifecycle runs when the scene loads).

#include "core/fade/FadeTool.h"
#include "items/inventory/InventoryObject.h"
#include "items/inventory/InventoryUI.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/level/InterfaceFadeTargets.h"

#include <memory>

struct InventoryBarParts {
    InventoryUI* bar = nullptr;
    GameObject* background = nullptr;
    GameObject* outline = nullptr;
    std::vector<Button*> slots;
};

template <class T>
T* AttachForBar(GameObject* o, bool runLifecycle)
{
    return static_cast<T*>(o->AttachComponent(std::make_unique<T>(), runLifecycle));
}

inline void AddFadingImage(GameObject* o, bool runLifecycle)
{
    AttachForBar<RectTransform>(o, runLifecycle);
    AttachForBar<Image>(o, runLifecycle);
    AttachForBar<ImageFadeTarget>(o, runLifecycle);
    AttachForBar<FadeTool>(o, runLifecycle);
}

inline InventoryBarParts AddInventoryBar(GameObject* barObject, int slots, bool runLifecycle)
{
    InventoryBarParts parts;
    AttachForBar<RectTransform>(barObject, runLifecycle);
    parts.bar = AttachForBar<InventoryUI>(barObject, runLifecycle);
    parts.background = GameObject::Create("Background", barObject);
    AddFadingImage(parts.background, runLifecycle);
    parts.background->SetActive(false);
    GameObject* holder = GameObject::Create("ButtonHolder", barObject);
    AttachForBar<RectTransform>(holder, runLifecycle);
    for (int i = 0; i < slots; ++i) {
        GameObject* slot = GameObject::Create("Slot" + std::to_string(i), holder);
        AddFadingImage(slot, runLifecycle);
        parts.slots.push_back(AttachForBar<Button>(slot, runLifecycle));
        AttachForBar<InventoryObjectHolder>(slot, runLifecycle);
        slot->SetActive(false);
    }
    parts.outline = GameObject::Create("Outline", barObject);
    AddFadingImage(parts.outline, runLifecycle);
    parts.outline->SetActive(false);
    parts.bar->buttonOutline = parts.outline;
    return parts;
}
