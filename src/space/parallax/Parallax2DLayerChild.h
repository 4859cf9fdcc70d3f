#pragma once

// Marks a child of a 2D parallax layer that spreads out with the layer's width. Its authored local
// position is recorded once (at creation, or at the first ask when it was not).

#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

class Parallax2DLayerChild : public Behaviour {
public:
    // The local position as first recorded; zero means not recorded.
    Vector3 worldX0;

    void Awake() override { (void)OriginalLocalPosition(); }
    Vector3 OriginalLocalPosition();

    static void Describe(FieldTable<Parallax2DLayerChild>& t);
};
