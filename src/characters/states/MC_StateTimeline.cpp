/*
 * Gives the heroine over to a timeline by clearing her move goal, and takes her back in
 * TimelineStateEnded, which starts Idle before it changes to StandIdle.
 */
#include "characters/states/MC_StateTimeline.h"

#include "characters/MC_Script.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"

HUSH_REGISTER_COMPONENT(MC_StateTimeline);

void MC_StateTimeline::StateBegin(const MC_StateParametersPtr& /*parameters*/)
{
    if (MC_Script* mc = MainCharacter()) mc->ResetMoveGoal();
}

void MC_StateTimeline::TimelineStateEnded()
{
    Console::Log("MC_state", "TimelineStateEnded");
    MC_Script* mc = MainCharacter();
    if (!mc) return;
    StartAnimation(MC_Animation::Idle, 1.0f);
    // The timeline may have moved her, so her tile is worked out again before StandIdle begins.
    mc->UpdateCurrentTile();
    ChangeToNewState(MC_StateType::StandIdle, nullptr);
}

void MC_StateTimeline::Describe(FieldTable<MC_StateTimeline>& t)
{
    t.Method("TimelineStateEnded", &MC_StateTimeline::TimelineStateEnded);
}
