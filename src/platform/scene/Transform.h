#pragma once

// The placement of a game object: local position, Euler rotation in degrees and scale, relative to
// its parent. World values go through the parent chain. A negative x scale mirrors the children;
// only rotation about z matters for a side-view 2D game, x and y rotations are kept but ignored.

#include "platform/math/Vector.h"

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e) { localEuler_ = e; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 position() const;
    // Places the object at a world position, whatever its parents are.
    void SetPosition(Vector3 world);
    // World rotation about z in degrees (sum of the chain, mirrored by negative x scales).
    float rotationZ() const;
    Vector3 lossyScale() const;

    void Translate(Vector3 delta) { localPosition_ += delta; }
    // Local point of this transform to world space and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

private:
    GameObject* owner_;
    Vector3 localPosition_;
    Vector3 localEuler_;
    Vector3 localScale_ = Vector3::one();
};
