/*
 * Exercises the level's item screen from its first hidden state through showing, hiding, failing
 * and layout, with objects built in code and a running engine. ShowScreen fills the picture and
 * texts and starts the fade-in; StartHideAnimation raises an event, fades out and finally switches
 * the parts off. Tests step between these stages with RunFor, because fades advance only with
 * frames. Both item contents point to small files in a temporary folder that lives as long as the
 * fixture. The last case checks a FadeTool on a CanvasGroup by itself.
 */
#include "core/fade/FadeTool.h"
#include "platform/base/GameError.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/level/DialogBehavior.h"
#include "ui/level/InterfaceFadeTargets.h"
#include "ui/level/ItemScreen.h"
#include "ui/settings/IngameUISettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The item screen of the level interface, built in code: a canvas holding "ItemScreen" with
// "Background", "ItemImage", "HeadlineText" and "BodyText" (with fade targets and fade tools when
// fades is set), all left on as content might leave them.
struct ItemRig {
    GameObject* canvas = nullptr;
    ItemScreen* screen = nullptr;
    GameObject* background = nullptr;
    Image* picture = nullptr;
    Text* headline = nullptr;
    Text* body = nullptr;
};

// The returned pointers refer to objects owned by the scene, so a rig can be copied freely but is
// usable only while its objects exist.
ItemRig MakeItemScreen(bool fades = true)
{
    ItemRig rig;
    rig.canvas = GameObject::Create("Canvas");
    rig.canvas->AddComponent<Canvas>();
    GameObject* object = GameObject::Create("ItemScreen", rig.canvas);
    // Kept inactive while the parts are added, so that the screen becomes active only with its
    // complete set of children.
    object->SetActive(false);
    auto* rect = object->AddComponent<RectTransform>();
    // Anchors from corner to corner with no extra size make the screen exactly as large as its
    // canvas, which the layout test relies on for its 720-unit top edge.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    // Anchor and pivot both sit at the top centre, so a part's vertical position is simply its
    // distance below the top of the screen.
    auto part = [&](const char* name) {
        GameObject* p = GameObject::Create(name, object);
        auto* r = p->AddComponent<RectTransform>();
        r->anchorMin = r->anchorMax = {0.5f, 1};
        r->pivot = {0.5f, 1};
        return p;
    };
    auto image = [&](const char* name) {
        GameObject* p = part(name);
        Image* i = p->AddComponent<Image>();
        if (fades) {
            p->AddComponent<ImageFadeTarget>();
            p->AddComponent<FadeTool>();
        }
        return i;
    };
    auto text = [&](const char* name) {
        GameObject* p = part(name);
        Text* t = p->AddComponent<Text>();
        if (fades) {
            p->AddComponent<TextFadeTarget>();
            p->AddComponent<FadeTool>();
        }
        return t;
    };
    rig.background = image("Background")->gameObject();
    rig.picture = image("ItemImage");
    rig.headline = text("HeadlineText");
    rig.body = text("BodyText");
    rig.screen = object->AddComponent<ItemScreen>();
    object->SetActive(true);
    return rig;
}

class ItemScreenTest : public ::testing::Test {
protected:
    ItemScreenTest()
    {
        engine.scenes().AddBuiltScene("Test", [](const BuildScene&, LoadedScene&) { return GameError(); });
        engine.scenes().LoadNow("Test", LoadSceneMode::Single);
        engine.RunFrames(2);
        std::filesystem::create_directories(folder);
        // The files hold just the three characters "png" and no real picture data. That is enough
        // here, since the tests compare sprites and their names and never look at pixels.
        for (const char* name : {"Letter.png", "Key.png"}) std::ofstream(folder + "/" + name) << "png";
        letter.headlineText = "A letter";
        letter.bodyText = "Sealed with wax.";
        letter.itemTypeText = "Paper";
        // A GameError that holds no error converts to false, so this expects the sprite to be set
        // successfully.
        EXPECT_FALSE(letter.sprite.Set("Letter.png", folder));
        EXPECT_FALSE(key.sprite.Set("Key.png", folder));
    }
    // Runs before the members are destroyed, so the folder path is still valid here.
    ~ItemScreenTest() override { std::filesystem::remove_all(folder); }

    // Turns seconds into whole frames at 60 a second, for example 0.15 s into 9. Rounding keeps a
    // product that lands just below a whole number from losing a frame.
    void RunFor(float seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds * 60.0f))); }

    Engine engine;
    LogCapture log;
    // The process id keeps test processes running at the same time from deleting each other's
    // files.
    std::string folder = (std::filesystem::temp_directory_path() / ("hush-item-" + std::to_string(::getpid()))).string();
    ItemScreenContent letter;
    ItemScreenContent key; // no texts
};

TEST_F(ItemScreenTest, StartsHiddenAndCountsAsVisibleOnlyOnceThePictureShows)
{
    ItemRig rig = MakeItemScreen();
    EXPECT_FALSE(rig.background->activeSelf());
    EXPECT_FLOAT_EQ(rig.picture->color.a, 0.0f);
    EXPECT_FALSE(rig.screen->WillBeShown());
    EXPECT_FALSE(rig.screen->ScreenVisible());

    // The two queries part here: WillBeShown answers for the request and is true at once, while
    // ScreenVisible follows the picture's alpha and needs it to reach 0.1.
    rig.screen->ShowScreen(&letter);
    EXPECT_TRUE(rig.screen->WillBeShown());
    EXPECT_FALSE(rig.screen->ScreenVisible());
    EXPECT_EQ(rig.picture->sprite, letter.sprite);
    EXPECT_EQ(rig.headline->text, "A letter");
    EXPECT_EQ(rig.body->text, "Sealed with wax.");
    engine.Frame();
    EXPECT_FALSE(rig.screen->ScreenVisible()); // 1/60 s into 0.2 s: still below 0.1
    // Six more frames bring the fade to 7/60 s, about 0.117 of its 0.2 s. The 12 frames after that
    // carry it past its end.
    RunFor(0.1f);
    EXPECT_TRUE(rig.screen->ScreenVisible());
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(rig.picture->color.a, 1.0f);
    EXPECT_FLOAT_EQ(rig.body->color.a, 1.0f);
}

TEST_F(ItemScreenTest, ASecondHideDuringTheFadeOutRaisesTheEventAgainAndEndsOnce)
{
    ItemRig rig = MakeItemScreen();
    int startHides = 0;
    Subscription token = rig.screen->onItemScreenStartHide.Subscribe([&] { ++startHides; });
    rig.screen->ShowScreen(&letter);
    RunFor(0.3f);

    rig.screen->StartHideAnimation();
    EXPECT_EQ(startHides, 1);
    EXPECT_TRUE(rig.screen->IsHidingInProgress());
    EXPECT_FALSE(rig.screen->WillBeShown());
    RunFor(0.05f);
    // The second hide must arrive while the picture is still visible, otherwise the rest would
    // test a different case. The test stops here if that does not hold.
    ASSERT_TRUE(rig.screen->ScreenVisible());
    rig.screen->StartHideAnimation();
    EXPECT_EQ(startHides, 2);
    // These 9 frames make 12 since the first hide, or 0.2 s, but only 0.15 s since the second. The
    // background is still on because the later fade decides the end. Another 6 frames pass that
    // end too.
    RunFor(0.15f);
    EXPECT_TRUE(rig.background->activeSelf()); // the second fade-out began later
    RunFor(0.1f);
    EXPECT_FALSE(rig.background->activeSelf());
    EXPECT_FALSE(rig.picture->gameObject()->activeSelf());
    EXPECT_FALSE(rig.body->gameObject()->activeSelf());
    EXPECT_FALSE(rig.screen->IsHidingInProgress());
    EXPECT_FALSE(rig.screen->ScreenVisible());
}

TEST_F(ItemScreenTest, AShowDuringTheHideShowsTheScreenAgain)
{
    ItemRig rig = MakeItemScreen();
    rig.screen->ShowScreen(&letter);
    RunFor(0.3f);
    rig.screen->StartHideAnimation();
    RunFor(0.1f);
    // The hide is still running, so this show has to cancel its ending as well as fade in again.
    // The half second that follows would reveal a leftover ending, which would switch the
    // background off.
    rig.screen->ShowScreen(&letter);
    EXPECT_FALSE(rig.screen->IsHidingInProgress());
    RunFor(0.5f);
    EXPECT_TRUE(rig.background->activeSelf());
    EXPECT_FLOAT_EQ(rig.picture->color.a, 1.0f);
}

TEST_F(ItemScreenTest, AnEmptyHeadlineKeepsThePreviousTexts)
{
    ItemRig rig = MakeItemScreen();
    rig.screen->ShowScreen(&letter);
    RunFor(0.3f);
    rig.screen->StartHideAnimation();
    RunFor(0.3f);
    // A body without a headline tests that the headline alone decides: the picture changes, yet
    // both old texts stay.
    key.bodyText = "ignored without a headline";
    rig.screen->ShowScreen(&key);
    EXPECT_EQ(rig.picture->sprite, key.sprite);
    EXPECT_EQ(rig.headline->text, "A letter");
    EXPECT_EQ(rig.body->text, "Sealed with wax.");
}

TEST_F(ItemScreenTest, AHideWithNothingToFadeEndsAtOnce)
{
    // Without fade tools nothing could report the end of a fade later. The hide must therefore
    // finish inside the call, with the event still raised once.
    ItemRig rig = MakeItemScreen(false);
    int startHides = 0;
    Subscription token = rig.screen->onItemScreenStartHide.Subscribe([&] { ++startHides; });
    rig.screen->ShowScreen(&letter);
    EXPECT_TRUE(rig.background->activeSelf());
    rig.screen->StartHideAnimation();
    EXPECT_EQ(startHides, 1);
    EXPECT_FALSE(rig.background->activeSelf());
    EXPECT_FALSE(rig.screen->IsHidingInProgress());

    // Faded out already: nothing is ready to fade, so the hide ends at once as well.
    ItemRig faded = MakeItemScreen();
    faded.screen->ShowScreen(&letter);
    // Brings every tool to its lowest alpha without running a frame, so the tools exist but have
    // nothing left to fade.
    for (FadeTool* tool : faded.screen->gameObject()->GetComponentsInChildren<FadeTool>()) tool->SetToMinAlpha();
    faded.screen->StartHideAnimation();
    EXPECT_FALSE(faded.background->activeSelf());
}

TEST_F(ItemScreenTest, AFailedShowIsRaisedWithTheItemNamed)
{
    ItemRig rig = MakeItemScreen();
    try {
        // A null content gives a message without an item name, and the original error is still
        // attached as the cause.
        rig.screen->ShowScreen(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const GameError& e) {
        EXPECT_EQ(e.message(), "ItemScreen content is null");
        EXPECT_NE(e.cause(), nullptr);
    }

    GameObject* bare = GameObject::Create("Bare");
    // This screen has no child parts, so showing fails with NotFound as the cause. The outer
    // message adds the headline and the sprite name, which is the file name without its extension.
    ItemScreen* partless = bare->AddComponent<ItemScreen>();
    try {
        partless->ShowScreen(&letter);
        ADD_FAILURE() << "no error";
    } catch (const GameError& e) {
        EXPECT_EQ(e.message(), "ItemScreen A letter sprite Letter");
        ASSERT_NE(e.cause(), nullptr);
        EXPECT_EQ(e.cause()->code(), ErrorCode::NotFound);
    }
    EXPECT_EQ(letter.ToString(), "sprite Letter headlineText A letter itemTypeText Paper bodyText Sealed with wax.");
}

TEST_F(ItemScreenTest, TheLayoutStacksPictureHeadlineAndBodyFromTheTop)
{
    ItemRig rig = MakeItemScreen();
    rig.headline->text = "Key"; // narrower than its 100-unit rectangle: one line
    rig.body->text = "one\ntwo";
    IngameUISettings preset;
    // The picture spans 50 to 200 below the top. The gap of 10 puts the headline at 210, its 48
    // units end at 258, and the gap of 20 puts the body at 278, which is y 442 on the canvas.
    preset.itemTopToImage = 50.0f;
    preset.itemImageSize = {200.0f, 150.0f};
    preset.itemImageToheadline = 10.0f;
    preset.itemHeadlineToDescription = 20.0f;
    preset.itemHeadlineFontSize = 40;
    preset.itemDescriptionFontSize = 20;
    preset.descriptionWidth = 300.0f;
    rig.screen->UpdateDeviceUISettings(&preset);

    const float top = 720.0f; // the screen's canvas is 1280 x 720 at scale 1
    const Rect picture = rig.picture->gameObject()->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_FLOAT_EQ(picture.yMax(), top - 50.0f);
    EXPECT_FLOAT_EQ(picture.height, 150.0f);
    EXPECT_FLOAT_EQ(picture.width, 200.0f);
    EXPECT_EQ(rig.headline->fontSize, 40);
    EXPECT_EQ(rig.body->fontSize, 20);
    const Rect headline = rig.headline->gameObject()->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_FLOAT_EQ(headline.yMax(), top - 210.0f);
    EXPECT_FLOAT_EQ(headline.height, 48.0f); // one line of 40
    const Rect body = rig.body->gameObject()->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_FLOAT_EQ(body.width, 300.0f);
    EXPECT_FLOAT_EQ(body.yMax(), top - (210.0f + 48.0f + 20.0f));
    // A line is 1.2 times the font size, so two lines of 20 give 2 x 24 = 48, the same height as
    // the single headline line of 40.
    EXPECT_FLOAT_EQ(body.height, 48.0f); // two lines of 20

    // A missing preset is reported in the log and does not throw to the caller.
    rig.screen->UpdateDeviceUISettings(nullptr);
    EXPECT_TRUE(log.Contains("layout failed"));
}

TEST_F(ItemScreenTest, TheExitHookBelowTheScreenEndsItsHide)
{
    ItemRig rig = MakeItemScreen();
    rig.screen->ShowScreen(&letter);
    rig.screen->StartHideAnimation();
    // The hook sits on a child of the screen, so it has to find the ItemScreen above it. No frame
    // runs in this test, so elapsed fade time plays no part in the result.
    rig.picture->gameObject()->AddComponent<DialogBehavior>()->OnStateExit();
    EXPECT_FALSE(rig.background->activeSelf());
    EXPECT_FALSE(rig.screen->IsHidingInProgress());
}

TEST_F(ItemScreenTest, AFadeToolFadesACanvasGroupAsAWhole)
{
    GameObject* panel = GameObject::Create("Panel");
    CanvasGroup* group = panel->AddComponent<CanvasGroup>();
    panel->AddComponent<CanvasGroupFadeTarget>();
    FadeTool* fade = panel->AddComponent<FadeTool>();
    EXPECT_FLOAT_EQ(fade->GetCurrentAlpha(), 1.0f);
    fade->StartFadeOut({}, 0.2f);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    fade->StartFadeIn(0.2f);
    // 0.1 s is half of the 0.2 s fade-in, so the alpha must lie strictly between its ends. A jump
    // to either value would fail.
    RunFor(0.1f);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

} // namespace
