#pragma once

// Passes the parallax camera's zoom and moves to the 2D parallax layers of its game layer: its own
// layer when its object carries one, else every layer below it. The layers are sized and placed at
// start, after every zoom change, after every camera move in x and after every finished layer
// change.

#include "core/layer/GameLayerObject.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"

#include <vector>

class Parallax2DCamera;
class Parallax2DLayer;

class Parallax2DHandler : public GameLayerObject {
public:
    Handle<Parallax2DCamera> parallaxCamera;
    std::vector<Handle<Parallax2DLayer>> parallaxLayers;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void InitializeLayers();
    void UpdateParallaxLayerSize();
    void MoveParallaxLayers();
    void OnGameLayerChanged();

    static void Describe(FieldTable<Parallax2DHandler>& t);

private:
    std::vector<Subscription> subscriptions_;
};
