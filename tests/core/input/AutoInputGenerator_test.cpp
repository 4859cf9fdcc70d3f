/*
 * Runs the automatic player without a level and checks the rhythm of its clicks and that its
 * pointer positions stay on the screen.
 */
#include "core/input/AutoInputGenerator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

namespace {

TEST(AutoInputGeneratorTest, AGeneratedClickHoldsTheButtonForOneFrameWithoutALevel)
{
    Engine engine;
    auto* generator = GameObject::Create("AutoBuild")->AddComponent<AutoInputGenerator>();
    // Equal bounds fix the otherwise variable wait at 0.1 s, which makes the clicks countable.
    generator->clickFrequence = Vector2(0.1f, 0.1f);
    generator->StartAutomaticPlay();
    int clicks = 0;
    bool wasDown = false;
    for (int frame = 0; frame < 60; ++frame) {
        engine.Frame();
        if (generator->hasClicked) {
            EXPECT_FALSE(wasDown) << "frame " << frame;
            ++clicks;
        }
        wasDown = generator->hasClicked;
        const Vector2 p = generator->MousePosition();
        EXPECT_TRUE(p.x >= 0 && p.x <= Screen::width() && p.y >= 0 && p.y <= Screen::height());
    }
    // A cycle is the wait of 0.1 s and the one frame of the click.
    EXPECT_GE(clicks, 7);
    // At 60 frames a second the wait takes about 6 frames and the click 1, so 60 / 7 gives about 8
    // clicks; one either way allows for rounding.
    EXPECT_LE(clicks, 9);
}

TEST(AutoInputGeneratorTest, ARandomStepAfterALongPauseStopsAtTheScreenEdge)
{
    Engine engine;
    auto* generator = GameObject::Create("AutoBuild")->AddComponent<AutoInputGenerator>();
    EXPECT_EQ(generator->MousePosition(), Vector2(Screen::width() / 2, Screen::height() / 2));
    // The step grows with the time passed, so a jump this long overshoots on both axes and each
    // coordinate is clamped to 0 or the full size.
    engine.time().time = 5000.0;
    const Vector2 step = generator->GetRandomMousePosition();
    EXPECT_TRUE(step.x == 0.0f || step.x == static_cast<float>(Screen::width()));
    EXPECT_TRUE(step.y == 0.0f || step.y == static_cast<float>(Screen::height()));
    // The step is a proposal: the generated pointer stays where it was.
    EXPECT_EQ(generator->MousePosition(), Vector2(Screen::width() / 2, Screen::height() / 2));
}

} // namespace
