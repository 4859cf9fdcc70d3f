/*
 * Converts between commands, movement directions, step vectors and signed x steps, and gives both
 * enums their text names. The conversions are plain switches and comparisons without shared state,
 * so they can be called in any order. A cross direction survives the trip to a command and back,
 * while a slope loses its sideways part on the way.
 */
#include "core/shared/MoveDirection.h"

#include "platform/content/EnumTable.h"

HUSH_REGISTER_ENUM(UserCommand, {{"Up", UserCommand::Up},
                                 {"Left", UserCommand::Left},
                                 {"Right", UserCommand::Right},
                                 {"Down", UserCommand::Down},
                                 {"None", UserCommand::None},
                                 {"NumberOfDirections", UserCommand::NumberOfDirections}});
// The two enums share their first five names but differ at value 5, which reads
// "NumberOfDirections" as a command and "NumberMoveDirectionsInCross" as a direction.
HUSH_REGISTER_ENUM(MoveDirection, {{"Up", MoveDirection::Up},
                                   {"Left", MoveDirection::Left},
                                   {"Right", MoveDirection::Right},
                                   {"Down", MoveDirection::Down},
                                   {"None", MoveDirection::None},
                                   {"NumberMoveDirectionsInCross", MoveDirection::NumberMoveDirectionsInCross},
                                   {"SlopeUpLeft", MoveDirection::SlopeUpLeft},
                                   {"SlopeUpRight", MoveDirection::SlopeUpRight},
                                   {"SlopeDownLeft", MoveDirection::SlopeDownLeft},
                                   {"SlopeDownRight", MoveDirection::SlopeDownRight}});

// Not the opposite of IsVertical: the slopes and None give false in both.
bool MoveDirectionMath::IsHorizontal(MoveDirection dir)
{
    return dir == MoveDirection::Left || dir == MoveDirection::Right;
}

bool MoveDirectionMath::IsVertical(MoveDirection dir)
{
    return dir == MoveDirection::Up || dir == MoveDirection::Down;
}

// Wider than IsVertical, since a slope passes here and fails there. Code that must tell a stair
// flight from a straight climb cannot rely on this test alone.
bool MoveDirectionMath::IsUp(MoveDirection dir)
{
    return dir == MoveDirection::Up || dir == MoveDirection::SlopeUpLeft || dir == MoveDirection::SlopeUpRight;
}

bool MoveDirectionMath::IsDown(MoveDirection dir)
{
    return dir == MoveDirection::Down || dir == MoveDirection::SlopeDownLeft ||
           dir == MoveDirection::SlopeDownRight;
}

MoveDirection MoveDirectionMath::UserCommandToMoveDir(UserCommand command)
{
    switch (command) {
    case UserCommand::Up: return MoveDirection::Up;
    case UserCommand::Left: return MoveDirection::Left;
    case UserCommand::Right: return MoveDirection::Right;
    case UserCommand::Down: return MoveDirection::Down;
    // NumberOfDirections has to end here: a plain cast of its value 5 would yield
    // NumberMoveDirectionsInCross instead of None.
    default: return MoveDirection::None;
    }
}

// Slopes are folded by their vertical part, so SlopeDownLeft (8) becomes Down (3), and
// UserCommandToMoveDir then returns Down, not the slope.
UserCommand MoveDirectionMath::MoveDirToCommand(MoveDirection direction)
{
    switch (direction) {
    case MoveDirection::Up:
    case MoveDirection::SlopeUpLeft:
    case MoveDirection::SlopeUpRight: return UserCommand::Up;
    case MoveDirection::Left: return UserCommand::Left;
    case MoveDirection::Right: return UserCommand::Right;
    case MoveDirection::Down:
    case MoveDirection::SlopeDownLeft:
    case MoveDirection::SlopeDownRight: return UserCommand::Down;
    default: return UserCommand::None;
    }
}

Vector2 MoveDirectionMath::DirToVec(MoveDirection moveDir)
{
    switch (moveDir) {
    case MoveDirection::Up: return {0.0f, 1.0f};
    case MoveDirection::Left: return {-1.0f, 0.0f};
    case MoveDirection::Right: return {1.0f, 0.0f};
    case MoveDirection::Down: return {0.0f, -1.0f};
    // The diagonals are not normalized: their length is about 1.41, so multiplying by a speed
    // moves that much farther than along a cross direction.
    case MoveDirection::SlopeUpLeft: return {-1.0f, 1.0f};
    case MoveDirection::SlopeUpRight: return {1.0f, 1.0f};
    case MoveDirection::SlopeDownLeft: return {-1.0f, -1.0f};
    case MoveDirection::SlopeDownRight: return {1.0f, -1.0f};
    default: return {0.0f, 0.0f};
    }
}

MoveDirection MoveDirectionMath::XDirToMoveDir(int xDir)
{
    return xDir < 0 ? MoveDirection::Left : MoveDirection::Right;
}

UserCommand MoveDirectionMath::XDirToCommand(int xDir)
{
    return xDir < 0 ? UserCommand::Left : UserCommand::Right;
}

std::string MoveDirectionName(MoveDirection dir) { return EnumToString(dir); }
std::string UserCommandName(UserCommand command) { return EnumToString(command); }
