#pragma once

// Advances and evaluates every playing TimelinePlayer once per frame, in the engine's timelines
// phase (after routines, before LateUpdate). Owned by the app (or a test) for the run, made after
// the engine; without one, players only evaluate when Play, Resume or Evaluate is called.

#include "platform/base/Event.h"
#include "platform/base/Handle.h"

#include <vector>

class SceneRuntime;
class TimelinePlayer;

class TimelineSystem {
public:
    explicit TimelineSystem(SceneRuntime& runtime);

    // The per-frame work (the phase hook calls it): each enabled player on an active object, in
    // scene and hierarchy order, steps by the frame's scaled delta.
    void Step();

private:
    SceneRuntime& runtime_;
    Subscription hook_;
    std::vector<Handle<TimelinePlayer>> players_; // the list Step collects into, kept for its capacity
};
