/*
 * Drives GameCover, the full-screen cover of a level, through a live engine and checks when its
 * panel, picture and intro texts change and when callbacks fire. A case builds a cover, mostly
 * with the shared rig, starts a change, runs whole frames and reads the result from the images and
 * texts. Time passes only in Frame and RunFrames, at 60 frames a second, so an assertion made
 * before either sees what the call did at once. Frame counts are chosen to fall clearly before or
 * after the end of a fade.
 */
#include "LevelCoverRig.h"

#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/ui/RectTransform.h"
#include "ui/settings/IngameUISettings.h"

#include <gtest/gtest.h>

namespace {

class GameCoverTest : public ::testing::Test {
protected:
    // The registered build callback adds no objects, so the tests start from an empty active scene
    // that receives whatever they create.
    GameCoverTest()
    {
        engine.scenes().AddBuiltScene("Test", [](const BuildScene&, LoadedScene&) { return GameError(); });
        engine.scenes().LoadNow("Test", LoadSceneMode::Single);
        engine.RunFrames(2);
    }

    Engine engine;
    // Declared after the engine, so the capture exists before the constructor body loads the scene
    // and is destroyed before the engine.
    LogCapture log;
};

TEST_F(GameCoverTest, UncoverCallsBackWhileStillShownThenSwitchesThePanelOff)
{
    LevelCoverRig rig = MakeLevelCover();
    rig.cover->CoverGameImmidiately();
    EXPECT_TRUE(rig.cover->IsCovered());
    EXPECT_EQ(rig.backgroundImage->color, Color::black());

    int calls = 0;
    bool activeInCallback = false;
    // The callback records whether the panel is on at that moment. Together with the later check
    // that the panel is off, this fixes the order: callback first, switching off second.
    rig.cover->UncoverGame(0.5f, [&] {
        ++calls;
        activeInCallback = rig.background->activeSelf();
    });
    EXPECT_TRUE(rig.cover->FadeOutInProgress());
    // 20 frames are about 0.33 s of the 0.5 s fade, so the callback must still be waiting. The 15
    // frames below bring the total to 35, about 0.58 s, which is past the end.
    engine.RunFrames(20);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(rig.cover->IsCovered()); // partly faded
    EXPECT_TRUE(rig.background->activeSelf());
    engine.RunFrames(15);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(activeInCallback);
    EXPECT_FALSE(rig.background->activeSelf());
    EXPECT_FALSE(rig.cover->IsCovered());
}

TEST_F(GameCoverTest, CoveringACoveredScreenRestartsFromClearAndCallsBackOnce)
{
    LevelCoverRig rig = MakeLevelCover();
    rig.cover->CoverGameImmidiately();
    int calls = 0;
    rig.cover->CoverGame(0.5f, [&] { ++calls; });
    // No frame has run yet, so the drop from full alpha to 0 comes from the CoverGame call itself.
    // A fade that went on from the current alpha would still read 1 here.
    EXPECT_FLOAT_EQ(rig.backgroundImage->color.a, 0.0f);
    EXPECT_FALSE(rig.cover->IsCovered());
    EXPECT_TRUE(rig.cover->FadeInInProgress());
    engine.RunFrames(40);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(rig.cover->IsCovered());
}

TEST_F(GameCoverTest, CurrentToBlackKeepsTheColourAndFadesFromTheCurrentAlpha)
{
    LevelCoverRig rig = MakeLevelCover();
    rig.background->SetActive(false);
    // The colour is neither black nor the default, and the panel is off. The call therefore has to
    // switch the panel on, and a change of colour would show in the red channel.
    rig.backgroundImage->color = Color(0.2f, 0.4f, 0.6f, 0.0f);
    int calls = 0;
    rig.cover->CoverGameCurrentToBlack(0.2f, [&] { ++calls; });
    EXPECT_TRUE(rig.background->activeSelf());
    engine.RunFrames(20);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(rig.cover->IsCovered());
    // Despite the method's name only the alpha moves: red is still 0.2 once the screen counts as
    // covered.
    EXPECT_FLOAT_EQ(rig.backgroundImage->color.r, 0.2f);
}

TEST_F(GameCoverTest, AlphaOnCoverSwitchesThePanelAndIsIgnoredDuringAFade)
{
    LevelCoverRig rig = MakeLevelCover();
    rig.cover->coverColor = Color(1, 0, 0, 1);
    // Alpha 0 switches the panel object off and a higher alpha switches it on again. The red,
    // green and blue then come from coverColor, while its own alpha of 1 is replaced by the 0.5
    // passed in.
    rig.cover->ChangeAlphaOnCover(0.0f);
    EXPECT_FALSE(rig.background->activeSelf());
    rig.cover->ChangeAlphaOnCover(0.5f);
    EXPECT_TRUE(rig.background->activeSelf());
    EXPECT_EQ(rig.backgroundImage->color, Color(1, 0, 0, 0.5f));

    rig.cover->CoverGame(1.0f);
    engine.Frame();
    const float during = rig.backgroundImage->color.a;
    // Outside a fade this call would turn the panel off, as it did above. During the fade both the
    // alpha and the active state have to stay as they were.
    rig.cover->ChangeAlphaOnCover(0.0f);
    EXPECT_FLOAT_EQ(rig.backgroundImage->color.a, during);
    EXPECT_TRUE(rig.background->activeSelf());
}

TEST_F(GameCoverTest, PictureFadeWithoutAFadeToolStillCallsBack)
{
    LevelCoverRig rig = MakeLevelCover();
    rig.coverImage->color.a = 1.0f;
    int calls = 0;
    // The rig gives the picture no FadeTool, so the one-second duration has no effect: alpha drops
    // to 0 and the callback runs inside the call, before any frame.
    rig.cover->FadeImageOut(1.0f, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(rig.coverImage->color.a, 0.0f);
    EXPECT_TRUE(log.Contains("CoverImage needs fadetool"));
}

TEST_F(GameCoverTest, PictureStartsInvisibleAndTakesAlphaWithTheOnOffRule)
{
    LevelCoverRig rig = MakeLevelCover();
    // Nothing has been called on the cover yet, so the picture is already invisible as soon as the
    // rig is built.
    EXPECT_FLOAT_EQ(rig.coverImage->color.a, 0.0f);
    rig.cover->ChangeAlphaOnImage(0.0f);
    EXPECT_FALSE(rig.coverImage->gameObject()->activeSelf());
    rig.cover->ChangeAlphaOnImage(0.7f);
    EXPECT_TRUE(rig.coverImage->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(rig.coverImage->color.a, 0.7f);
}

TEST_F(GameCoverTest, APanelWithoutAFadeToolStillCoversAndUncovers)
{
    // Passing false leaves the panel as a bare image, with neither a fade target nor a fade tool.
    // Each callback is due within 15 frames, about 0.25 s for a requested 0.2 s.
    LevelCoverRig rig = MakeLevelCover(false);
    int covered = 0, uncovered = 0;
    rig.cover->CoverGame(0.2f, [&] { ++covered; });
    engine.RunFrames(15);
    EXPECT_EQ(covered, 1);
    EXPECT_TRUE(rig.cover->IsCovered());
    rig.cover->UncoverGame(0.2f, [&] { ++uncovered; });
    engine.RunFrames(15);
    EXPECT_EQ(uncovered, 1);
    EXPECT_FALSE(rig.background->activeSelf());
}

TEST_F(GameCoverTest, ACoverWithoutAPanelGoesOnAtOnce)
{
    // This object has no children, so the cover finds no panel. Callers waiting on a callback must
    // still be able to go on, hence both callbacks are expected although no frame runs.
    GameObject* bare = GameObject::Create("Bare");
    GameCover* cover = bare->AddComponent<GameCover>();
    int calls = 0;
    cover->CoverGameImmidiately();
    cover->CoverGameCurrentToBlack(1.0f, [&] { ++calls; });
    cover->UncoverGame(1.0f, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(cover->IsCovered());
}

TEST_F(GameCoverTest, TextFadeCallsBackWithTheFirstShownTextOrAtOnceWhenAllAreEmpty)
{
    LevelCoverRig rig = MakeLevelCover();
    int calls = 0;
    // The rig leaves all three texts empty, so there is nothing to wait for and the callback runs
    // inside the call.
    rig.cover->FadeTextOut(0.5f, [&] { ++calls; });
    EXPECT_EQ(calls, 1);

    rig.chapter->text = "Chapter One";
    rig.description->text = "The roofs";
    // Two texts fade now while the title stays empty. The count goes from 1 to 2 and not to 3,
    // because one text alone carries the callback.
    rig.cover->FadeTextOut(0.5f, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    engine.RunFrames(35);
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(rig.chapter->color.a, 0.0f);
    EXPECT_FLOAT_EQ(rig.description->color.a, 0.0f);
}

TEST_F(GameCoverTest, TextAlphaSkipsEmptyTextsAndTextsThatFade)
{
    LevelCoverRig rig = MakeLevelCover();
    rig.title->text = "Hush";
    rig.chapter->text = "One";
    rig.cover->ChangeAlphaOnTexts(0.0f);
    EXPECT_FALSE(rig.title->gameObject()->activeSelf());
    EXPECT_TRUE(rig.description->gameObject()->activeSelf()); // empty: untouched
    rig.cover->ChangeAlphaOnTexts(0.6f);
    EXPECT_TRUE(rig.title->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(rig.title->color.a, 0.6f);

    // This fade is started on the chapter's own tool, not through the cover, so the cover has to
    // notice it from the tool. The title is not fading and still takes the new alpha.
    rig.chapter->GetComponent<FadeTool>()->StartFadeOut({}, 1.0f);
    engine.Frame();
    const float during = rig.chapter->color.a;
    rig.cover->ChangeAlphaOnTexts(1.0f);
    EXPECT_FLOAT_EQ(rig.chapter->color.a, during);
    EXPECT_FLOAT_EQ(rig.title->color.a, 1.0f);
}

TEST_F(GameCoverTest, TextsFromTagsWithoutATextManagerAreEmptyAndLogged)
{
    LevelCoverRig rig = MakeLevelCover();
    rig.title->text = "old";
    rig.cover->SetTextsFromTags("", "Title_L1", "");
    EXPECT_EQ(rig.title->text, "");
    // The message lists the resulting texts and not the tags. All three are empty, which is why
    // two spaces stand between the labels and Title_L1 does not appear.
    EXPECT_TRUE(log.Contains("SetTextsFromTags ChapterText  TitleText  DescriptionText "));
}

TEST_F(GameCoverTest, TheIOSCoverShowsOnIOSUntilTheFirstFrame)
{
    struct Case {
        PlatformFamily platform;
        bool authoredActive;
        bool activeAtCreation;
    };
    // The authored state is the opposite of the expected one for iPhone and Linux, so the cover
    // has to switch the object itself in both directions. Android checks that an object left off
    // stays off.
    for (const Case& c : {Case{PlatformFamily::IPhone, false, true}, Case{PlatformFamily::Linux, true, true},
                          Case{PlatformFamily::Android, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        DeviceProfile profile;
        profile.family = c.platform;
        engine.screen().SetProfile(profile);
        GameObject* coverObject = GameObject::Create("GameCover");
        coverObject->SetActive(false);
        GameObject* ios = GameObject::Create("IOSCover", coverObject);
        ios->SetActive(c.authoredActive);
        coverObject->AddComponent<GameCover>();
        // The platform, the child and its authored state are all in place before the cover becomes
        // active. The state read next, before any frame, is therefore the one chosen at start.
        coverObject->SetActive(true);
        EXPECT_EQ(ios->activeSelf(), c.activeAtCreation);
        engine.Frame();
        EXPECT_FALSE(ios->activeSelf());
    }
}

TEST_F(GameCoverTest, TheIntroTextsStackFromTheTopAndAnEmptyOneTakesNoRoom)
{
    struct Case {
        const char* chapter;
        float titleTop; // inset of the title from the top
    };
    // Deterministic measure: a line is 1.2 x its font size high. Chapter 12, title 64, description 12.
    for (const Case& c : {Case{"", 300.0f}, Case{"Chapter One", 300.0f + 14.4f + 100.0f}}) {
        SCOPED_TRACE(c.chapter);
        LevelCoverRig rig = MakeLevelCover();
        // The rig's texts have no RectTransform of their own, so each gets one here. The starting
        // height of 10 matches no laid-out height and so shows whether the layout touched a text.
        for (Text* text : {rig.chapter, rig.title, rig.description})
            text->gameObject()->AddComponent<RectTransform>()->sizeDelta = {900.0f, 10.0f};
        rig.chapter->text = c.chapter;
        rig.title->text = "Hush";
        rig.description->text = "The roofs";
        IngameUISettings preset;
        rig.cover->UpdateDeviceUISettings(&preset);

        // The texts' parent covers the 720-pixel screen.
        auto rectOf = [](Text* text) { return text->GetComponent<RectTransform>()->CanvasRect(); };
        EXPECT_EQ(rig.title->fontSize, 64);
        EXPECT_EQ(rig.description->fontSize, 12);
        EXPECT_NEAR(rectOf(rig.title).yMax(), 720.0f - c.titleTop, 1e-3f);
        EXPECT_NEAR(rectOf(rig.title).height, 76.8f, 1e-3f);
        // Canvas y grows upwards, so insets are subtracted from 720. Without a chapter the
        // description starts 300 + 76.8 + 200 = 576.8 below the top, at y 143.2. With one it
        // starts at 691.2, at y 28.8.
        EXPECT_NEAR(rectOf(rig.description).yMax(), 720.0f - (c.titleTop + 76.8f + 200.0f), 1e-3f);
        EXPECT_NEAR(rectOf(rig.description).height, 14.4f, 1e-3f);
        if (*c.chapter) {
            EXPECT_NEAR(rectOf(rig.chapter).yMax(), 720.0f - 300.0f, 1e-3f);
            EXPECT_NEAR(rectOf(rig.chapter).height, 14.4f, 1e-3f);
        } else {
            EXPECT_NEAR(rectOf(rig.chapter).height, 10.0f, 1e-3f); // untouched
        }
    }
}

TEST_F(GameCoverTest, TapsAreConsumedOnlyWhileTheFeedbackFormIsOpen)
{
    LevelCoverRig rig = MakeLevelCover();
    EXPECT_EQ(rig.manager->GameCover(), rig.cover);
    EXPECT_FALSE(rig.manager->HandleUserTapped()); // the dialogue box is hidden
    // Opening and closing the form is the only change between the three taps, so it alone decides
    // whether a tap is consumed.
    rig.manager->FeedbackFormOpened();
    EXPECT_TRUE(rig.manager->HandleUserTapped());
    rig.manager->FeedbackFormClosed();
    EXPECT_FALSE(rig.manager->HandleUserTapped());
}

} // namespace
