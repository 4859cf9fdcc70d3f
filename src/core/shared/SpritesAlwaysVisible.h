#pragma once

// A designer list of scene objects whose sprites stay visible; level data that nothing in play
// reads except the lookup by name. Lives with its scene.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <string_view>
#include <vector>

class SpritesAlwaysVisible : public Behaviour {
public:
    std::vector<Handle<GameObject>> SpriteGameObjects;

    // The first listed object whose name equals goName exactly; null when none (or it is gone).
    GameObject* GetObjectWithName(std::string_view goName) const;

    static void Describe(FieldTable<SpritesAlwaysVisible>& t);
};
