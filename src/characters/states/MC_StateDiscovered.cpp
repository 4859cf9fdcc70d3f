/*
 * Holds her in the default idle while discovered and restores normal playback speed on leaving;
 * both steps do nothing without a heroine or skeleton.
 */
#include "characters/states/MC_StateDiscovered.h"

#include "characters/MC_Script.h"
#include "platform/content/ComponentRegistry.h"

HUSH_REGISTER_COMPONENT(MC_StateDiscovered);

void MC_StateDiscovered::StateBegin(const MC_StateParametersPtr& /*parameters*/)
{
    MC_Script* mc = MainCharacter();
    if (MC_SkeletonController* skeleton = mc ? mc->Skeleton() : nullptr) skeleton->StartDefaultIdle();
}

void MC_StateDiscovered::LeaveState(MC_StateType /*newState*/)
{
    MC_Script* mc = MainCharacter();
    // Reset whatever the next state is, so its animations start at normal speed.
    if (MC_SkeletonController* skeleton = mc ? mc->Skeleton() : nullptr) skeleton->AnimationSpeed(1.0f);
}
