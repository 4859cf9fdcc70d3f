/*
 * Converts points, rotation and scale between a transform's local space and the world by walking
 * the parent chain on every call. Nothing is cached, so a changed parent shows at once in its
 * children. ApplyLocal and UndoLocal are the single steps, and the point conversions and positions
 * are built from them.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/GameObject.h"

namespace {

// Applies one transform's own scale, rotation and offset to a point in its local space.
Vector3 ApplyLocal(const Transform& t, Vector3 p)
{
    // The order is scale, rotate, then offset. With scale (2,1,1), 90 degrees and offset (5,0,0),
    // the point (1,0,0) becomes (2,0,0), then (0,2,0), then (5,2,0).
    const Vector3 s = t.localScale();
    p = Vector3(p.x * s.x, p.y * s.y, p.z * s.z);
    const float angle = t.localEulerAngles().z * Mathf::Deg2Rad;
    if (angle != 0.0f) {
        const float c = Mathf::Cos(angle), sn = Mathf::Sin(angle);
        p = Vector3(p.x * c - p.y * sn, p.x * sn + p.y * c, p.z);
    }
    return p + t.localPosition();
}

Vector3 UndoLocal(const Transform& t, Vector3 p)
{
    // Takes the steps of ApplyLocal in reverse, so (5,2,0) from the example there returns to
    // (1,0,0).
    p = p - t.localPosition();
    const float angle = t.localEulerAngles().z * Mathf::Deg2Rad;
    if (angle != 0.0f) {
        const float c = Mathf::Cos(-angle), sn = Mathf::Sin(-angle);
        p = Vector3(p.x * c - p.y * sn, p.x * sn + p.y * c, p.z);
    }
    const Vector3 s = t.localScale();
    // An axis scaled to zero has no inverse; it gives 0 instead of a division by zero.
    return Vector3(s.x != 0.0f ? p.x / s.x : 0.0f, s.y != 0.0f ? p.y / s.y : 0.0f, s.z != 0.0f ? p.z / s.z : 0.0f);
}

} // namespace

Transform* Transform::parent() const
{
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const
{
    Vector3 p = ApplyLocal(*this, local);
    for (const Transform* t = parent(); t; t = t->parent()) p = ApplyLocal(*t, p);
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const
{
    const Transform* chain[64];
    int n = 0;
    for (const Transform* t = this; t && n < 64; t = t->parent()) chain[n++] = t;
    // The outermost parent was applied last, so it is undone first, ending with this transform.
    for (int i = n - 1; i >= 0; --i) world = UndoLocal(*chain[i], world);
    return world;
}

Vector3 Transform::position() const
{
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world)
{
    const Transform* p = parent();
    // localPosition_ lives in the parent's space, so the parent's inverse is used and not this
    // transform's own.
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

float Transform::rotationZ() const
{
    // An own angle of 30 under a parent scaled (-1,1) and turned by 10 gives -30 + 10 = -20. The
    // sum is not wrapped into a fixed range.
    float angle = localEuler_.z;
    for (const Transform* t = parent(); t; t = t->parent()) {
        const Vector3 s = t->localScale();
        // A mirroring parent flips the sense of every rotation below it.
        if ((s.x < 0.0f) != (s.y < 0.0f)) angle = -angle;
        angle += t->localEulerAngles().z;
    }
    return angle;
}

Vector3 Transform::lossyScale() const
{
    // A plain product per axis that takes no account of rotations in the chain: (2,1,1) under
    // (3,3,1) gives (6,3,1).
    Vector3 s = localScale_;
    for (const Transform* t = parent(); t; t = t->parent()) s = Vector3::Scale(s, t->localScale());
    return s;
}
