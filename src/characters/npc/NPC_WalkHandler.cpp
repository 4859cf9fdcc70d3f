/*
 * Runs a walk as a chain of callbacks: an optional sequence, the NPC's own walk to the x of the
 * stop point, then the arrival. Each link is started by the end of the one before, so no step here
 * waits or polls. On arrival the closing sequence or the animation handler is started first, and
 * the objects are switched on in the same call.
 */
#include "characters/npc/NPC_WalkHandler.h"

#include "characters/npc/AnimationSequence.h"
#include "characters/npc/NPC_AnimationHandler.h"
#include "characters/npc/NPC_SkeletonController.h"
#include "items/actions/ActionTool.h"
#include "items/scene/SceneItem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <functional>

HUSH_REGISTER_COMPONENT(NPC_WalkHandler);

namespace {

// The callbacks hold the handler by handle: the sequences and the walk may end after it is gone.
void StartHandler(const Handle<NPC_AnimationHandler>& handler)
{
    if (NPC_AnimationHandler* h = handler.Get()) h->StartNPC();
}

} // namespace

void NPC_WalkHandler::DoActions()
{
    if (AnimationSequence* before = animationsBeforeWalk.Get()) {
        Handle<NPC_WalkHandler> self(this);
        before->StartAnimation([self] {
            if (NPC_WalkHandler* h = self.Get()) h->StartWalk();
        });
        // Without this return the walk would start under the sequence and then a second time from
        // its callback.
        return;
    }
    StartWalk();
}

void NPC_WalkHandler::StartWalk()
{
    // The x is read once, when the walk starts, so moving the stop point later does not change the
    // goal.
    GameObject* stop = stopPoint.Get();
    if (!stop) {
        Debug::LogError("StartWalking missing stop point " + name());
        return;
    }
    NPC_SkeletonController* npc = npcController.Get();
    if (!npc) return;
    Handle<NPC_WalkHandler> self(this);
    npc->WalkToPoint(nullptr, stop->transform().position().x, nullptr, turnBeforeMove, turnAfterMove, [self] {
        if (NPC_WalkHandler* h = self.Get()) h->Arrived();
    });
}

void NPC_WalkHandler::Arrived()
{
    if (AnimationSequence* after = animationsAfterWalk.Get()) {
        // An empty function is passed on when there is no animation handler. The lambda copies
        // that handle instead of using this object, so the NPC handler can still start after the
        // walk handler is gone.
        std::function<void()> done;
        if (animationHandler) done = [handler = animationHandler] { StartHandler(handler); };
        after->StartAnimation(std::move(done));
    } else {
        StartHandler(animationHandler);
    }
    // Does not wait for the closing sequence to call back.
    ActivateOnArrive();
}

void NPC_WalkHandler::ActivateOnArrive()
{
    if (GameObject* single = activateOnArrive.Get()) {
        single->SetActive(true);
        if (SceneItem* item = single->GetComponent<SceneItem>()) item->EnabledByGame();
    }
    for (const Handle<GameObject>& entry : activateOnArriveList) {
        GameObject* obj = entry.Get();
        // A lost entry is skipped with a warning, so the objects after it are still switched on.
        if (!obj) {
            Debug::LogWarning("Null obj added to walkhandler " + name());
            continue;
        }
        obj->SetActive(true);
        if (SceneItem* item = obj->GetComponent<SceneItem>()) item->EnabledByGame();
        if (auto* separator = obj->GetComponent<ActionToolTileGroupSeparator>(); separator && separator->enabled())
            separator->MakeChanges();
    }
}

void NPC_WalkHandler::Describe(FieldTable<NPC_WalkHandler>& t)
{
    t.Base<NPC_ActionHandler>();
    t.Field("activateOnArriveList", &NPC_WalkHandler::activateOnArriveList);
    t.Field("stopPoint", &NPC_WalkHandler::stopPoint);
    t.Field("turnBeforeMove", &NPC_WalkHandler::turnBeforeMove);
    t.Field("turnAfterMove", &NPC_WalkHandler::turnAfterMove);
    t.Field("animationsBeforeWalk", &NPC_WalkHandler::animationsBeforeWalk);
    t.Field("animationsAfterWalk", &NPC_WalkHandler::animationsAfterWalk);
    t.Field("animationHandler", &NPC_WalkHandler::animationHandler);
    t.Field("activateOnArrive", &NPC_WalkHandler::activateOnArrive);
}
