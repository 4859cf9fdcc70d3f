/*
 * Checks fades of an object's alpha: the curve over time, the completion callback, what stops a
 * fade, and the walks that fade whole groups of children. A fade starts from the current alpha,
 * moves on with the engine's frames and calls back when it reaches its end. A new fade replaces a
 * running one, while switching the object off freezes it, both without the callback. The tests run
 * at 60 frames a second and read the alpha from the tool or straight from its sprite or text.
 * Layer changes reach the tools through a static subscriber, which the fixture clears after each
 * test.
 */
#include "core/fade/FadeTool.h"
#include "core/shared/Shared.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/log/Console.h"

#include <gtest/gtest.h>

namespace {

constexpr float kStep = 1.0f / 60.0f;

class FadeToolTest : public ::testing::Test {
protected:
    FadeToolTest()
    {
        engine.scenes().AddBuiltScene("Test", [](const BuildScene&, LoadedScene&) { return GameError(); });
        engine.scenes().LoadNow("Test", LoadSceneMode::Single);
        engine.RunFrames(10);
    }
    // The subscriber is static and outlives a test. The one set below refers to a local event, so
    // leaving it in place would give later tests a dangling reference.
    ~FadeToolTest() override { FadeTool::SetLayerChangeSubscriber({}); }

    // An object with a sprite (alpha given) and a fade tool.
    FadeTool* MakeSpriteTool(const std::string& name, float alpha, GameObject* parent = nullptr)
    {
        GameObject* object = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
        // Holds the sprite made last, so a test with several tools reads the others through their
        // tool. The sprite is added before the tool because the tool looks for something to fade
        // when it is added.
        sprite = object->AddComponent<SpriteRenderer>();
        sprite->color = Color(0.3f, 0.5f, 0.7f, alpha);
        return object->AddComponent<FadeTool>();
    }
    float Alpha(FadeTool* tool) { return tool->GetCurrentAlpha(); }

    Engine engine;
    SpriteRenderer* sprite = nullptr;
};

TEST_F(FadeToolTest, FadeOutFollowsSmoothstepAndCompletesOnce)
{
    FadeTool* tool = MakeSpriteTool("Icon", 1.0f);
    int done = 0;
    tool->StartFadeOut([&] { ++done; }, 1.0f);
    EXPECT_TRUE(tool->FadeOutInProgress());
    EXPECT_FLOAT_EQ(Alpha(tool), 1.0f);
    for (int frame = 1; frame <= 59; ++frame) {
        engine.Frame();
        const float t = frame * kStep;
        // Smoothstep is slow at both ends: after 15 of 60 frames t is 0.25 and the alpha has
        // fallen by 0.156 only, after 30 frames by exactly half.
        EXPECT_NEAR(Alpha(tool), 1.0f - (3 * t * t - 2 * t * t * t), 1e-4f) << "frame " << frame;
        EXPECT_EQ(done, 0);
    }
    // Frame 60 is where the second is over. One frame more keeps rounding in the summed frame
    // times from deciding the result, and shows that the callback does not come twice.
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(Alpha(tool), 0.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tool->FadeInProgress());
    EXPECT_EQ(sprite->color.r, 0.3f); // colour untouched
}

TEST_F(FadeToolTest, ANewFadeStopsTheOldOneWithoutItsCompletion)
{
    FadeTool* tool = MakeSpriteTool("Icon", 0.0f);
    int inDone = 0, outDone = 0;
    tool->StartFadeIn(false, [&] { ++inDone; }, 1.0f);
    engine.RunFrames(30);
    const float reached = Alpha(tool);
    ASSERT_GT(reached, 0.3f);
    tool->StartFadeOut([&] { ++outDone; }, 0.5f);
    EXPECT_TRUE(tool->FadeOutInProgress());
    EXPECT_FALSE(tool->FadeInInProgress());
    engine.Frame();
    EXPECT_LT(Alpha(tool), reached); // goes on from where the fade-in stopped
    // Half of the fade-in has passed, so the alpha is near 0.5. A fade-out that began at full
    // alpha would fail the check before this one, a jump towards zero would fail here.
    EXPECT_GT(Alpha(tool), reached - 0.05f);
    engine.RunFrames(60);
    EXPECT_EQ(inDone, 0);
    EXPECT_EQ(outDone, 1);
    EXPECT_FLOAT_EQ(Alpha(tool), 0.0f);
}

TEST_F(FadeToolTest, SwitchingTheObjectOffStopsTheFadeWithoutCompletion)
{
    FadeTool* tool = MakeSpriteTool("Cover", 1.0f);
    int done = 0;
    tool->StartFadeOut([&] { ++done; }, 0.5f);
    engine.RunFrames(10);
    const float stoppedAt = Alpha(tool);
    tool->gameObject()->SetActive(false);
    engine.RunFrames(60);
    tool->gameObject()->SetActive(true);
    // The 60 frames after switching back on show that the fade does not resume: the alpha stays
    // where it was after 10 frames.
    engine.RunFrames(60);
    EXPECT_EQ(done, 0);
    EXPECT_FLOAT_EQ(Alpha(tool), stoppedAt);
    // The handle is kept, so the tool still answers as if the fade ran.
    EXPECT_TRUE(tool->FadeOutInProgress());
    EXPECT_TRUE(tool->IsReadyToFadeOut());
    // Setting the alpha directly drops the kept handle; that is how a tool gets out of the state
    // in which it still reports a fade.
    tool->SetToMaxAlpha();
    EXPECT_FALSE(tool->FadeInProgress());
}

TEST_F(FadeToolTest, InactiveObjectsAndZeroDurationsEndAtOnce)
{
    struct Case {
        const char* what;
        bool fadeIn;
        bool active;
        float duration;
        float alpha;
        int calls;
    };
    // Every case ends at the target alpha within the call itself. The callbacks differ for a
    // switched-off object: a fade-out still calls back, a fade-in does not, so code must not wait
    // for the latter. A negative time counts as zero.
    const Case cases[] = {
        {"fade in, object off", true, false, 1.0f, 1.0f, 0}, {"fade out, object off", false, false, 1.0f, 0.0f, 1},
        {"fade in, 0 s", true, true, 0.0f, 1.0f, 1},        {"fade out, 0 s", false, true, 0.0f, 0.0f, 1},
        {"fade out, -2 s", false, true, -2.0f, 0.0f, 1},
    };
    for (const Case& c : cases) {
        FadeTool* tool = MakeSpriteTool(c.what, 0.5f);
        if (!c.active) tool->gameObject()->SetActive(false);
        int calls = 0;
        if (c.fadeIn)
            tool->StartFadeIn(false, [&] { ++calls; }, c.duration);
        else
            tool->StartFadeOut([&] { ++calls; }, c.duration);
        EXPECT_FLOAT_EQ(sprite->color.a, c.alpha) << c.what;
        EXPECT_EQ(calls, c.calls) << c.what;
        EXPECT_FALSE(tool->FadeInProgress()) << c.what;
        // Two more frames make sure that no second callback arrives late.
        engine.RunFrames(2);
        EXPECT_EQ(calls, c.calls) << c.what;
    }
}

TEST_F(FadeToolTest, StateQueries)
{
    FadeTool* tool = MakeSpriteTool("Outline", 0.0f);
    tool->fadeAlphaMin = 0.4f;
    sprite->color.a = 0.45f;
    // 0.45 lies above 0 + 0.1, so the answer is no, although the minimum was already set to 0.4.
    // After the next start the limit is 0.4 + 0.1 and the same alpha counts as faded out.
    EXPECT_FALSE(tool->IsFadedOut()); // measured against the first start's minimum, 0, until then
    sprite->color.a = 0.1f;
    EXPECT_TRUE(tool->IsFadedOut());
    EXPECT_TRUE(tool->IsFadedIn()); // both hold at exactly minimum + 0.1
    tool->StartFadeOut({}, 0.0f);    // now the minimum is 0.4
    sprite->color.a = 0.45f;
    EXPECT_TRUE(tool->IsFadedOut());
    sprite->color.a = 0.2f;
    EXPECT_TRUE(tool->IsVisible()); // 0.2 as a float lies above 0.2
    sprite->color.a = 0.19f;
    EXPECT_FALSE(tool->IsVisible());

    GameObject* empty = GameObject::Create("Empty");
    // The capture has to exist before the tool is added, since the message comes during
    // AddComponent.
    LogCapture log;
    FadeTool* nothing = empty->AddComponent<FadeTool>();
    EXPECT_TRUE(log.Contains("Has nothing to fade. Remove fadetool on Empty"));
    // -1 stands for "no target". It lies below every real alpha, yet IsVisible() still answers
    // true for such a tool.
    EXPECT_EQ(nothing->GetCurrentAlpha(), -1.0f);
    EXPECT_FALSE(nothing->IsReadyToFadeOut());
    EXPECT_TRUE(nothing->IsReadyToFadeIn());
    EXPECT_TRUE(nothing->IsVisible());
    // Nothing is checked after this: the fade and its frames only have to get through without a
    // target.
    nothing->StartFadeIn(false, {}, 0.2f);
    engine.RunFrames(20);
}

TEST_F(FadeToolTest, LaterTargetsOfOneObjectTakeTheEndValueAtOnce)
{
    GameObject* object = GameObject::Create("Label");
    TextLabel* text = object->AddComponent<TextLabel>();
    SpriteRenderer* back = object->AddComponent<SpriteRenderer>();
    text->color = Color(1, 0, 0, 0);
    back->color = Color(0, 1, 0, 0);
    FadeTool* tool = object->AddComponent<FadeTool>();
    tool->StartFadeIn(false, {}, 0.5f);
    // 15 of 30 frames are half the time, so the text is near 0.5. The sprite, added after the
    // text, does not fade along; it jumps from 0 to 1 when the text is done.
    engine.RunFrames(15);
    EXPECT_GT(text->color.a, 0.2f);
    EXPECT_LT(text->color.a, 0.8f);
    EXPECT_EQ(back->color.a, 0.0f); // waits for the text's fade
    engine.RunFrames(20);
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
    EXPECT_FLOAT_EQ(back->color.a, 1.0f);
    EXPECT_EQ(text->color.r, 1.0f);

    // A text already above the target is left alone until the time is over.
    text->color.a = 1.0f;
    // The target is now below the present alpha of 1. A fade-in does not lower it gradually, so
    // the text drops to 0.6 in one step at the end.
    tool->fadeAlphaMax = 0.6f;
    tool->StartFadeIn(false, {}, 0.5f);
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(text->color.a, 0.6f);
}

TEST_F(FadeToolTest, FlashOfATransparentSprite)
{
    FadeTool* tool = MakeSpriteTool("Tile", 0.0f);
    tool->Flash(0.9f);
    EXPECT_FLOAT_EQ(sprite->color.a, 1.0f); // up at once, then out over 0.6 s
    EXPECT_TRUE(tool->FadeOutInProgress());
    // 18 of the 36 frames of the fade-out, the point where smoothstep passes exactly one half.
    engine.RunFrames(18);
    EXPECT_NEAR(sprite->color.a, 0.5f, 0.02f);
    engine.RunFrames(20);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);
    EXPECT_FALSE(tool->FadeInProgress());
}

TEST_F(FadeToolTest, FadeInWithPulsing)
{
    FadeTool* tool = MakeSpriteTool("Arrow", 0.0f);
    tool->SetPulsParameters(0.5f, 1.0f, 0.25f);
    tool->StartFadeIn(true, {}, 0.25f);
    // The fade-in takes 15 frames, so frame 20 already lies in the pulse that follows it, which
    // the tool reports as a fade-out.
    engine.RunFrames(20);
    EXPECT_TRUE(tool->FadeOutInProgress()); // the dip
    EXPECT_LT(sprite->color.a, 1.0f);
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(sprite->color.a, 1.0f); // and back
    tool->StopPuls();
    EXPECT_FALSE(tool->isInPulsState);
}

TEST_F(FadeToolTest, DeactivateOnLayerChange)
{
    Event<> layerChangeDone;
    // The function returns the event's subscription to the tool, which is what lets the tool
    // unsubscribe by itself later on.
    FadeTool::SetLayerChangeSubscriber([&](std::function<void()> handler) {
        return layerChangeDone.Subscribe([handler] { handler(); });
    });
    GameObject* layer = GameObject::Create("Layer");
    FadeTool* tool = MakeSpriteTool("Visual", 1.0f, layer);
    tool->SetToDeactivateOnLayerChange();
    tool->SetToDeactivateOnLayerChange();
    // The second call finds the tool already subscribed and adds nothing; otherwise one layer
    // change would be handled twice.
    EXPECT_EQ(layerChangeDone.subscriberCount(), 1u);

    // Off because its layer went off: it stays subscribed.
    layer->SetActive(false);
    engine.RunFrames(1);
    layer->SetActive(true);
    EXPECT_EQ(layerChangeDone.subscriberCount(), 1u);
    layerChangeDone.Raise();
    // The layer change switches the tool's object off, clears the flag and ends the subscription,
    // so the setting works once and has to be renewed, as below.
    EXPECT_FALSE(tool->gameObject()->activeSelf());
    EXPECT_FALSE(tool->deactivateOnLayerChange);
    EXPECT_EQ(layerChangeDone.subscriberCount(), 0u);

    // Switched off itself: it lets go.
    tool->gameObject()->SetActive(true);
    tool->SetToDeactivateOnLayerChange();
    tool->gameObject()->SetActive(false);
    engine.RunFrames(1);
    EXPECT_FALSE(tool->deactivateOnLayerChange);
    EXPECT_EQ(layerChangeDone.subscriberCount(), 0u);
}

TEST_F(FadeToolTest, ChildWalksAndTheirCallback)
{
    GameObject* parent = GameObject::Create("Menu");
    FadeTool* first = MakeSpriteTool("First", 0.0f, parent);
    FadeTool* second = MakeSpriteTool("Second", 0.0f, parent);
    FadeTool* grandchild = MakeSpriteTool("Deep", 0.0f, second->gameObject());
    GameObject* off = GameObject::Create("Off", parent);
    FadeTool* hidden = MakeSpriteTool("Hidden", 0.0f, off);
    off->SetActive(false);

    int inDone = 0;
    // The walk reaches grandchildren but skips inactive branches. It also writes the given minimum
    // and maximum into the tools, here 0 and 0.8, where they stay for later fades.
    Shared::FadeInChildrenWithFadeTool(&parent->transform(), 0.2f, 0.0f, 0.8f, [&] { ++inDone; });
    EXPECT_TRUE(first->FadeInInProgress());
    EXPECT_TRUE(grandchild->FadeInInProgress());
    EXPECT_FALSE(hidden->FadeInInProgress()); // switched-off children are left out
    EXPECT_FLOAT_EQ(first->fadeAlphaMax, 0.8f);
    engine.RunFrames(20);
    // Three tools were faded but the callback came once, so it belongs to the walk and not to each
    // tool.
    EXPECT_EQ(inDone, 1);
    EXPECT_FLOAT_EQ(grandchild->GetCurrentAlpha(), 0.8f);

    // Nothing ready to fade out: the callback comes once, at the end of the walk.
    Shared::MinAlphaOnChildrenWithFadeTool(&parent->transform());
    int outDone = 0;
    Shared::FadeOutChildrenWithFadeTool(&parent->transform(), 0.2f, 0.0f, 1.0f, [&] { ++outDone; });
    // Checked before any frame has run: with every alpha at its minimum there is no fade to wait
    // for, so the walk itself calls back.
    EXPECT_EQ(outDone, 1);
    engine.RunFrames(20);
    EXPECT_EQ(outDone, 1);

    // Zero duration sets the direct children only.
    Shared::FadeInChildrenWithFadeToolKeepAlphaMaxMin(&parent->transform(), 0.0f);
    // The maximum of 0.8 is still the one from the first walk; the fade-out given 1.0 found no
    // tool ready and left it alone.
    EXPECT_FLOAT_EQ(first->GetCurrentAlpha(), 0.8f);
    EXPECT_FLOAT_EQ(grandchild->GetCurrentAlpha(), 0.0f);

    // No tools at all: a fade-in callback is never called.
    GameObject* bare = GameObject::Create("Bare");
    GameObject::Create("Child", bare);
    int never = 0;
    Shared::FadeInChildrenWithFadeTool(&bare->transform(), 0.2f, 0.0f, 1.0f, [&] { ++never; });
    engine.RunFrames(20);
    // Unlike the fade-out above, a fade-in without tools never reports its end, so nothing that
    // must happen may depend on that callback.
    EXPECT_EQ(never, 0);
}

} // namespace
