#pragma once

// A set of sprites that change colour together (the sprite group fade track colours it): the
// authored entries, then, at creation, every sprite renderer of the object and its active
// descendants. Lives with its object.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

#include <vector>

class SpriteRenderer;

class SpriteFaderGroup : public Behaviour {
public:
    std::vector<Handle<SpriteRenderer>> spriteChildren;

    void Awake() override;
    // The colour of the first sprite; opaque green when the list is empty.
    Color GetCurrentColor() const;
    // Every sprite of the list takes c.
    void SetColor(Color c);

    static void Describe(FieldTable<SpriteFaderGroup>& t);
};
