// The in-level interface in the sample level, driven through the real input road: dialogue lines
// and the item screen shown by the script's test commands, taps that close them, and the
// headless pictures of both on the desktop and the phone profile.

#include "scenarios/LevelRun.h"

#include "core/level/LevelContext.h"
#include "core/level/LevelManager.h"
#include "items/scene/IconManager.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/level/LevelUIManager.h"

namespace {

// The dump names a head by its file name without folder or extension, so this path is expected
// back as "Solenne".
constexpr const char* kHeroineHead = "images/heads/Solenne.png";
constexpr const char* kCaretakerHead = "images/heads/Caretaker.png";
constexpr const char* kLetter = "images/items/Letter.png";

// Aims in world units at a column of the bottom floor, while the plain "tap" command in the tests
// below takes screen pixels.
std::string WalkTap(int column) { return "tapworld " + std::to_string(ColumnX(column)) + " " + std::to_string(kBottomTapY); }

// The mean brightness (0..255) of a band of rows, given as fractions of the height from the top.
double Brightness(const PngPixels& png, double fromTop, double toTop)
{
    // The band runs from row y0 up to but not including y1: in a picture 720 rows high, 0.02 to
    // 0.2 covers rows 14 to 143.
    const auto& bytes = png.bytes();
    const int y0 = static_cast<int>(fromTop * png.height());
    const int y1 = static_cast<int>(toTop * png.height());
    double sum = 0.0;
    long count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < png.width(); ++x) {
            // Four bytes a pixel, rows from the top: at width 1280 the pixel x = 2, y = 1 starts
            // at byte (1280 + 2) * 4 = 5128. The fourth byte is left out of the mean.
            const std::size_t i = (static_cast<std::size_t>(y) * png.width() + x) * 4;
            sum += (bytes[i] + bytes[i + 1] + bytes[i + 2]) / 3.0;
            ++count;
        }
    // A band without pixels gives 0 instead of a division by zero.
    return count ? sum / count : 0.0;
}

} // namespace

class InterfaceScenario : public LevelRun {};

TEST_F(InterfaceScenario, ATapInALinesFirstMomentIsTakenAndTheLineHidesWhenItMayThenTapsWalkHerAgain)
{
    const float t = kSettled;
    const std::string line = std::string("line PrologueLine1 ") + kHeroineHead + " Continue";
    // The first tap falls 0.05 s into the line, inside its 0.2 s minimum, and the second comes
    // when the box is long hidden. Both aim at column 9, so the second one walking her there
    // proves that the first had a valid goal and was kept from her by the interface. The last dump
    // leaves her 5 s for the walk.
    const auto dumps = Play(At(t, line) + At(t + 0.05f, WalkTap(9)) + At(t + 1.5f, WalkTap(9)),
                            {t - 0.1f, t + 0.1f, t + 0.35f, t + 0.85f, t + 6.5f});
    EXPECT_EQ(dumps[0]["dialog"]["state"], "Hidden");
    EXPECT_EQ(dumps[1]["dialog"]["state"], "Showing") << "a new line stays its first 0.2 s";
    EXPECT_EQ(dumps[1]["dialog"]["head"], "Solenne");
    EXPECT_EQ(dumps[1]["dialog"]["button"], "Continue");
    EXPECT_FALSE(dumps[1]["dialog"]["text"].get<std::string>().empty());
    EXPECT_EQ(dumps[2]["dialog"]["state"], "Hiding") << "the early tap hides it once 0.2 s are over";
    EXPECT_EQ(dumps[3]["dialog"]["state"], "Hidden");
    EXPECT_NEAR(HeroineX(dumps[3]), HeroineX(dumps[0]), 0.01f) << "the interface took the first tap";
    EXPECT_EQ(dumps[4]["heroine"]["tile"], TileIndex(1, 9)) << "with the box hidden a tap walks her";
}

TEST_F(InterfaceScenario, ALineSentWhileTheItemScreenIsUpShowsAfterTheTapThatClosesIt)
{
    const float t = kSettled;
    const std::string screen = std::string("itemscreen LetterPickUp ") + kLetter;
    const std::string line = std::string("line PrologueLine2 ") + kCaretakerHead + " Cancel";
    const float close = t + 1.0f;
    // The line is sent 0.5 s before the closing tap, so it has to wait. The dumps at 0.1 s and 0.4
    // s after that tap lie on either side of the 0.2 s pause before the line may show.
    const auto dumps = Play(At(t, screen) + At(t + 0.5f, line) + At(close, "tap 640 360"),
                            {t + 0.6f, close + 0.1f, close + 0.4f, close + 1.0f});
    EXPECT_EQ(dumps[0]["itemScreen"]["visible"], true);
    EXPECT_FALSE(dumps[0]["itemScreen"]["object"].get<std::string>().empty());
    EXPECT_EQ(dumps[0]["dialog"]["state"], "Hidden") << "the line waits for the item screen";
    EXPECT_EQ(dumps[1]["dialog"]["state"], "Hidden") << "and for 0.2 s after the closing tap";
    EXPECT_EQ(dumps[2]["dialog"]["state"], "Showing");
    EXPECT_EQ(dumps[2]["dialog"]["head"], "Caretaker") << "with its own head";
    EXPECT_EQ(dumps[2]["dialog"]["button"], "Cancel") << "and its own button";
    EXPECT_EQ(dumps[3]["itemScreen"]["visible"], false);
}

// The same scenes are in the demo walk (content/scripts/demo.txt), whose pictures a person looks at.
TEST_F(InterfaceScenario, TheLineAndTheItemScreenShowOnTheDesktopAndThePhone)
{
    for (const char* device : {"desktop", "phone"}) {
        SCOPED_TRACE(device);
        const float t = kSettled;
        // The device is part of each file name, so the second run does not overwrite the pictures
        // of the first.
        const std::string plain = Path(std::string(device) + "-plain.png");
        const std::string withLine = Path(std::string(device) + "-line.png");
        const std::string withScreen = Path(std::string(device) + "-item.png");
        // The plain picture comes first as the baseline for both comparisons. The tap at t + 1.1
        // closes the line, so that the item screen opens without the box, and each screen has 0.9
        // s or more to appear before its picture.
        const std::string script = At(t, "screenshot " + plain) +
                                   At(t + 0.1f, std::string("line PrologueLine1 ") + kHeroineHead + " Continue") +
                                   At(t + 1.0f, "screenshot " + withLine) + At(t + 1.1f, "tap 640 360") +
                                   At(t + 2.0f, std::string("itemscreen LetterPickUp ") + kLetter) +
                                   At(t + 3.0f, "screenshot " + withScreen);
        // The one dump time matches the last screenshot, because the run quits shortly after its
        // last dump.
        const auto dumps = Play(script, {t + 3.0f}, {"--device", device});
        ASSERT_FALSE(dumps[0].is_null());
        const PngPixels a(plain), b(withLine), c(withScreen);
        ASSERT_GT(a.width(), 0);
        ASSERT_EQ(a.width(), b.width());
        // The box lies over the top of the screen; the item screen darkens the whole of it.
        EXPECT_GT(std::abs(Brightness(b, 0.02, 0.2) - Brightness(a, 0.02, 0.2)), 4.0);
        // The bottom band is far from the dialogue box, so a darker one shows that the item screen
        // reaches down the whole height.
        EXPECT_LT(Brightness(c, 0.85, 1.0), Brightness(a, 0.85, 1.0));
    }
}

TEST_F(InterfaceScenario, TheVideoSwitchRemovesTheInterfaceAndBringsItBack)
{
    // Filled by the hook during the run and checked after it. The starting values match none of
    // the expected ones, so a switch that never happened fails the test.
    struct Seen {
        std::string captionAfterRemove, captionAfterShow;
        bool iconsHidden = false, iconsShownAgain = false;
        float menuAlphaRemoved = -1.0f, menuAlphaBack = -1.0f;
    } seen;
    // step lives in the closure and moves on once per switch: 0 before the removal, 1 while the
    // interface is gone, 2 when it is back.
    hooks.onFrame = [&seen, step = 0](float time) mutable {
        LevelContext* level = LevelContext::Current();
        LevelManager* manager = level ? level->Level<LevelManager>() : nullptr;
        LevelUIManager* ui = level ? level->Interface<LevelUIManager>() : nullptr;
        // Frames before the level and its interface exist are passed over without advancing step.
        if (!manager || !ui || !ui->MenuButton()) return;
        auto toggle = [&] {
            // The cheat panel's button: its caption says which way it switches.
            GameObject* button = GameObject::Create("VideoButton");
            // The caption has to be in place before the call, which goes by it; the text returned
            // is the one the call leaves behind.
            GameObject::Create("Caption", button)->AddComponent<Text>()->text = step == 0 ? "Remove UI" : "Show UI";
            manager->ToggleUIForVideo(button->AddComponent<Button>());
            return button->GetComponentInChildren<Text>(true)->text;
        };
        IconManager* icons = level->Interface<IconManager>();
        const Image* menu = ui->MenuButton()->gameObject()->GetComponent<Image>();
        if (step == 0 && time >= kSettled) {
            seen.captionAfterRemove = toggle();
            // Without an icon manager both icon flags stay false, which fails the test instead of
            // crashing it.
            seen.iconsHidden = icons && icons->hideIconsForVideo;
            seen.menuAlphaRemoved = menu->color.a;
            step = 1;
        } else if (step == 1 && time >= kSettled + 2.0f) {
            seen.captionAfterShow = toggle();
            seen.iconsShownAgain = icons && !icons->hideIconsForVideo;
            seen.menuAlphaBack = menu->color.a;
            step = 2;
        }
    };
    const float t = kSettled;
    // The line comes 0.5 s after the removal and is tapped away well before the switch back at t +
    // 2.0. The dump 0.05 s into the line would still read "Showing" in normal mode. The last dump
    // only keeps the run going past the second switch.
    const auto dumps = Play(At(t + 0.5f, std::string("line PrologueLine1 ") + kHeroineHead) + At(t + 1.0f, "tap 640 360"),
                            {t + 0.55f, t + 1.2f, t + 2.5f});
    EXPECT_EQ(seen.captionAfterRemove, "Show UI");
    EXPECT_TRUE(seen.iconsHidden);
    EXPECT_FLOAT_EQ(seen.menuAlphaRemoved, 0.0f);
    EXPECT_EQ(dumps[0]["dialog"]["state"], "Visible") << "in video mode a line skips its minimum show time";
    EXPECT_EQ(dumps[1]["dialog"]["state"], "Hidden") << "and a tap hides it at once";
    EXPECT_EQ(seen.captionAfterShow, "Remove UI") << "the line was hidden by then, so the interface comes back";
    EXPECT_TRUE(seen.iconsShownAgain);
    EXPECT_FLOAT_EQ(seen.menuAlphaBack, 1.0f);
}

TEST_F(InterfaceScenario, TheMenuButtonAtTheTopRightAddsTheMainMenuAndDoesNotWalkHer)
{
    // The desktop preset places the 64-unit button 20 units in from the top and right edges.
    const float t = kSettled;
    // The button's centre on a screen 1280 wide: x = 1280 - 20 - 32 = 1228, y = 20 + 32 = 52.
    const auto dumps = Play(At(t, "tap 1228 52"), {t - 0.1f, t + 2.0f});
    EXPECT_EQ(dumps[1]["scenes"].size(), 2u) << "the main menu is added over the level";
    EXPECT_NEAR(HeroineX(dumps[1]), HeroineX(dumps[0]), 0.01f);
}
