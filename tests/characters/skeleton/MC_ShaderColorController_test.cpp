/*
 * Checks the heroine's tint: setting it at once, fading it over time and replacing a running fade.
 * Each test drives the controller and reads the result back from the renderer on the same object,
 * since that is what gets drawn. Fades advance with the engine's frames of 1/8 s, so the expected
 * colours follow from the number of frames run.
 */
#include <gtest/gtest.h>

#include "characters/skeleton/MC_ShaderColorController.h"
#include "platform/scene/LifecycleRecorder.h"
#include "platform/skeleton/MeshRenderer.h"

namespace {

// One object with a renderer and the tint controller, without the rest of the heroine.
class MC_Tint : public EngineTest {
protected:
    MC_Tint()
    {
        engine.SetStep(0.125f);
        GameObject* o = GameObject::Create("Skeleton");
        renderer = o->AddComponent<MeshRenderer>();
        tint = o->AddComponent<MC_ShaderColorController>();
    }
    Color Drawn() const { return renderer->Tint(); }

    MeshRenderer* renderer = nullptr;
    MC_ShaderColorController* tint = nullptr;
    const Color black{0, 0, 0, 1};
    const Color white{1, 1, 1, 1};
};

} // namespace

// Until the first call the property block has no colour entry. White must still be written then,
// although an untinted figure might look the same. Afterwards a difference of about 1e-6 in one
// channel no longer counts as new.
TEST_F(MC_Tint, TheFirstColourAlwaysApplies)
{
    PropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_FALSE(block.HasColor("_Color"));
    tint->SetShaderColor(white);
    renderer->GetPropertyBlock(block);
    EXPECT_TRUE(block.HasColor("_Color")) << "white is new against the start value";
    EXPECT_EQ(tint->CurrentColor(), white);
    EXPECT_FALSE(tint->ColorIsNew(Color(1, 1, 1, 1.0f + 1e-6f)));
}

// The blend factor is t * t * (3 - 2t). Two frames give t = 0.25 and 0.0625 * 2.5 = 0.15625; four
// give t = 0.5 and 0.25 * 2 = 0.5. The start colour is applied by the call itself, before any
// frame.
TEST_F(MC_Tint, FadeFollowsSmoothstepAndEndsOnItsTarget)
{
    tint->SetColor(black);
    tint->ChangeColor(1.0f, black, white);
    EXPECT_EQ(Drawn(), black) << "the first step applies the start colour";
    engine.RunFrames(2);
    EXPECT_EQ(Drawn(), Color(0.15625f, 0.15625f, 0.15625f, 1)) << "smoothstep at a quarter";
    engine.RunFrames(2);
    EXPECT_EQ(Drawn(), Color(0.5f, 0.5f, 0.5f, 1)) << "the midpoint at half the time";
    EXPECT_TRUE(tint->IsFading());
    engine.RunFrames(4);
    EXPECT_EQ(Drawn(), white);
    EXPECT_EQ(tint->CurrentColor(), white);
    EXPECT_FALSE(tint->IsFading());
}

// Covers which request wins when a fade is already running. One overload takes duration, start and
// target; the other takes target and duration and starts from the present colour.
TEST_F(MC_Tint, StartingOrCuttingAFade)
{
    const Color red{1, 0, 0, 1};
    tint->SetColor(black);
    tint->ChangeColor(white, 1.0f);
    engine.RunFrames(4);
    tint->ChangeColor(0.5f, red, red);
    EXPECT_TRUE(tint->IsFading()) << "a fade between equal colours leaves the running one alone";
    engine.RunFrames(4);
    EXPECT_EQ(Drawn(), white);

    tint->ChangeColor(red, 1.0f);
    engine.RunFrames(2);
    tint->ChangeColor(red, 0.0f);
    EXPECT_FALSE(tint->IsFading()) << "duration 0 stops the fade";
    EXPECT_EQ(Drawn(), red);
    // Running on for the full length of the cut fade shows that nothing of it writes to the
    // renderer any more.
    engine.RunFrames(8);
    EXPECT_EQ(Drawn(), red);

    // Her own set-at-once wins over a fade still running towards an older target.
    tint->ChangeColor(white, 1.0f);
    engine.RunFrames(2);
    tint->SetColor(black);
    engine.RunFrames(8);
    EXPECT_EQ(Drawn(), black);
}
