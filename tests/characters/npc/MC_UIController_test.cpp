// The alert indicator's three images, their fades and callbacks, and the music fade-out routine.

#include "characters/npc/MC_UIController.h"

#include "core/fade/FadeTool.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace {

// Builds a guard with the three images on a canvas below it and then adds the controller, which
// finds the images itself: the fixture hands it none of them.
class AlertIndicatorTest : public ::testing::Test {
protected:
    AlertIndicatorTest()
    {
        // At 0.125 s per frame, eight frames are one second, and the step is exact in binary, so
        // summed times do not drift.
        engine.SetStep(0.125f);
        guard = GameObject::Create("Guard");
        GameObject* canvas = GameObject::Create("AlertCanvas", guard);
        canvas->AddComponent<Canvas>();
        for (const char* name : {"Eye", "Circle", "CircleBg"}) GameObject::Create(name, canvas)->AddComponent<Image>();
        ui = guard->AddComponent<MC_UIController>();
        engine.Frame(); // Start: the eye's pulse
    }
    static bool On(const Handle<Image>& image) { return image->gameObject()->activeSelf(); }

    Engine engine;
    // Declared after the engine it refers to, so it is built later and destroyed earlier.
    AudioSystem audio{engine};
    GameObject* guard = nullptr;
    MC_UIController* ui = nullptr;
};

TEST_F(AlertIndicatorTest, CreationHidesItAndAFadeInShowsEyeAndCircleWithTheCircleCallingBack)
{
    ASSERT_TRUE(ui->alertEyeImage && ui->alertCircleImage && ui->alertCircleBgImage);
    ASSERT_TRUE(ui->alertEyeFade && ui->alertCircleFade && ui->alertCircleBgFade);
    EXPECT_FALSE(On(ui->alertEyeImage) || On(ui->alertCircleImage) || On(ui->alertCircleBgImage));
    EXPECT_FLOAT_EQ(ui->alertCircleImage->fillAmount, 0.0f);
    EXPECT_FLOAT_EQ(ui->alertEyeFade->pulsMin, 0.5f);
    EXPECT_FLOAT_EQ(ui->alertEyeFade->pulsDuration, 0.4f);

    ui->AlertFadeDuration(0.5f);
    EXPECT_FLOAT_EQ(ui->alertCircleBgFade->fadeAlphaMax, 0.25f) << "the background's own highest alpha";
    int done = 0;
    ui->AlertUIFade(true, [&] { ++done; });
    EXPECT_TRUE(On(ui->alertEyeImage) && On(ui->alertCircleImage));
    EXPECT_FALSE(On(ui->alertCircleBgImage)) << "the background is not touched";
    // A fade of 0.5 s takes four frames; six leave room for the callback and for the eye to begin
    // pulsing. The count of 1 shows that the eye's fade does not call back too.
    engine.RunFrames(6);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(ui->alertEyeFade->FadeInProgress()) << "the eye pulses after its fade-in";
    ui->StopPulsing();
    ui->SetAlertNumber(0.7f);
    EXPECT_FLOAT_EQ(ui->alertCircleImage->fillAmount, 0.7f);
}

TEST_F(AlertIndicatorTest, AFadeOutCallsBackOnlyThroughAnActiveCircleAndTheHidingFadeOutEndsEmpty)
{
    int done = 0;
    // Only the eye is switched on. It can fade, but the callback hangs on the circle, which is
    // still off.
    ui->alertEyeImage->gameObject()->SetActive(true);
    ui->AlertUIFade(false, [&] { ++done; });
    engine.RunFrames(8);
    EXPECT_EQ(done, 0) << "with the circle off the callback never comes";

    ui->AlertUIFade(true);
    // A fade-in leaves the background off, so it is switched on by hand to show that hiding covers
    // it as well.
    ui->alertCircleBgImage->gameObject()->SetActive(true);
    ui->SetAlertNumber(1.0f);
    engine.RunFrames(8);
    ui->AlertUIFadeOutAndHide();
    EXPECT_TRUE(On(ui->alertCircleImage)) << "hidden only once the circle's fade-out is done";
    engine.RunFrames(8);
    EXPECT_FALSE(On(ui->alertEyeImage) || On(ui->alertCircleImage) || On(ui->alertCircleBgImage));
    EXPECT_FLOAT_EQ(ui->alertCircleImage->fillAmount, 0.0f);
}

// A volume of 0.004 is already low enough to stop at once, and so is a fade time of zero or less.
// In these cases framesToStop is 0, the loop is skipped and its division by framesToStop is never
// reached.
TEST_F(AlertIndicatorTest, MusicFadesOutEvenlyThenStopsWithItsVolumeBack)
{
    struct Case {
        float volume;
        float fadeTime;
        int framesToStop; // frames after the routine starts
    };
    // One second at 0.125 s per frame lowers a full volume in eight even steps.
    for (const Case c : {Case{1.0f, 1.0f, 8}, Case{0.5f, 0.5f, 4}, Case{0.004f, 1.0f, 0}, Case{1.0f, 0.0f, 0}, Case{1.0f, -1.0f, 0}}) {
        SCOPED_TRACE(c.fadeTime);
        auto* source = guard->AddComponent<AudioSource>();
        // The clip is far longer than the fade and loops, so the source can only stop because the
        // routine stops it.
        source->SetClip(AudioClip::Silence("music", 60.0f));
        source->loop = true;
        source->volume = c.volume;
        source->Play();
        ui->StartRoutine(ui->FadeMusicOut(source, c.fadeTime));
        for (int frame = 0; frame < c.framesToStop; ++frame) {
            EXPECT_TRUE(source->isPlaying()) << frame;
            // The first step is taken within StartRoutine, hence frame + 1. A full volume over one
            // second reads 0.875 at frame 0 and 0 at frame 7, where the source still plays; the
            // eighth frame stops it and restores the volume.
            EXPECT_NEAR(source->volume, c.volume * (1.0f - static_cast<float>(frame + 1) / c.framesToStop), 1e-5f) << frame;
            engine.Frame();
        }
        EXPECT_FALSE(source->isPlaying());
        EXPECT_FLOAT_EQ(source->volume, c.volume);
        Destroy(source);
    }
}

} // namespace
