#pragma once

// The vocabulary of every movement decision of the heroine. A UserCommand is what the path manager
// asks of the current state in one frame; a MoveDirection is the direction of a movement, the four
// cross directions plus the four diagonals of a stair flight. The first five values of both agree,
// and a command's value doubles as an index into the neighbourhood analysis' request array.
// MoveDirectionMath converts and classifies; it has no state and every operation is pure.

#include "platform/math/Vector.h"

#include <string>

enum class UserCommand {
    Up = 0,
    Left = 1,
    Right = 2,
    Down = 3,
    None = 4,
    NumberOfDirections = 5,
};

enum class MoveDirection {
    Up = 0,
    Left = 1,
    Right = 2,
    Down = 3,
    None = 4,
    NumberMoveDirectionsInCross = 5,
    SlopeUpLeft = 6,
    SlopeUpRight = 7,
    SlopeDownLeft = 8,
    SlopeDownRight = 9,
};

class MoveDirectionMath {
public:
    MoveDirectionMath() = default;

    // Left and Right only.
    static bool IsHorizontal(MoveDirection dir);
    // Up and Down only; the slopes are not vertical.
    static bool IsVertical(MoveDirection dir);
    // Up, SlopeUpLeft, SlopeUpRight.
    static bool IsUp(MoveDirection dir);
    // Down, SlopeDownLeft, SlopeDownRight.
    static bool IsDown(MoveDirection dir);
    // Up, Left, Right, Down keep their value; None, NumberOfDirections and any other value give None.
    static MoveDirection UserCommandToMoveDir(UserCommand command);
    // Cross directions keep their value, slopes become Up or Down; anything outside 0..9 gives None.
    static UserCommand MoveDirToCommand(MoveDirection direction);
    // Unit steps (slopes diagonal); None and unknown values give (0, 0).
    static Vector2 DirToVec(MoveDirection moveDir);
    // An x direction (+1 right, -1 left) as a horizontal direction: < 0 gives Left, anything else Right.
    static MoveDirection XDirToMoveDir(int xDir);
    // The same rule for a command.
    static UserCommand XDirToCommand(int xDir);
};

// "Up", "Left", ... "SlopeDownRight"; the number for a value without a name.
std::string MoveDirectionName(MoveDirection dir);
std::string UserCommandName(UserCommand command);
