#pragma once

// The base of the NPC action handlers: components on a scene action's object that make an NPC react
// at one of the action's moments (its start, its change moment, its end) or when an authored
// timeline signal calls StartNPC. The scene action gathers them through IActionNPC when it starts
// and starts each at its moment; a handler keeps no state between runs. A delayed start is a
// routine on the handler's object and ends with it. Lives with its object.

#include "core/layer/GameLayerObject.h"
#include "items/actions/SceneAction.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/routine/Routine.h"

class NPC_SkeletonController;

class NPC_ActionHandler : public GameLayerObject, public IActionNPC {
public:
    // The moment the handler starts at; the first three are the scene action's moments.
    enum class NPC_Start { OnActionStart = 0, OnActionChange = 1, OnActionDone = 2, OnTimelineSignal = 3 };

    // Authored.
    float delay = 0.0f; // seconds between the moment and the handler's work
    NPC_Start startEvent = NPC_Start::OnActionStart;
    Handle<NPC_SkeletonController> npcController;

    int StartEventOf() const override { return static_cast<int>(startEvent); }
    // With a delay above 0 the work runs that many seconds later (a routine on this object);
    // otherwise at once, within this call. Bindable, for timeline signals.
    void StartNPC() override;
    // The handler's work.
    virtual void DoActions() = 0;
    // The heroine leaves the action; nothing by default.
    void LeaveNPC() override {}

    template <class D>
    static void Describe(FieldTable<D>& t)
    {
        t.Field("delay", &NPC_ActionHandler::delay, ContentRanges::kSeconds);
        t.Field("startEvent", &NPC_ActionHandler::startEvent);
        t.Field("npcController", &NPC_ActionHandler::npcController);
        t.Method("StartNPC", &NPC_ActionHandler::StartNPC);
    }

private:
    Routine DelayedActions(float seconds);
};
