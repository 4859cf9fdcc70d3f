#pragma once

// Finds the trigger contacts once per frame, in the engine's contacts phase (after input, before
// Update): every pair of an enabled trigger collider and another enabled collider on another
// object, both switched on, each on a contact layer the other's mask holds, whose shapes overlap.
// Pairs that are new this frame are told to the listeners of both objects (ITriggerListener2D), in
// engine order; pairs that parted are told first. Two triggers make one pair. Owned by the app (or
// a test) for the run, made after the engine; without one, no contacts are reported.

#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

#include <utility>
#include <vector>

class Collider2D;
class SceneRuntime;

class ContactSystem {
public:
    explicit ContactSystem(SceneRuntime& runtime);

    // The per-frame work (the phase hook calls it).
    void Step();
    // The pairs in contact after the last step.
    std::size_t ContactCount() const { return pairs_.size(); }

private:
    struct Pair {
        int triggerId;
        int otherId;
        Handle<Collider2D> trigger;
        Handle<Collider2D> other;
        bool operator<(const Pair& o) const { return std::pair(triggerId, otherId) < std::pair(o.triggerId, o.otherId); }
    };
    struct Shape {
        Collider2D* collider;
        Rect bounds;
        std::vector<Vector2> points;
    };

    void Tell(Collider2D* to, Collider2D& other, bool enter);

    SceneRuntime& runtime_;
    Subscription hook_;
    std::vector<Pair> pairs_; // sorted
    std::vector<Pair> found_; // this step's, kept for its capacity (as the two below)
    std::vector<Pair> parted_;
    std::vector<Pair> entered_;
    std::vector<Shape> shapes_;
};
