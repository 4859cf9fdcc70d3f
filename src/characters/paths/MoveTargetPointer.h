#pragma once

// The marker of the heroine's walk target: shown at the end goal of a path when the path starts,
// hidden again by an event at the end of its own authored animation. A child of the level object;
// its authored type says which requests it answers (path following asks for SolenneMoveTarget).
// Lives as long as the level scene.

#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

class LevelManager;

class MoveTargetPointer : public Behaviour {
public:
    enum class ShowType { None = 0, SolenneMoveTarget = 1, UserTap = 2 };

    ShowType type = ShowType::UserTap;

    // Nothing unless st is the pointer's type. Otherwise its object is switched on, placed at
    // (p.x, p.y, 0) and set to the depth of key Foreground (95) in the current game layer. z is ignored.
    void ShowAtPosition(Vector2 p, ShowType st, float z);
    // Switches the pointer's object off; bound to the event at the end of its animation.
    void AnimationsDone();

    // The level's pointer: the first one below the level manager's object, inactive ones included;
    // none when the level has none.
    static MoveTargetPointer* OfLevel(::LevelManager* level);

    static void Describe(FieldTable<MoveTargetPointer>& t);
};
