/*
 * Builds the requests handed to the heroine's states and gives their text forms. Constructors that
 * stand for one particular state write it into the base field, while the others leave it at
 * _stateCount. Tiles are narrowed to stairs tiles on the way in, so mcSteps can be empty and is
 * tested before use.
 */
#include "characters/MC_StateParameters.h"

#include "platform/content/EnumTable.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/TileScript.h"

#include <limits>

// These are the names that MC_MoveSpeedTypeName returns, so a new speed needs an entry here.
HUSH_REGISTER_ENUM(MC_MoveSpeedType,
                   {{"run", MC_MoveSpeedType::run}, {"walk", MC_MoveSpeedType::walk}, {"none", MC_MoveSpeedType::none}});

namespace {

const char* BoolText(bool b) { return b ? "True" : "False"; }

} // namespace

std::string MC_MoveSpeedTypeName(MC_MoveSpeedType type) { return EnumToString(type); }

std::string MC_StateParameters::ToString() const
{
    std::string text = "state " + MC_StateTypeName(state);
    if (shouldStopBeforeState) text += std::string(" shouldStopBeforeState ") + BoolText(shouldStopBeforeState);
    return text;
}

MC_ParametersStop::MC_ParametersStop()
    : stopPoint(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                std::numeric_limits<float>::infinity())
{
}

MC_ParametersStairs::MC_ParametersStairs(TileScript* onStairsSteps, MoveDirection mcDir)
    : mcDirection(mcDir), mcSteps(dynamic_cast<TileStairs*>(onStairsSteps)), isOnStairs(true)
{
}

MC_ParametersStairs::MC_ParametersStairs(TileScript* firstSteps, int /*xDirToStairs*/, bool isAtBottom)
    : mcSteps(dynamic_cast<TileStairs*>(firstSteps)), isOnStairs(false), mcIsAtBottom(isAtBottom)
{
    state = MC_StateType::Stairs;
    // Without a stairs tile the flight is taken to rise to the right.
    const int d = mcSteps ? mcSteps->downToUpXDir : 1;
    // The sign of d tells which way the flight rises. With d = -1 it rises to the left, so she
    // goes SlopeUpLeft from the bottom and SlopeDownRight from the top. Zero counts as rising to
    // the left.
    if (isAtBottom)
        mcDirection = d > 0 ? MoveDirection::SlopeUpRight : MoveDirection::SlopeUpLeft;
    else
        mcDirection = d > 0 ? MoveDirection::SlopeDownLeft : MoveDirection::SlopeDownRight;
}

std::string MC_ParametersStairs::ToString() const
{
    // The handle is resolved when the text is made, so a missing tile prints as "null".
    const TileStairs* steps = mcSteps.Get();
    return MC_StateParameters::ToString() + " start " + (steps ? steps->name() : std::string("null")) +
           " mcIsAtBottom " + BoolText(mcIsAtBottom) + " lastStandMoveState " + MC_MoveSpeedTypeName(lastStandMoveState);
}

MC_ParametersStandMove::MC_ParametersStandMove() { state = MC_StateType::StandMove; }

MC_ParametersStandMove::MC_ParametersStandMove(MC_MoveSpeedType newMoveState) : startSpeedType(newMoveState)
{
    // Assigned in the body because a constructor cannot initialise a base class's member in its
    // own list.
    state = MC_StateType::StandMove;
}
