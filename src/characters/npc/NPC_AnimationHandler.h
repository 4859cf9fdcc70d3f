#pragma once

// An NPC action handler that changes its NPC's idle set-up (timing, default idle, add-ons) and then
// does one thing by its type: plays an animation, moves the NPC to a place (onto another game layer
// when the place lies in one), turns it, sends it to idle or tints it by its room's colour boxes.
// Lives with its object.

#include "characters/npc/NPC_ActionHandler.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/skeleton/AnimationReference.h"

#include <vector>

class GameObject;

class NPC_AnimationHandler : public NPC_ActionHandler {
public:
    // The numbers have gaps; content names the members.
    enum class NPC_AnimationType { Animation = 0, MoveNow = 3, Turn = 4, Idle = 5, StopRandomIdle = 6, RoomColor = 8, None = 9 };

    // Authored. An animation reference with an empty name counts as none.
    NPC_AnimationType type = NPC_AnimationType::Animation;
    AnimationReference npcAnimation;
    AnimationReference newIdle;
    std::vector<AnimationReference> newIdleAddOns;
    // (min, max) seconds between add-ons; (-1, -1) leaves the NPC's timing as it is.
    Vector2 newIdleTime{-1.0f, -1.0f};
    // Empties the add-ons, sets their timing to (0, 0) and stops the running add-on wait.
    bool removeIdleAddOns = false;
    Handle<GameObject> moveToPosition;

    // The common idle changes, then the type's work; nothing without an NPC.
    void DoActions() override;

    static void Describe(FieldTable<NPC_AnimationHandler>& t);

private:
    void MoveNow(NPC_SkeletonController& npc);
    void RoomColor(NPC_SkeletonController& npc);
};
