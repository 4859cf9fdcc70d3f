#pragma once

// A 2D parallax layer of a game layer: it widens as the camera zooms in (by parallaxFactor world
// units between the widest zoom-out and size 0), spreads its marked children (Parallax2DLayerChild)
// with its width, and shifts against the camera's offset from where the layer started. At the
// widest zoom it has the width of the level's border, its children stand where they were authored
// and it does not shift. A layer without a reference width (no border) or without a widest zoom
// is off and never moves.

#include "core/layer/GameLayerObject.h"
#include "platform/content/FieldTable.h"

class Transform;

class Parallax2DLayer : public GameLayerObject {
public:
    float parallaxFactor = 0.0f;
    float widthOrginal = 0.0f;
    float widthNow = 0.0f;
    float maxZoom = 0.0f;
    float worldX0 = 0.0f;

    // Takes the start x, the border's width and the widest zoom, then sizes and places the layer.
    void Initialize();
    void UpdateSize();
    void Move();
    // Places the marked children below parent by the current width.
    void RepositionChildren(Transform* parent);

    static void Describe(FieldTable<Parallax2DLayer>& t);
};
