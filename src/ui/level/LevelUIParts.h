#pragma once

// What the level interface asks of the parts that higher floors put on its objects: the inventory
// bar (a child of the level interface) and the tutorial screen (on the level manager's object in the
// tutorial scene). Both lay themselves out from the level preset.

#include "platform/math/Vector.h"
#include "ui/settings/IngameUISettings.h"

// The inventory bar.
class ILevelInventoryBar : public IUISettings<IngameUISettings> {
public:
    // The screen point (pixels, bottom-left origin) lies on the bar's background while it shows.
    virtual bool ContainsPoint(Vector2 screenPoint) = 0;
};

// The tutorial scene's own screen: in that scene it alone is laid out from the preset.
class ILevelTutorialScreen : public IUISettings<IngameUISettings> {};
