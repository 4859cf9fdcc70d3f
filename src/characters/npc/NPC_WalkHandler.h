#pragma once

// An NPC action handler that walks its NPC to a stop point: an optional animation sequence before
// the walk, the walk (turning before and after as authored), then an optional sequence after it or
// an animation handler, and on arrival the listed objects are switched on (scene items among them
// are enabled by the game, tile group separators among them make their change). Lives with its
// object; a callback that arrives after the handler is gone does nothing.

#include "characters/npc/NPC_ActionHandler.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"

#include <vector>

class AnimationSequence;
class GameObject;
class NPC_AnimationHandler;

class NPC_WalkHandler : public NPC_ActionHandler {
public:
    // Authored.
    std::vector<Handle<GameObject>> activateOnArriveList;
    Handle<GameObject> stopPoint; // its world x is the goal
    bool turnBeforeMove = false;
    bool turnAfterMove = false;
    Handle<AnimationSequence> animationsBeforeWalk;
    Handle<AnimationSequence> animationsAfterWalk;
    Handle<NPC_AnimationHandler> animationHandler;
    // An older single entry of the list, switched on before the list.
    Handle<GameObject> activateOnArrive;

    // The sequence before the walk, when there is one, then the walk; see the header comment.
    void DoActions() override;
    // The arrival's activation: activateOnArrive, then each object of the list, switched on; a scene
    // item among them is enabled by the game, an enabled tile group separator makes its change.
    void ActivateOnArrive();

    static void Describe(FieldTable<NPC_WalkHandler>& t);

private:
    void StartWalk();
    void Arrived();
};
