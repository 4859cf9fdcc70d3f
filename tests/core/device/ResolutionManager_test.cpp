/*
 * Checks how the desktop resolution manager turns a display's modes into windowed and full-screen
 * choices, moves between them, and has the device measured again once the screen is steady. A test
 * sets the display and the build's aspect first, then loads the first scene; the manager builds
 * its lists on the first frame and needs further frames to reach its goal size. Later tests change
 * the engine's screen directly, as a player or window manager would, and step frame by frame
 * through the manager's state. Sorting, removal of near duplicates and fitting to the aspect are
 * also tested by direct calls.
 */
#include "core/game/GameWorld.h"

#include "core/device/DeviceManager.h"
#include "core/device/ResolutionManager.h"
#include "platform/engine/Screen.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using State = ResolutionManagerForPC::ResolutionState;
using Sizes = std::vector<std::pair<int, int>>;

// Drops the refresh rate, so the comparisons below look at width, height and order only.
Sizes SizesOf(const std::vector<Resolution>& list)
{
    Sizes out;
    for (const Resolution& r : list) out.emplace_back(r.width, r.height);
    return out;
}

std::vector<Resolution> Modes(const Sizes& sizes)
{
    std::vector<Resolution> out;
    for (const auto& [w, h] : sizes) out.push_back({w, h, 60});
    return out;
}

class Resolutions : public GameWorld {
protected:
    // A desktop whose display shows `display` and offers `modes` (smallest first), the game
    // started in a 1280 x 720 window, or in full screen at the display's size.
    void UseDisplay(std::pair<int, int> display, const Sizes& modes, bool fullScreen = false)
    {
        DeviceProfile desktop;
        desktop.display = {display.first, display.second, 60};
        // The manager gets the modes smallest first and gives its desired list largest first, so
        // the expected lists below run in both directions.
        desktop.resolutions = Modes(modes);
        desktop.fullScreen = fullScreen;
        if (fullScreen) {
            // In full screen the screen's own size has to equal the display's; otherwise the
            // profile's window size stays.
            desktop.width = display.first;
            desktop.height = display.second;
        }
        engine.screen().SetProfile(desktop);
    }
    void UseAspect(float x, float y)
    {
        // x and y are captured by value because the function is stored and outlives this call. Set
        // it before Register() or Boot(), as the tests here do.
        configureBuild = [x, y](BuildSettings& build) { build.aspectRatio = {x, y}; };
    }
    // Null when there is no manager or it is of another kind, so tests assert the result before
    // using it.
    ResolutionManagerForPC* Pc() const { return dynamic_cast<ResolutionManagerForPC*>(ResolutionManager::Instance()); }
    DeviceManager* Devices() const { return Manager()->DeviceManager(); }
    // A list of one, so that it compares and prints like the expected lists.
    Sizes ScreenSize() const { return {{Screen::width(), Screen::height()}}; }
    int ScreenWarnings() const
    {
        int count = 0;
        for (const LogLine& line : log.lines()) count += line.filter == "Screen" && line.level == LogLevel::Warning ? 1 : 0;
        return count;
    }
};

// One display with the lists expected from it. desired runs from the largest to the smallest,
// windowed and fullScreen from the smallest to the largest, so the last windowed entry is also the
// expected window.
struct ListCase {
    const char* name;
    std::pair<int, int> display;
    Sizes modes;
    std::pair<float, float> aspect;
    Sizes desired, windowed, fullScreen;
    std::pair<int, int> window;
    float nativeToMaxResRatio;
};

// GoogleTest finds this overload by argument lookup and prints the name for a failing case instead
// of the raw bytes of the struct.
void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

class ResolutionLists : public Resolutions, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ResolutionLists, ComeFromTheDisplaysModesOfTheBuildsAspect)
{
    const ListCase& c = GetParam();
    UseDisplay(c.display, c.modes);
    UseAspect(c.aspect.first, c.aspect.second);
    Register();
    ASSERT_FALSE(engine.scenes().LoadNow("InitialiseGameScene", LoadSceneMode::Single));
    ResolutionManagerForPC* pc = Pc();
    ASSERT_NE(pc, nullptr);
    EXPECT_FALSE(pc->IsInitialized()) << "not before its start";
    // The first frame runs the manager's start, which fills the lists. The change to the window
    // size is only confirmed in later frames, hence two more before the state is checked.
    engine.Frame();
    EXPECT_TRUE(pc->IsInitialized());
    EXPECT_EQ(SizesOf(pc->desiredResolutions), c.desired);
    EXPECT_EQ(SizesOf(pc->WindowResolutions()), c.windowed);
    EXPECT_EQ(SizesOf(pc->FullScreenResolutions()), c.fullScreen);
    EXPECT_FLOAT_EQ(pc->nativeToMaxResRatio, c.nativeToMaxResRatio);
    engine.RunFrames(2);
    EXPECT_EQ(pc->resolutionState, State::ResolutionReached);
    EXPECT_EQ(ScreenSize(), Sizes{c.window}) << "the window opens at the largest windowed choice";
    EXPECT_FALSE(pc->isFullscreen);
    // The full-screen choice is settled even while the game runs in a window: it is the last and
    // largest entry.
    EXPECT_EQ(SizesOf({pc->FullScreenResolution()}), Sizes{c.fullScreen.back()});
    EXPECT_EQ(ScreenWarnings(), 0);
}

// A mode that does not have the build's aspect loses its surplus side: at 16:9, 1680 x 1050
// becomes 1680 x 945; at 4:3, 1600 x 900 becomes 1200 x 900. 1360 x 768 and 1366 x 768 both become
// 1024 x 768 there; the desired list keeps both, the choices keep one. Displays with three
// distinct smaller sizes offer just these as windows, while those with two get further sizes
// added. The ratio compares the largest desired width with the native width: 1440 / 1920 = 0.75.
INSTANTIATE_TEST_SUITE_P(
    Displays, ResolutionLists,
    ::testing::Values(
        ListCase{"a 1920 x 1080 display with two modes near 16:9",
                 {1920, 1080},
                 {{1280, 720}, {1360, 768}, {1366, 768}, {1600, 900}, {1920, 1080}},
                 {16, 9},
                 {{1920, 1080}, {1600, 900}, {1280, 720}},
                 {{640, 360}, {854, 480}, {1024, 576}, {1152, 648}, {1280, 720}, {1366, 768}, {1600, 900}},
                 {{1280, 720}, {1600, 900}, {1920, 1080}},
                 {1600, 900},
                 1.0f},
        ListCase{"a 16:10 display: every mode loses height",
                 {1920, 1200},
                 {{1280, 800}, {1440, 900}, {1680, 1050}, {1920, 1200}},
                 {16, 9},
                 {{1920, 1080}, {1680, 945}, {1440, 810}, {1280, 720}},
                 {{1280, 720}, {1440, 810}, {1680, 945}},
                 {{1280, 720}, {1440, 810}, {1680, 945}, {1920, 1080}},
                 {1680, 945},
                 1.0f},
        ListCase{"a 4:3 build on a wide display: every mode loses width, a repeated size goes",
                 {1920, 1080},
                 {{1280, 720}, {1360, 768}, {1366, 768}, {1600, 900}, {1920, 1080}},
                 {4, 3},
                 {{1440, 1080}, {1200, 900}, {1024, 768}, {1024, 768}, {960, 720}},
                 {{960, 720}, {1024, 768}, {1200, 900}},
                 {{960, 720}, {1024, 768}, {1200, 900}, {1440, 1080}},
                 {1200, 900},
                 0.75f},
        ListCase{"the headless stand-in, a 1440 x 900 display: the largest window is the start window",
                 {1440, 900},
                 {{1024, 640}, {1280, 800}, {1440, 900}},
                 {16, 9},
                 {{1440, 810}, {1280, 720}, {1024, 576}},
                 {{640, 360}, {854, 480}, {1024, 576}, {1152, 648}, {1280, 720}},
                 {{1024, 576}, {1280, 720}, {1440, 810}},
                 {1280, 720},
                 1.0f}));

// An aspect as the build gives it, the one the manager should work with, and the number of
// warnings on the way.
struct AspectCase {
    float x, y;
    float desired;
    int warnings;
};

void PrintTo(const AspectCase& c, std::ostream* out) { *out << c.x << " : " << c.y; }

class BuildAspect : public Resolutions, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(BuildAspect, CountsOnlyWithBothSidesAboveZero)
{
    const AspectCase& c = GetParam();
    UseAspect(c.x, c.y);
    Register();
    ASSERT_FALSE(engine.scenes().LoadNow("InitialiseGameScene", LoadSceneMode::Single));
    engine.Frame();
    ASSERT_NE(Pc(), nullptr);
    EXPECT_FLOAT_EQ(Pc()->desiredAspect, c.desired);
    EXPECT_EQ(ScreenWarnings(), c.warnings);
}

// 4:3 is taken as it is, without a warning. With either side at zero the quotient would be zero or
// undefined, so 16:9 is used and one warning logged.
INSTANTIATE_TEST_SUITE_P(Ratios, BuildAspect,
                         ::testing::Values(AspectCase{4, 3, 4.0f / 3.0f, 0}, AspectCase{0, 0, 16.0f / 9.0f, 1},
                                           AspectCase{21, 0, 16.0f / 9.0f, 1}, AspectCase{0, 9, 16.0f / 9.0f, 1}));

TEST_F(Resolutions, SortingIsByAreaThenWidthThenHeightAndKeepsTheOrderOfEqualSizes)
{
    struct Case {
        Resolution a, b;
        int expected;
    };
    // Area decides first: 1600 x 600 is 960,000 and sorts before 1000 x 1000, though it is wider.
    // 2000 x 500 and 800 x 1250 both have exactly 1,000,000, so there the width decides.
    const std::vector<Case> cases = {
        {{1280, 720, 60}, {1280, 720, 30}, 0},   // equal sizes, whatever the rate
        {{1920, 1080, 60}, {1280, 720, 60}, 1},  // larger both ways
        {{1600, 600, 60}, {1000, 1000, 60}, -1}, // wider but smaller
        {{1000, 1000, 60}, {1600, 600, 60}, 1},
        {{2000, 500, 60}, {1000, 1000, 60}, 1},  // equal areas: the wider after
        {{1000, 1000, 60}, {2000, 500, 60}, -1},
        {{800, 1250, 60}, {1000, 1000, 60}, -1}, // equal areas, narrower
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a.width) + "x" + std::to_string(c.a.height) + " vs " + std::to_string(c.b.width) +
                     "x" + std::to_string(c.b.height));
        EXPECT_EQ(ResolutionManagerForPC::CompareResolutions(c.a, c.b), c.expected);
        // Swapping the arguments must turn the sign round, since a sort needs a consistent order.
        EXPECT_EQ(ResolutionManagerForPC::CompareResolutions(c.b, c.a), -c.expected);
    }

    // The three 1280 x 720 entries differ in rate only and compare as equal; they have to stay in
    // the order 75, 50, 60 in which they came.
    std::vector<Resolution> list = {{1920, 1080, 60}, {1280, 720, 75}, {640, 360, 60}, {1280, 720, 50}, {1280, 720, 60}};
    ResolutionManagerForPC::SortResolutions(list);
    EXPECT_EQ(list, (std::vector<Resolution>{{640, 360, 60}, {1280, 720, 75}, {1280, 720, 50}, {1280, 720, 60}, {1920, 1080, 60}}));
}

TEST_F(Resolutions, NearDuplicatesAndFittingToTheAspect)
{
    Boot();
    ResolutionManagerForPC* pc = Pc();
    ASSERT_NE(pc, nullptr);
    // Areas 4608 apart with the same whole-number quotient: the earlier goes.
    std::vector<Resolution> list = {{1280, 720, 60}, {1360, 768, 60}, {1366, 768, 60}, {1920, 1080, 60}};
    pc->RemoveNearDuplicates(list);
    EXPECT_EQ(SizesOf(list), (Sizes{{1280, 720}, {1366, 768}, {1920, 1080}}));
    // Of a near pair the one whose whole-number quotient lies farther from 16:9 goes: 1 is
    // farther than 2, whichever comes first.
    list = {{640, 360, 60}, {1414, 707, 60}, {1000, 1000, 60}};
    // 1414 x 707 has an area of 999,698, only 302 below 1000 x 1000, so they are a near pair.
    // Their whole quotients are 2 and 1, which lie 0.22 and 0.78 from 16:9, so the square goes.
    // 640 x 360 is there because a list of two would not be touched.
    pc->RemoveNearDuplicates(list);
    EXPECT_EQ(SizesOf(list), (Sizes{{640, 360}, {1414, 707}}));
    list = {{640, 360, 60}, {1000, 1000, 60}, {1500, 667, 60}};
    // Now the square comes first: 1,000,000 against 1,000,500. 1500 / 667 is 2 as a whole number,
    // so the square goes again.
    pc->RemoveNearDuplicates(list);
    EXPECT_EQ(SizesOf(list), (Sizes{{640, 360}, {1500, 667}}));
    // Two entries are left as they are.
    list = {{1360, 768, 60}, {1366, 768, 60}};
    pc->RemoveNearDuplicates(list);
    // The same pair lost its first entry in the longer list above; here the length alone protects
    // it.
    EXPECT_EQ(list.size(), 2u);

    // A fitted side that would not exceed its minimum gives 160 x 80.
    EXPECT_EQ(SizesOf({pc->AdjustResolutionToFitAspectRatio({300, 50, 60})}), (Sizes{{160, 80}}));
    // Fitting 300 x 50 to 16:9 would leave a width of about 89, and 100 x 400 a height of about
    // 56. Both are too small, and the whole size is replaced, not just the short side.
    EXPECT_EQ(SizesOf({pc->AdjustResolutionToFitAspectRatio({100, 400, 60})}), (Sizes{{160, 80}}));
    EXPECT_EQ(SizesOf({pc->AdjustResolutionToFitAspectRatio({1366, 768, 60})}), (Sizes{{1366, 768}})) << "close enough";
    // With true the short side grows instead of the long side being cut: the height of 1200 stays
    // and the width becomes 1200 * 16 / 9 = 2133. Cutting would give 1920 x 1080.
    EXPECT_EQ(SizesOf({pc->AdjustAspectRatio({1920, 1200, 60}, true)}), (Sizes{{2133, 1200}})) << "grown";

    // Another aspect has no fallback table.
    pc->aspectRatio = {21, 9};
    // The aspect was changed after the start, so the table is looked up by the current value and
    // not by the one the lists were built with.
    EXPECT_TRUE(pc->FallbackResolutions().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "FallbackResolutions not implemented for aspect ratio 21 : 9"));
}

TEST_F(Resolutions, WithoutAnyModeTheListsComeFromTheNativeSizeAndTheFallbacks)
{
    DeviceProfile desktop;
    desktop.display = {1920, 1080, 60};
    // An empty mode list leaves no desired resolution; the display's own size is then the only
    // measured one.
    desktop.resolutions.clear();
    engine.screen().SetProfile(desktop);
    Boot();
    ResolutionManagerForPC* pc = Pc();
    ASSERT_NE(pc, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Start No desired resolutions"));
    EXPECT_EQ(SizesOf(pc->WindowResolutions()),
              (Sizes{{640, 360}, {854, 480}, {1024, 576}, {1152, 648}, {1280, 720}, {1366, 768}, {1600, 900}}));
    // The native size closes the full-screen list but is not offered as a window. The two smallest
    // window sizes, 640 x 360 and 854 x 480, are not offered for full screen.
    EXPECT_EQ(SizesOf(pc->FullScreenResolutions()),
              (Sizes{{1024, 576}, {1152, 648}, {1280, 720}, {1366, 768}, {1600, 900}, {1920, 1080}}));
}

TEST_F(Resolutions, StartedInFullScreenItMeasuresTheDisplayInAWindowAndGoesBack)
{
    UseDisplay({1920, 1080}, {{1280, 720}, {1600, 900}, {1920, 1080}}, true);
    Register();
    ASSERT_FALSE(engine.scenes().LoadNow("InitialiseGameScene", LoadSceneMode::Single));
    engine.Frame();
    ResolutionManagerForPC* pc = Pc();
    ASSERT_NE(pc, nullptr);
    // The manager leaves full screen in its first frame and only counts as initialised after it
    // has gone back, so code that waits for IsInitialized() does not see the temporary window.
    EXPECT_FALSE(Screen::fullScreen()) << "a window of the largest desired size meanwhile";
    EXPECT_FALSE(pc->IsInitialized());
    engine.RunFrames(2);
    EXPECT_TRUE(pc->IsInitialized());
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_TRUE(pc->isFullscreen);
    EXPECT_EQ(ScreenSize(), (Sizes{{1920, 1080}}));
    EXPECT_EQ(SizesOf({pc->nativeResolution}), (Sizes{{1920, 1080}}));
    // Initialised does not mean settled: the return to full screen is a transition of its own, and
    // its goal is confirmed in later frames.
    engine.RunFrames(2);
    EXPECT_EQ(pc->resolutionState, State::ResolutionReached);
}

TEST_F(Resolutions, TheDeviceIsMeasuredOneFrameAfterTheScreenHasSettled)
{
    Register();
    ASSERT_FALSE(engine.scenes().LoadNow("InitialiseGameScene", LoadSceneMode::Single));
    engine.Frame();
    ResolutionManagerForPC* pc = Pc();
    ASSERT_NE(pc, nullptr);
    // Measuring in the first frame would record a size that may still change.
    EXPECT_FALSE(Devices()->CurrentData.has_value()) << "not before the window has reached its size";
    engine.RunFrames(3);
    ASSERT_TRUE(Devices()->CurrentData.has_value()) << "the first measurement, once the screen has settled";
    EXPECT_EQ(Devices()->deviceState, DeviceManager::DeviceState::IsReady);
    EXPECT_NEAR(Devices()->CurrentData->screenHeight_cm, 720.0f / 96.0f * 2.54f, 1e-3f);

    // The player drags the window's edge over three frames; the window reports each size.
    for (int height : {700, 650, 600}) {
        // The size is set before the frame, so each of the three frames sees a new one and puts
        // the measurement off again. Only the last height, 600, is measured, once the size stays
        // the same.
        engine.screen().SetSize(1000, height);
        engine.Frame();
        EXPECT_TRUE(pc->updateUINextFrame) << "waiting while it changes";
    }
    engine.RunFrames(2);
    EXPECT_FALSE(pc->updateUINextFrame);
    EXPECT_NEAR(Devices()->CurrentData->screenHeight_cm, 600.0f / 96.0f * 2.54f, 1e-3f);
    EXPECT_NEAR(Devices()->CurrentData->screenRatio, 1000.0f / 600.0f, 1e-4f);

    // The mode alone changes (the window manager made it full screen at its size): measured one
    // frame later, though the safe area stayed.
    const int measured = log.Count("DeviceManager CurrentData");
    engine.screen().SetFullScreen(true);
    engine.Frame();
    // The frame that notices the change only sets the flag. The next frame finds the screen
    // unchanged, clears the flag and measures, which adds the one log line counted below.
    EXPECT_TRUE(pc->updateUINextFrame);
    EXPECT_TRUE(pc->isFullscreen);
    EXPECT_EQ(log.Count("DeviceManager CurrentData"), measured);
    engine.Frame();
    EXPECT_FALSE(pc->updateUINextFrame);
    EXPECT_EQ(log.Count("DeviceManager CurrentData"), measured + 1);

    // A switch to a window: the largest windowed choice, measured once it is reached.
    pc->SwitchBetweenFullScreenAndWindowed();
    // The request takes effect at once on the screen, but the state stays in transition until a
    // later frame has seen the goal reached.
    EXPECT_EQ(pc->resolutionState, State::TransitionToResolution);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(ScreenSize(), (Sizes{{1280, 720}}));
    engine.RunFrames(3);
    EXPECT_EQ(pc->resolutionState, State::ResolutionReached);
    EXPECT_NEAR(Devices()->CurrentData->screenHeight_cm, 720.0f / 96.0f * 2.54f, 1e-3f);

    // A safe area that changes alone.
    DeviceProfile notched = engine.screen().profile();
    notched.insetTop = 30.0f;
    engine.screen().SetProfile(notched);
    engine.RunFrames(3);
    // The window is 720 high and the inset at the top takes 30, which leaves 690. Width, height
    // and mode are unchanged, so the safe area is watched as well.
    EXPECT_EQ(Devices()->CurrentData->safeArea.height, 690.0f);
}

TEST_F(Resolutions, SwitchingIsIgnoredWhileATransitionIsShortOfItsGoal)
{
    Boot();
    ResolutionManagerForPC* pc = Pc();
    ASSERT_NE(pc, nullptr);
    engine.RunFrames(3);
    // A screen that does not follow at once: the goal is not reached yet.
    pc->GoToFullSceenResolution({1440, 810, 60});
    // Puts the size back by hand, so the goal of 1440 x 810 is still open when the switch is asked
    // for. If the switch were accepted here, the mode and goal checked next would be those of a
    // window.
    engine.screen().SetSize(1280, 720);
    pc->SwitchBetweenFullScreenAndWindowed();
    EXPECT_TRUE(pc->isFullscreen) << "ignored during the transition";
    EXPECT_EQ(SizesOf({pc->goalResolution}), (Sizes{{1440, 810}}));

    engine.screen().SetSize(1440, 810);
    // Once the screen has the goal size, these frames let the manager confirm it; after that a
    // switch is accepted again.
    engine.RunFrames(2);
    EXPECT_EQ(pc->resolutionState, State::ResolutionReached);
    pc->SwitchBetweenFullScreenAndWindowed();
    EXPECT_FALSE(pc->isFullscreen);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(ScreenSize(), (Sizes{{1280, 720}})) << "the largest windowed choice";

    // A window resized by hand has left its goal behind; the switch still works.
    engine.RunFrames(3);
    engine.screen().SetSize(900, 500);
    engine.RunFrames(3);
    // The size no longer equals the goal, but the state was already ResolutionReached. The block
    // depends on a transition being under way and not on the sizes alone, or a resized window
    // could never be switched.
    pc->SwitchBetweenFullScreenAndWindowed();
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(ScreenSize(), (Sizes{{1440, 810}}));
}

} // namespace
