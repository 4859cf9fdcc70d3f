// The screen's size and mode in the running game, by taps and keys only. The headless desktop is
// the stand-in 1440 x 900 display: the settings overlay offers its window sizes and full-screen
// resolutions, and a choice there resizes the screen; Alt+Return in the level switches to full
// screen at the display's 16:9 size and back to the largest window.

#include "scenarios/LevelRun.h"

#include "platform/render/RenderTestSupport.h"

namespace {

using Strings = std::vector<std::string>;

std::vector<int> Size(const nlohmann::json& dump) { return dump["screen"]["size"].get<std::vector<int>>(); }

} // namespace

class DisplayScenario : public LevelRun {};

TEST_F(DisplayScenario, TheSettingsRowsOfferTheDisplaysSizesAndAChoiceResizesTheScreen)
{
    const std::string shot = Path("window.png");
    // The arrows of the overlay's rows at 1280 x 720; the overlay scales with the screen (0.9 at
    // 1152 x 648, 1.125 at 1440 x 810).
    const auto dumps = PlayScript(At(1.2f, "tap 392 335") + At(1.8f, "screenshot " + shot) +
                                      At(2.0f, "tap 352.8 193.5") + At(3.0f, "tap 441 376.9"),
                                  {1.0f, 1.8f, 2.8f, 3.5f}, {"--scene", "PC_SettingsOverLay"});
    ASSERT_EQ(dumps.size(), 4u);
    const nlohmann::json& opened = dumps[0]["screen"];
    EXPECT_EQ(Size(dumps[0]), (std::vector<int>{1280, 720})) << "the largest window of the display";
    EXPECT_EQ(opened["fullScreen"], false);
    EXPECT_EQ(opened["resolutionState"], "ResolutionReached");
    EXPECT_EQ(opened["settings"]["mode"], "Window");
    EXPECT_EQ(opened["settings"]["shown"], "windowSize");
    EXPECT_EQ(opened["settings"]["windowSizes"], (Strings{"50%", "66%", "80%", "90%", "100%"}));
    EXPECT_EQ(opened["settings"]["windowSize"], 4);
    EXPECT_EQ(opened["settings"]["resolutions"], (Strings{"1024 x 576", "1280 x 720", "1440 x 810"}));
    EXPECT_EQ(opened["settings"]["resolution"], 2);

    EXPECT_EQ(Size(dumps[1]), (std::vector<int>{1152, 648})) << "the left arrow chose 90%";
    EXPECT_EQ(dumps[1]["screen"]["windowed"], (std::vector<int>{1152, 648}));
    EXPECT_EQ(dumps[1]["screen"]["settings"]["windowSize"], 3);
    EXPECT_EQ(PngPixels(shot).width(), 1152) << "the picture has the screen's new size";

    const nlohmann::json& full = dumps[2]["screen"];
    EXPECT_EQ(full["fullScreen"], true) << "the mode row's left arrow chose full screen";
    EXPECT_EQ(Size(dumps[2]), (std::vector<int>{1440, 810}));
    EXPECT_EQ(full["settings"]["shown"], "resolution");

    EXPECT_EQ(Size(dumps[3]), (std::vector<int>{1280, 720})) << "the resolution row's left arrow";
    EXPECT_EQ(dumps[3]["screen"]["fullScreenResolution"], (std::vector<int>{1280, 720}));
    EXPECT_EQ(dumps[3]["screen"]["settings"]["resolution"], 1);
    EXPECT_EQ(dumps[3]["screen"]["resolutionState"], "ResolutionReached");
}

TEST_F(DisplayScenario, AltReturnInTheLevelSwitchesToFullScreenAndBack)
{
    const float t = kSettled;
    const auto dumps = Play(At(t, "keydown lalt") + At(t, "key return") + At(t + 0.5f, "keyup lalt") + At(t + 1.0f, "keydown lalt") +
                                At(t + 1.0f, "key return") + At(t + 1.5f, "keyup lalt"),
                            {t - 0.1f, t + 0.5f, t + 1.5f});
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(Size(dumps[0]), (std::vector<int>{1280, 720}));
    EXPECT_EQ(dumps[1]["screen"]["fullScreen"], true);
    EXPECT_EQ(Size(dumps[1]), (std::vector<int>{1440, 810})) << "the display's size fitted to 16:9";
    EXPECT_EQ(dumps[1]["screen"]["resolutionState"], "ResolutionReached");
    EXPECT_EQ(dumps[2]["screen"]["fullScreen"], false);
    EXPECT_EQ(Size(dumps[2]), (std::vector<int>{1280, 720})) << "the largest window again";
}
