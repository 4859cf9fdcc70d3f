/*
 * Checks the conversions between directions, user commands, unit steps and the sign of x, using
 * tables of plain numbers. The tables run past the named values on both sides, so the functions
 * have to answer for numbers that are no direction at all.
 */
#include "core/shared/MoveDirection.h"

#include <gtest/gtest.h>

namespace {

// The casts let a table hold numbers without a named value, such as -1 or 10.
MoveDirection Dir(int v) { return static_cast<MoveDirection>(v); }
UserCommand Cmd(int v) { return static_cast<UserCommand>(v); }

TEST(MoveDirectionMath, ClassifiesEveryDirection)
{
    struct Case {
        int dir;
        bool horizontal, vertical, up, down;
        UserCommand command;
        Vector2 step;
    };
    // The diagonals 6 to 9 count as up or down but not as vertical, and their command drops the
    // sideways part: 6 steps by (-1, 1) yet gives Up. The values 4, 5, 10 and -1 share one neutral
    // answer.
    const Case cases[] = {
        {0, false, true, true, false, UserCommand::Up, {0, 1}},
        {1, true, false, false, false, UserCommand::Left, {-1, 0}},
        {2, true, false, false, false, UserCommand::Right, {1, 0}},
        {3, false, true, false, true, UserCommand::Down, {0, -1}},
        {4, false, false, false, false, UserCommand::None, {0, 0}},
        {5, false, false, false, false, UserCommand::None, {0, 0}},
        {6, false, false, true, false, UserCommand::Up, {-1, 1}},
        {7, false, false, true, false, UserCommand::Up, {1, 1}},
        {8, false, false, false, true, UserCommand::Down, {-1, -1}},
        {9, false, false, false, true, UserCommand::Down, {1, -1}},
        {10, false, false, false, false, UserCommand::None, {0, 0}},
        {-1, false, false, false, false, UserCommand::None, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        EXPECT_EQ(MoveDirectionMath::IsHorizontal(Dir(c.dir)), c.horizontal);
        EXPECT_EQ(MoveDirectionMath::IsVertical(Dir(c.dir)), c.vertical);
        EXPECT_EQ(MoveDirectionMath::IsUp(Dir(c.dir)), c.up);
        EXPECT_EQ(MoveDirectionMath::IsDown(Dir(c.dir)), c.down);
        EXPECT_EQ(MoveDirectionMath::MoveDirToCommand(Dir(c.dir)), c.command);
        EXPECT_EQ(MoveDirectionMath::DirToVec(Dir(c.dir)), c.step);
    }
}

TEST(MoveDirectionMath, CommandsMapToDirectionsOfTheSameValueOrNone)
{
    // Only 0 to 3 carry over. 7 is a valid diagonal as a direction, but as a command it gives
    // None, so a plain cast would be wrong.
    const std::pair<int, MoveDirection> cases[] = {
        {0, MoveDirection::Up},   {1, MoveDirection::Left}, {2, MoveDirection::Right}, {3, MoveDirection::Down},
        {4, MoveDirection::None}, {5, MoveDirection::None}, {7, MoveDirection::None},  {-1, MoveDirection::None},
    };
    for (const auto& [command, direction] : cases) {
        SCOPED_TRACE(command);
        EXPECT_EQ(MoveDirectionMath::UserCommandToMoveDir(Cmd(command)), direction);
    }
}

TEST(MoveDirectionMath, XDirectionZeroCountsAsRight)
{
    EXPECT_EQ(MoveDirectionMath::XDirToMoveDir(-1), MoveDirection::Left);
    EXPECT_EQ(MoveDirectionMath::XDirToMoveDir(0), MoveDirection::Right);
    EXPECT_EQ(MoveDirectionMath::XDirToMoveDir(1), MoveDirection::Right);
    // The sign counts and not the size, so -3 is as much Left as -1.
    EXPECT_EQ(MoveDirectionMath::XDirToCommand(-3), UserCommand::Left);
    EXPECT_EQ(MoveDirectionMath::XDirToCommand(0), UserCommand::Right);
}

} // namespace
