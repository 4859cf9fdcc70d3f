/*
 * Turns her at most once, toward the goal or into the action's view direction.
 */
#include "characters/states/ActionFacing.h"

#include "characters/MC_Script.h"
#include "items/actions/SceneAction.h"

void ActionFacing::Face(MC_Script& mc, SceneAction& action, float minTurnMargin)
{
    if (action.HasAddedGoal()) {
        // Eyes at 5 and goal at 3 give 2: with a margin of 0.5 she turns if she gazes right.
        const float d = mc.EyePosition().x - action.GetActionGoal().x;
        if ((d < -minTurnMargin && mc.GazeXDirection() < 0) || (d > minTurnMargin && mc.GazeXDirection() > 0))
            mc.ChangeGazeXDirection();
        return;
    }
    if (action.viewDirection == LookDirection::Left && mc.GazeXDirection() > 0) mc.ChangeGazeXDirection();
    if (action.viewDirection == LookDirection::Right && mc.GazeXDirection() < 0) mc.ChangeGazeXDirection();
}
