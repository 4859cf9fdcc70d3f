#pragma once

// A one-off animation of the heroine, authored on its own object: the animation to play once, the
// loop that follows it, a delay, her moves (in tiles, x forward in her facing) at its start and end,
// and the moment at which the scene action's changes happen. The hide action holds two of them
// (into and out of hiding), which her hiding state plays; the hide action also reads their lengths
// and sound delays. A plain data component; lives with its object.

#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/skeleton/AnimationReference.h"

#include <cstdint>
#include <string>

class AnimationCustom : public Behaviour {
public:
    // When the action's changes happen: as the animation starts, CustomEventTime seconds later, or
    // when it is done.
    enum class ActionEvent { OnStart = 0, OnCustomTime = 1, OnAnimationDone = 2 };

    AnimationReference customAnimation;
    // Looped afterwards; an empty name: her default idle.
    AnimationReference afterLoop;
    std::string ID;
    float animationDelay = 0.0f;
    Vector2 moveTilesVectorOnStart;
    Vector2 moveTilesVectorOnDone;
    ActionEvent actionChangeEvent = ActionEvent::OnAnimationDone;
    float CustomEventTime = 0.0f;
    // Whole seconds the hide action waits before it plays its sound for this animation.
    std::uint64_t audioDelay = 0;
    // Older single x values of the two moves; taken over at start when not 0.
    float moveTileOnStart = 0.0f;
    float moveTileOnDone = 0.0f;

    void Start() override;

    // The moves in world units: (x, y) x tile size, z 0.
    Vector3 GetMoveOnStart() const;
    Vector3 GetMoveOnDone() const;
    // The x moves in world units; 0 when not set.
    float MoveOnStart() const;
    float MoveOnDone() const;
    // The duration of customAnimation in seconds; 0 when its data or animation cannot be found.
    float AnimationLength() const;
    // "AnimationCustom name <animation> afterLoop <loop>", "null" for an empty name.
    std::string ToString() const;

    static void Describe(FieldTable<AnimationCustom>& t);
};
