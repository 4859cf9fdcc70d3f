#pragma once

// Her camera point as the rooms and the lifts read it (IRoomHeroine), set by the test; put on the
// heroine's object beside the fixture's stand-in.

#include "core/layer/GameLayerSeams.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

class CameraPointHeroine : public Behaviour, public IRoomHeroine {
public:
    void SetPosition(Vector3) override {}
    Vector3 CameraTargetPos() override { return point; }
    Color GetColor() override { return Color::white(); }
    void SetShaderColor(Color) override {}
    void ChangeColor(Color, float) override {}
    Vector3 point;
};
