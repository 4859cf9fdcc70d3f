/*
 * Works out each frame which collider pairs touch and tells listeners what changed since the frame
 * before. Step first snapshots every shape's corners and bounds, then gathers overlapping pairs
 * into found_, and compares that sorted list with pairs_ to get the parted and the entered ones.
 * The new list replaces the old before anyone is told, so ContactCount is already current inside a
 * listener. A listener must not call Step, which would clear the lists being walked.
 */
#include "platform/physics/ContactSystem.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/TriggerListener2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LifecycleCall.h"
#include "platform/scene/SceneRuntime.h"

#include <algorithm>
#include <iterator>

namespace {

Rect BoundsOf(const std::vector<Vector2>& points)
{
    // A shape without points gets an empty rectangle at the origin; Polygon2D::Overlap later
    // rejects it for having under three corners.
    if (points.empty()) return Rect();
    Vector2 lo = points[0], hi = points[0];
    for (const Vector2& p : points) {
        lo = Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

} // namespace

ContactSystem::ContactSystem(SceneRuntime& runtime) : runtime_(runtime)
{
    hook_ = runtime_.AddPhaseHook(FramePhase::Contacts, [this] { Step(); });
}

void ContactSystem::Step()
{
    const auto& colliders = runtime_.lists().Of<Collider2D>().Ordered();
    // Only ever grows, so the point lists keep their capacity; entries past colliders.size() are
    // stale and must not be read.
    if (shapes_.size() < colliders.size()) shapes_.resize(colliders.size());
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        Shape& s = shapes_[i];
        s.collider = static_cast<Collider2D*>(colliders[i].typed);
        s.collider->WorldPoints(s.points);
        s.bounds = BoundsOf(s.points);
    }
    found_.clear();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        const Shape& t = shapes_[i];
        if (!t.collider->isTrigger) continue;
        for (std::size_t j = 0; j < colliders.size(); ++j) {
            const Shape& o = shapes_[j];
            if (j == i || o.collider->gameObject() == t.collider->gameObject()) continue;
            // Triggers at 2 and 5 are paired while i is 2 and skipped while i is 5.
            if (o.collider->isTrigger && j < i) continue; // the pair of two triggers is made once
            if (!t.collider->ReactsTo(o.collider->contactLayer) || !o.collider->ReactsTo(t.collider->contactLayer)) continue;
            const Rect& a = t.bounds;
            const Rect& b = o.bounds;
            // Strict comparisons let touching bounds through, since touching borders count as
            // overlap.
            if (a.xMax() < b.xMin() || b.xMax() < a.xMin() || a.yMax() < b.yMin() || b.yMax() < a.yMin()) continue;
            if (!Polygon2D::Overlap(t.points, o.points)) continue;
            found_.push_back({t.collider->GetInstanceID(), o.collider->GetInstanceID(), t.collider, o.collider});
        }
    }
    // set_difference needs both lists in the same order; pairs_ was sorted when it was found_.
    std::sort(found_.begin(), found_.end());
    parted_.clear();
    std::set_difference(pairs_.begin(), pairs_.end(), found_.begin(), found_.end(), std::back_inserter(parted_));
    entered_.clear();
    std::set_difference(found_.begin(), found_.end(), pairs_.begin(), pairs_.end(), std::back_inserter(entered_));
    pairs_.swap(found_);
    for (Pair& p : parted_) {
        Collider2D* a = p.trigger.Get();
        Collider2D* b = p.other.Get();
        if (a && b) {
            Tell(a, *b, false);
            Tell(b, *a, false);
        }
    }
    for (Pair& p : entered_) {
        Collider2D* a = p.trigger.Get();
        Collider2D* b = p.other.Get();
        // Looked up anew for each pair, because a listener told earlier may have destroyed a
        // collider.
        if (!a || !b) continue;
        Tell(a, *b, true);
        Tell(b, *a, true);
    }
}

void ContactSystem::Tell(Collider2D* to, Collider2D& other, bool enter)
{
    GameObject* object = to->gameObject();
    if (!object->activeInHierarchy()) return;
    for (ITriggerListener2D* listener : object->GetComponents<ITriggerListener2D>())
        GuardedCall(enter ? "OnTriggerEnter2D" : "OnTriggerExit2D", dynamic_cast<const Component*>(listener), [&] {
            if (enter)
                listener->OnTriggerEnter2D(other);
            else
                listener->OnTriggerExit2D(other);
        });
}
