// Tweens: their curves, loops, ends and callbacks, and play by id.

#include "platform/engine/Engine.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenAnimation.h"

#include <gtest/gtest.h>

namespace {

// The engine member is built anew for each test, before the test body creates any objects. The
// tests step it by hand and read values between frames, so nothing depends on real time.
class Tweens : public ::testing::Test {
protected:
    // A frame lasts 0.1 s, which turns every frame count below into a time: 5 frames are 0.5 s.
    Engine engine{Engine::Options{.step = 0.1f}};

    // The curve is forced to Linear so that a value in mid-run can be worked out by hand. The
    // caller still has to set the target and call Play.
    TweenAnimation* Make(const char* name, TweenAnimation::Kind kind, float duration)
    {
        auto* tween = GameObject::Create(name)->AddComponent<TweenAnimation>();
        tween->kind = kind;
        tween->duration = duration;
        tween->ease = TweenAnimation::Ease::Linear;
        return tween;
    }
};

TEST(TweenEase, EveryCurveRunsFromZeroToOne)
{
    using E = TweenAnimation::Ease;
    for (E ease : {E::Linear, E::InQuad, E::OutQuad, E::InOutQuad, E::InOutSine, E::OutBack}) {
        EXPECT_NEAR(TweenAnimation::Evaluate(ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(TweenAnimation::Evaluate(ease, 1.0f), 1.0f, 1e-6f);
    }
    // Half way in, the quadratic curves give 0.5 * 0.5 = 0.25 and 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(TweenAnimation::Evaluate(E::InQuad, 0.5f), 0.25f, 1e-6f);
    EXPECT_NEAR(TweenAnimation::Evaluate(E::OutQuad, 0.5f), 0.75f, 1e-6f);
    EXPECT_GT(TweenAnimation::Evaluate(E::OutBack, 0.8f), 1.0f) << "the back ease overshoots";
}

TEST_F(Tweens, AMoveEndsExactlyOnItsTargetAndCallsBackOnce)
{
    TweenAnimation* move = Make("Lever", TweenAnimation::Kind::Move, 1.0f);
    move->to = {2.0f, 1.0f, 0.0f};
    int done = 0;
    move->Play([&] { ++done; });
    // 0.5 s of a 1 s move is half the way from x 0 to x 2.
    engine.RunFrames(5);
    EXPECT_NEAR(move->transform().position().x, 1.0f, 1e-4f);
    // This runs well past the end. The exact comparison needs the last step to land on the target
    // itself, and the extra frames must not call back again.
    engine.RunFrames(10);
    EXPECT_EQ(move->transform().position(), (Vector3{2.0f, 1.0f, 0.0f}));
    EXPECT_FALSE(move->IsPlaying());
    EXPECT_EQ(done, 1);
}

TEST_F(Tweens, CompleteAndRewindJumpWithoutTheCallback)
{
    TweenAnimation* fade = Make("Spark", TweenAnimation::Kind::Fade, 2.0f);
    auto* sprite = fade->gameObject()->AddComponent<SpriteRenderer>();
    fade->toAlpha = 0.0f;
    int done = 0;
    fade->Play([&] { ++done; });
    engine.RunFrames(5);
    // 0.5 s of 2 s is a quarter of the way from alpha 1 to 0.
    EXPECT_NEAR(sprite->color.a, 0.75f, 1e-4f);
    fade->Complete();
    EXPECT_EQ(sprite->color.a, 0.0f);
    // Each Play takes its start from the current value, here the 0 left by Complete, so Rewind
    // does not return to the first run's 1.
    fade->Play([&] { ++done; });
    engine.RunFrames(3);
    fade->Rewind();
    EXPECT_EQ(sprite->color.a, 0.0f) << "rewound to where the second run began";
    // 3 s is longer than the 2 s fade, so a callback still pending from either run would have
    // fired by now.
    engine.RunFrames(30);
    EXPECT_EQ(done, 0);

    // A run that has ended is rewound too (a sign popped up goes away again), and only once.
    sprite->color.a = 1.0f;
    fade->Play([&] { ++done; });
    engine.RunFrames(30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(sprite->color.a, 0.0f);
    fade->Rewind();
    EXPECT_EQ(sprite->color.a, 1.0f);
    // The value is changed by hand to show that the first Rewind used up the stored start; the
    // second must leave 0.5 alone.
    sprite->color.a = 0.5f;
    fade->Rewind();
    EXPECT_EQ(sprite->color.a, 0.5f);
}

TEST_F(Tweens, AYoyoLoopSwingsBackAndAScaleCanBeRelative)
{
    TweenAnimation* pulse = Make("Icon", TweenAnimation::Kind::Scale, 0.5f);
    pulse->relative = true;
    // Being relative, this is added to the starting scale: 1 + 0.5 = 1.5 in x and y, while z stays
    // 1.
    pulse->to = {0.5f, 0.5f, 0.0f};
    // One loop means one extra pass, here the way back, so the run lasts 2 * 0.5 s = 1 s. It peaks
    // at frame 5 and is over by frame 11.
    pulse->loops = 1;
    pulse->loopType = TweenAnimation::LoopType::Yoyo;
    pulse->Play();
    engine.RunFrames(5);
    EXPECT_NEAR(pulse->transform().localScale().x, 1.5f, 1e-4f);
    engine.RunFrames(6);
    EXPECT_FALSE(pulse->IsPlaying());
    EXPECT_EQ(pulse->transform().localScale(), (Vector3{1.0f, 1.0f, 1.0f})) << "back where it began";
}

TEST_F(Tweens, ByIdOnlyTheTweensOfThatIdOnActiveObjectsAreReached)
{
    TweenAnimation* a = Make("A", TweenAnimation::Kind::LocalMove, 1.0f);
    TweenAnimation* b = Make("B", TweenAnimation::Kind::LocalMove, 1.0f);
    TweenAnimation* off = Make("Off", TweenAnimation::Kind::LocalMove, 1.0f);
    a->id = off->id = "door";
    b->id = "other";
    // It shares the id "door" with the first tween, so the counts of 1 below show that inactive
    // objects are skipped.
    off->gameObject()->SetActive(false);
    engine.Frame();
    EXPECT_EQ(TweenAnimation::PlayById("door"), 1);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_FALSE(b->IsPlaying());
    EXPECT_EQ(TweenAnimation::PlayById(""), 0);
    EXPECT_EQ(TweenAnimation::CompleteById("door"), 1);
    EXPECT_FALSE(a->IsPlaying());
    // RestartOn picks tweens by object, so the one with the other id starts too.
    EXPECT_EQ(TweenAnimation::RestartOn(b->gameObject()), 1);
    EXPECT_TRUE(b->IsPlaying());
}

TEST_F(Tweens, AnAutoPlayTweenStartsWithItsObject)
{
    TweenAnimation* glow = Make("Glow", TweenAnimation::Kind::Color, 1.0f);
    glow->gameObject()->AddComponent<SpriteRenderer>();
    glow->toColor = Color{1.0f, 0.0f, 0.0f, 1.0f};
    // Set after the component was added but before the first frame, which is still early enough
    // for the tween to start without a call to Play.
    glow->autoPlay = true;
    engine.Frame();
    EXPECT_TRUE(glow->IsPlaying());
}

} // namespace
