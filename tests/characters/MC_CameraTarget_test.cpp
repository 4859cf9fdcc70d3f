/*
 * Checks that the heroine's camera point moves by normalised animation time multiplied by a total
 * translation, and that its frame-to-frame movement becomes her move direction.
 */
#include "HeroineFixture.h"

#include <gtest/gtest.h>

namespace {

using CameraTarget = HeroineTest;

TEST_F(CameraTarget, AnimationTranslationFollowsNormalisedTimeAndItsFacing)
{
    EXPECT_EQ(cameraTarget->transform().localPosition(), Vector3(0, 1.1f, 0));
    cameraTarget->setTotalAnimTranslation({3.6f, 0});
    cameraTarget->UpdateNormalizedTime(0.5f);
    EXPECT_EQ(cameraTarget->transform().localPosition(), Vector3(1.8f, 1.1f, 0));
    cameraTarget->UpdateNormalizedTime(1.0f);
    EXPECT_EQ(cameraTarget->transform().localPosition(), Vector3(3.6f, 1.1f, 0));
    cameraTarget->UpdateNormalizedTime(0.25f); // going back moves it back
    EXPECT_EQ(cameraTarget->transform().localPosition(), Vector3(0.9f, 1.1f, 0));
    // Facing left the same local move goes left in the world.
    mc->ChangeGazeXDirection();
    // With her root at x 0, the local 0.9 is mirrored to -0.9 in the world.
    EXPECT_NEAR(mc->CameraTargetPos().x, -0.9f, 1e-5f);

    // Reset restores the resting offset but keeps the total, so a still animation has to set a
    // zero total itself.
    cameraTarget->Reset();
    EXPECT_EQ(cameraTarget->transform().localPosition(), Vector3(0, 1.1f, 0));
    EXPECT_EQ(cameraTarget->totalTranslation, Vector2(3.6f, 0));
    cameraTarget->setTotalAnimTranslation({0, 0});
    cameraTarget->UpdateNormalizedTime(0.7f);
    EXPECT_EQ(cameraTarget->transform().localPosition(), Vector3(0, 1.1f, 0));
}

TEST_F(CameraTarget, MovementIsMeasuredAfterEachFrame)
{
    engine.Frame();
    EXPECT_EQ(mc->GetMoveDirection(), Vector3(0, 0, 0));
    mc->TranslateMC({0.01f, 0});
    engine.Frame();
    // A step of 0.01 comes back with length 1: the result is a direction, not a distance.
    EXPECT_EQ(mc->GetMoveDirection(), Vector3(1.0f, 0, 0));
    engine.Frame();
    EXPECT_EQ(mc->GetMoveDirection(), Vector3(0, 0, 0));
}

} // namespace
