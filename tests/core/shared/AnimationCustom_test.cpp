// A custom animation's moves in world units, the older single x values it takes over at start, its
// length and its text form.

#include "core/shared/AnimationCustom.h"

#include "characters/skeleton/SkeletonFigure.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

namespace {

TEST(AnimationCustomTest, MovesAreTilesTimesTileSizeAndNonZeroOlderValuesWinAtStart)
{
    struct Case {
        Vector2 onStart, onDone;
        float olderStart, olderDone;
        Vector3 moveOnStart, moveOnDone;
    };
    // A tile is 1.2 units wide and high. In the second case the older start value 2 replaces x =
    // 0, giving 2 * 1.2 = 2.4, while y stays 1 * 1.2. In the third the older -1 replaces x = 1 on
    // done, giving -1.2. An older value of 0 counts as not set.
    const Case cases[] = {
        {{1, 0}, {-0.5f, 0}, 0, 0, {1.2f, 0, 0}, {-0.6f, 0, 0}},
        {{0, 1}, {0, 0}, 2, 0, {2.4f, 1.2f, 0}, {0, 0, 0}},
        {{0.5f, 0}, {1, -1}, 0, -1, {0.6f, 0, 0}, {-1.2f, -1.2f, 0}},
    };
    Engine engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.olderStart);
        auto* custom = GameObject::Create("Custom")->AddComponent<AnimationCustom>();
        custom->moveTilesVectorOnStart = c.onStart;
        custom->moveTilesVectorOnDone = c.onDone;
        custom->moveTileOnStart = c.olderStart;
        custom->moveTileOnDone = c.olderDone;
        // The older values are taken over in Start, so the fields must be filled in before this
        // frame and the moves read after it.
        engine.Frame(); // Start
        const Vector3 start = custom->GetMoveOnStart(), done = custom->GetMoveOnDone();
        EXPECT_NEAR(start.x, c.moveOnStart.x, 1e-5f);
        EXPECT_NEAR(start.y, c.moveOnStart.y, 1e-5f);
        EXPECT_NEAR(done.x, c.moveOnDone.x, 1e-5f);
        EXPECT_NEAR(done.y, c.moveOnDone.y, 1e-5f);
        // The single-value getters give the x part of the same move, already in world units.
        EXPECT_NEAR(custom->MoveOnStart(), c.moveOnStart.x, 1e-5f);
        EXPECT_NEAR(custom->MoveOnDone(), c.moveOnDone.x, 1e-5f);
    }
}

TEST(AnimationCustomTest, LengthIsTheAnimationsDurationAndTheTextNamesBothAnimations)
{
    Engine engine;
    SkeletonFigure figure;
    auto* custom = GameObject::Create("Custom")->AddComponent<AnimationCustom>();
    // Asked before an animation is set: the length is 0 and the text says null, with no need for a
    // check by the caller.
    EXPECT_FLOAT_EQ(custom->AnimationLength(), 0.0f) << "no animation";
    EXPECT_EQ(custom->ToString(), "AnimationCustom name null afterLoop null");
    custom->customAnimation = figure.Ref("Pick");
    custom->afterLoop = figure.Ref("Idle");
    EXPECT_FLOAT_EQ(custom->AnimationLength(), 1.0f);
    EXPECT_EQ(custom->ToString(), "AnimationCustom name Pick afterLoop Idle");
}

} // namespace
