// The menus in the running game, by keys and taps only: Escape in the sample level shows the main
// menu over it and takes her back where she stood, and on the phone the level's menu button and
// the menu's cancel button do; the exit overlay over the level select ignores Escape while it opens, closes
// on Escape and quits the game from its Leave button, and opens once for two quick Escapes.

#include "scenarios/LevelRun.h"

#include "platform/render/RenderTestSupport.h"

namespace {

// The brightest pixel (0..255, mean of the channels) of the picture: 0 for an all-black screen.
double Brightest(const std::string& path)
{
    const PngPixels png(path);
    const auto& bytes = png.bytes();
    double best = 0.0;
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) best = std::max(best, (bytes[i] + bytes[i + 1] + bytes[i + 2]) / 3.0);
    return best;
}

std::vector<std::string> Scenes(const nlohmann::json& dump) { return dump["scenes"].get<std::vector<std::string>>(); }

} // namespace

class MenusScenario : public LevelRun {};

// On the desktop Escape opens the menu and Escape takes her back. The phone has no Escape: the
// level's menu button opens the menu, and the menu's cancel button (its top row's last, shown
// while a level lies under the menu) takes her back.
TEST_F(MenusScenario, TheMenuOverALevelTakesHerBackWhereSheStoodOnTheDesktopAndThePhone)
{
    struct Case {
        const char* device;
        const char* open;
        const char* back;
    };
    for (const Case& c : {Case{"desktop", "key escape", "key escape"}, Case{"phone", "tap 2302 95", "tap 2273 121"}}) {
        SCOPED_TRACE(c.device);
        const float t = kSettled;
        const std::string menuShot = Path(std::string(c.device) + "-menu.png");
        const std::string backShot = Path(std::string(c.device) + "-back.png");
        const auto dumps = Play(At(t, c.open) + At(t + 1.5f, "screenshot " + menuShot) + At(t + 2.0f, c.back) +
                                    At(t + 3.5f, "screenshot " + backShot),
                                {t - 0.1f, t + 0.1f, t + 1.5f, t + 3.5f}, {"--device", c.device});
        const auto& before = dumps[0];
        EXPECT_EQ(Scenes(dumps[1]), std::vector<std::string>{kLevel}) << "the menu comes once the cover is in (0.2 s)";
        EXPECT_EQ(Scenes(dumps[2]), (std::vector<std::string>{kLevel, "Menu"}));
        EXPECT_EQ(dumps[2]["activeScene"], "Menu");
        EXPECT_GT(Brightest(menuShot), 150.0) << "the menu shows over the level's black cover";

        const auto& back = dumps[3];
        EXPECT_EQ(Scenes(back), std::vector<std::string>{kLevel});
        EXPECT_EQ(back["activeScene"], kLevel);
        EXPECT_FALSE(back["covered"].get<bool>());
        EXPECT_FLOAT_EQ(HeroineX(back), HeroineX(before));
        EXPECT_FLOAT_EQ(HeroineY(back), HeroineY(before));
        EXPECT_EQ(back["heroine"]["state"], before["heroine"]["state"]);
        EXPECT_EQ(back["inputState"], "GameUserInput");
        EXPECT_GT(Brightest(backShot), 150.0);
    }
}

TEST_F(MenusScenario, TheExitOverlayIgnoresEscapeWhileItOpensClosesOnEscapeAndQuitsFromLeave)
{
    const std::string shot = Path("exit.png");
    // Leave sits left of the panel's centre on the 1280 x 720 screen.
    const auto dumps = PlayScript(At(1.0f, "key escape") + At(1.3f, "key escape") + At(2.4f, "screenshot " + shot) +
                                      At(2.5f, "key escape") + At(4.0f, "key escape") + At(5.5f, "tap 520 420"),
                                  {2.4f, 3.6f, 5.4f, 7.0f}, {"--scene", "Menu"});
    EXPECT_EQ(Scenes(dumps[0]), (std::vector<std::string>{"Menu", "PC_ExitOverlay"})) << "Escape while it opens is ignored";
    EXPECT_EQ(dumps[0]["activeScene"], "PC_ExitOverlay");
    EXPECT_GT(Brightest(shot), 150.0);
    EXPECT_EQ(Scenes(dumps[1]), std::vector<std::string>{"Menu"});
    EXPECT_EQ(dumps[1]["activeScene"], "Menu");
    EXPECT_EQ(Scenes(dumps[2]), (std::vector<std::string>{"Menu", "PC_ExitOverlay"}));
    EXPECT_TRUE(dumps[3].is_null()) << "the game has quit once the cover is in";
}

TEST_F(MenusScenario, TwoEscapesAFrameApartOpenTheExitOverlayOnceAndStayGivesTheMenuBack)
{
    const std::string shot = Path("stayed.png");
    // The second Escape comes in the frame after the menu's cover is in, while the overlay loads.
    const auto dumps = PlayScript(At(1.0f, "key escape") + At(1.0f + 13.0f / 60.0f, "key escape") + At(2.5f, "tap 760 420") +
                                      At(3.8f, "screenshot " + shot) + At(4.0f, "tap 390 260"),
                                  {2.4f, 3.8f, 6.0f}, {"--scene", "Menu"});
    EXPECT_EQ(Scenes(dumps[0]), (std::vector<std::string>{"Menu", "PC_ExitOverlay"}));
    EXPECT_EQ(Scenes(dumps[1]), std::vector<std::string>{"Menu"}) << "Stay closes the overlay";
    EXPECT_EQ(dumps[1]["activeScene"], "Menu");
    EXPECT_GT(Brightest(shot), 150.0) << "the menu shows again";
    EXPECT_TRUE(dumps[2]["menu"].is_null()) << "the level picture starts the level";
    EXPECT_EQ(dumps[2]["activeScene"], "0_a_TamarinPresents");
}

TEST_F(MenusScenario, TheBetaBuildsMenuButtonOpensTheReleasePanelWhoseNextSceneEndsTheLevel)
{
    const float t = kSettled;
    DumpObjects({"Panel", "ReleasePanel"});
    const auto dumps = Play(At(t, "tap 1228 52") + At(t + 0.7f, "tap 1130 146"), {t + 0.6f, t + 4.0f}, {"--build", "Beta"});
    ASSERT_EQ(dumps.size(), 2u);
    for (const auto& d : dumps) ASSERT_FALSE(d.is_null());
    EXPECT_EQ(dumps[0]["objects"]["ReleasePanel"]["active"], true);
    EXPECT_EQ(dumps[0]["objects"]["Panel"]["active"], false) << "the work panel stays closed";
    EXPECT_EQ(dumps[1]["activeScene"], "1_a_Arrival");
}

TEST_F(MenusScenario, TheLevelSelectClosesItsFeedbackFormWhenItLeavesForTheExitOverlay)
{
    DumpObjects({"Form", "FeedbackButton"});
    const auto dumps = PlayScript(At(1.0f, "tap 1150 652") + At(2.0f, "key escape"), {1.9f, 3.5f}, {"--build", "Beta", "--scene", "Menu"});
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["objects"]["Form"]["active"], true);
    EXPECT_EQ(Scenes(dumps[1]), (std::vector<std::string>{"Menu", "PC_ExitOverlay"}));
    EXPECT_EQ(dumps[1]["objects"]["Form"]["active"], false);
}

// The beta build's end: Escape leaves for the main menu; a key alone does nothing.
TEST_F(MenusScenario, TheBetaEndLeavesForTheMenuOnEscapeOnly)
{
    const auto dumps = PlayScript(At(2.0f, "key a") + At(3.0f, "key escape"), {2.9f, 5.0f}, {"--build", "Beta", "--scene", "BetaEnd"});
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(Scenes(dumps[0]), std::vector<std::string>{"BetaEnd"});
    EXPECT_EQ(Scenes(dumps[1]), (std::vector<std::string>{"BetaEnd", "Menu"}));
    EXPECT_EQ(dumps[1]["activeScene"], "Menu");
}
