#pragma once

// A light switch shared by a set of scene items. While it is off, its items use their dark action
// handlers and dark sprite sets and a dark overlay covers the area; switched on, they get their
// normal handlers and sprites back. A general action toggles it; the level save keeps turnedOff.
// Lives with its object; the items and the overlay belong to the scene.

#include "core/layer/GameLayerObject.h"
#include "platform/base/Handle.h"

#include <vector>

class FadeTool;
class SceneItem;

class ItemLight : public GameLayerObject {
public:
    std::vector<Handle<SceneItem>> items;
    // The dark overlay, fully shown while the light is off; may be none.
    Handle<FadeTool> lightOff;
    bool turnedOff = true;

    bool TurnedOff() const { return turnedOff; }
    void SetTurnedOff(bool off) { turnedOff = off; }

    // Every item takes the light's state; the overlay is set at once (full alpha while off, none while on).
    void Start() override;
    // Flips the light: the items take the new state and the overlay fades in (now off) or out (now on)
    // over the item fade time.
    void ToggleLight();

    static void Describe(FieldTable<ItemLight>& t);

private:
    void TellItems();
};
