/*
 * Runs a derived handler's DoActions either inside the StartNPC call or after a wait in a routine.
 */
#include "characters/npc/NPC_ActionHandler.h"

#include "platform/content/EnumTable.h"

HUSH_REGISTER_ENUM(NPC_ActionHandler::NPC_Start, {{"OnActionStart", NPC_ActionHandler::NPC_Start::OnActionStart},
                                                  {"OnActionChange", NPC_ActionHandler::NPC_Start::OnActionChange},
                                                  {"OnActionDone", NPC_ActionHandler::NPC_Start::OnActionDone},
                                                  {"OnTimelineSignal", NPC_ActionHandler::NPC_Start::OnTimelineSignal}});

void NPC_ActionHandler::StartNPC()
{
    // No handle is kept for the routine, so a second StartNPC during the wait does not cancel the
    // first: DoActions then runs twice.
    if (delay > 0.0f) StartRoutine(DelayedActions(delay));
    else DoActions();
}

Routine NPC_ActionHandler::DelayedActions(float seconds)
{
    co_await Wait::Seconds{seconds};
    DoActions();
}
