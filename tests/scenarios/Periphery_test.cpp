// The periphery of the sample level played by taps: in the Hall the start layer's look and its
// skyline; down the cellar door the look of the Hall fades out and the cellar's fades in, and the
// cellar's dust and steam play; the screenshots show both. In the beta build the feedback button
// at the bottom right opens the form, which keeps taps from the world; a tap on its box lets the
// player type (the keys then are the box's, not the menu's), and its Send writes the report with
// those words into the data folder and closes it; the full game shows no button.

#include "scenarios/LevelRun.h"

#include "platform/render/RenderTestSupport.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

const nlohmann::json* Named(const nlohmann::json& list, const char* key, const std::string& value)
{
    for (const auto& entry : list)
        if (entry[key] == value) return &entry;
    return nullptr;
}

} // namespace

class PeripheryScenario : public LevelRun {};

TEST_F(PeripheryScenario, TheHallAndTheCellarShowTheirLooksParticlesAndSkylines)
{
    const float t = kSettled;
    const std::string hall = Path("hall.png"), cellar = Path("cellar.png");
    const auto dumps = Play(At(t, "screenshot " + hall) + At(t + 0.5f, WalkTo(1)) + At(t + 5.0f, "icon CellarDoor") +
                                At(t + 12.0f, "screenshot " + cellar),
                            {t, t + 12.0f});
    ASSERT_EQ(dumps.size(), 2u);
    const nlohmann::json& before = dumps[0];
    const nlohmann::json& after = dumps[1];
    EXPECT_EQ(before["layer"]["current"], "Layer0");
    EXPECT_EQ(after["layer"]["current"], "Layer1");

    // The looks: one per layer, the current one at its full weight; after the change the Hall's
    // has faded out with its layer and the cellar's is in.
    ASSERT_EQ(before["looks"].size(), 3u);
    EXPECT_EQ(before["looks"][0]["weight"], 1.0);
    EXPECT_EQ(before["looks"][0]["on"], true);
    EXPECT_EQ(before["looks"][1]["on"], false);
    EXPECT_EQ(after["looks"][0]["weight"], 0.0);
    EXPECT_EQ(after["looks"][1]["weight"], 1.0);
    EXPECT_EQ(after["looks"][1]["on"], true);

    // The cellar's particles wait with their layer; after the change they play with full pools at
    // their material's alpha.
    for (const char* name : {"Dust", "Steam"}) {
        SCOPED_TRACE(name);
        const nlohmann::json* waiting = Named(before["particles"], "name", name);
        const nlohmann::json* playing = Named(after["particles"], "name", name);
        ASSERT_NE(waiting, nullptr);
        ASSERT_NE(playing, nullptr);
        EXPECT_EQ((*waiting)["layer"], "Layer1");
        EXPECT_EQ((*waiting)["on"], false);
        EXPECT_EQ((*playing)["on"], true);
        EXPECT_EQ((*playing)["alive"], std::string(name) == "Dust" ? 24 : 16);
        EXPECT_NEAR((*playing)["alpha"].get<double>(), std::string(name) == "Dust" ? 0.45 : 0.35, 1e-6);
    }

    // The skylines take the level's border as their width and widen when zoomed in.
    ASSERT_EQ(before["parallax"].size(), 3u);
    EXPECT_GT(before["parallax"][0]["width"].get<double>(), 16.8);

    // The pictures: the Hall's warm look and the cellar's cold one differ over the same sky.
    const PngPixels hallShot(hall), cellarShot(cellar);
    ASSERT_GT(hallShot.width(), 0);
    ASSERT_GT(cellarShot.width(), 0);
    const Rgba a = hallShot.At(640, 20), b = cellarShot.At(640, 20);
    EXPECT_GT(a.r - a.b, b.r - b.b) << a << " " << b;
}

constexpr const char* kFeedbackButton = "tap 1150 652";
constexpr const char* kSendButton = "tap 520 512";
constexpr const char* kTextField = "tap 640 376";

TEST_F(PeripheryScenario, TheBetaBuildsFeedbackFormKeepsTapsFromTheWorldAndSendWritesItsReportLocally)
{
    const float t = kSettled;
    const std::string shot = Path("feedback.png");
    DumpObjects({"Form", "FeedbackButton"});
    const auto dumps = Play(At(t, kFeedbackButton) + At(t + 1.0f, "screenshot " + shot) + At(t + 1.2f, TapWorld(1.0f, -1.0f)) +
                                At(t + 3.0f, kSendButton),
                            {t - 0.1f, t + 1.0f, t + 2.9f, t + 3.5f}, {"--build", "Beta"});
    ASSERT_EQ(dumps.size(), 4u);
    for (const auto& d : dumps) ASSERT_FALSE(d.is_null());
    EXPECT_EQ(dumps[0]["objects"]["FeedbackButton"]["active"], true);
    EXPECT_EQ(dumps[0]["objects"]["Form"]["active"], false);
    EXPECT_EQ(dumps[1]["objects"]["Form"]["active"], true);
    EXPECT_FLOAT_EQ(HeroineX(dumps[2]), HeroineX(dumps[0])) << "the tap on the world did not reach her";
    EXPECT_EQ(dumps[3]["objects"]["Form"]["active"], false) << "Send closes the form";
    EXPECT_GT(LitShare(PngPixels(shot)), 0.01);

    std::vector<std::filesystem::path> reports;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Path("data") + "/feedback", error)) reports.push_back(entry.path());
    ASSERT_EQ(reports.size(), 1u) << "one report for one Send";
    std::ifstream in(reports[0]);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("0_b_Prologue"), std::string::npos) << text.str();

    // Walking is back once the form is closed.
    const auto after = Play(At(t, kFeedbackButton) + At(t + 1.0f, kSendButton) + At(t + 2.0f, TapWorld(1.0f, -1.0f)),
                            {t + 1.9f, t + 4.0f}, {"--build", "Beta"});
    ASSERT_EQ(after.size(), 2u);
    EXPECT_GT(HeroineX(after[1]), HeroineX(after[0]) + 0.5f);
}

TEST_F(PeripheryScenario, ThePlayerTypesTheirWordsIntoTheFormAndTheReportHoldsThem)
{
    const float t = kSettled;
    const std::string shot = Path("feedback-words.png");
    DumpObjects({"Form", "TextField"});
    const std::string flood(300, 'a');
    const auto dumps = Play(At(t, kFeedbackButton) + At(t + 1.0f, kTextField) + At(t + 1.4f, "type \"The cellar door sticks\"") +
                                At(t + 1.6f, "key backspace") + At(t + 1.8f, "key backspace") +
                                // An invalid byte and a control character, as a broken event might bring them.
                                At(t + 2.0f, "type \"ks, and the crate \xff\x01will not move.\"") +
                                At(t + 2.1f, "screenshot " + shot) + At(t + 2.2f, "type " + flood) +
                                // Escape ends the typing; the form stays open.
                                At(t + 2.6f, "key escape") + At(t + 3.0f, "type lost") + At(t + 3.2f, kSendButton),
                            {t + 1.2f, t + 2.1f, t + 3.1f, t + 3.8f}, {"--build", "Beta"});
    ASSERT_EQ(dumps.size(), 4u);
    for (const auto& d : dumps) ASSERT_FALSE(d.is_null());
    EXPECT_EQ(dumps[0]["objects"]["TextField"]["focused"], true) << "the tap gave the box the keyboard";
    const std::string words = "The cellar door sticks, and the crate will not move.";
    EXPECT_EQ(dumps[1]["objects"]["TextField"]["text"], words);
    EXPECT_EQ(dumps[2]["objects"]["TextField"]["focused"], false);
    EXPECT_EQ(dumps[2]["objects"]["Form"]["active"], true) << "Escape while typing leaves the form open";
    EXPECT_EQ(dumps[3]["objects"]["Form"]["active"], false) << "Send closes the form";
    EXPECT_EQ(dumps[3]["objects"]["TextField"]["text"], "") << "and empties the box";

    // The report's first line is the player's words, as many as the box keeps.
    std::vector<std::filesystem::path> reports;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Path("data") + "/feedback", error)) reports.push_back(entry.path());
    ASSERT_EQ(reports.size(), 1u);
    std::ifstream in(reports[0]);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, words + std::string(240 - words.size(), 'a'));

    // The typed words show in the box, light on its dark panel.
    const PngPixels picture(shot);
    ASSERT_GT(picture.width(), 0);
    int lit = 0;
    for (int y = 300; y < 330; ++y)
        for (int x = 360; x < 920; ++x) lit += picture.At(x, y).r > 180 ? 1 : 0;
    EXPECT_GT(lit, 200) << "the words are drawn on the box's first line";
}

TEST_F(PeripheryScenario, EscapeWhileTypingInTheLevelSelectsFormEndsTheTypingAndOpensNoExitOverlay)
{
    DumpObjects({"Form", "TextField"});
    const auto dumps = PlayScript(At(1.0f, kFeedbackButton) + At(1.6f, kTextField) + At(2.0f, "type \"Menu words\"") +
                                      At(2.2f, "key escape") + At(3.2f, "key escape"),
                                  {2.1f, 3.0f, 4.6f}, {"--scene", "Menu", "--build", "Beta"});
    ASSERT_EQ(dumps.size(), 3u);
    for (const auto& d : dumps) ASSERT_FALSE(d.is_null());
    EXPECT_EQ(dumps[0]["objects"]["TextField"]["focused"], true);
    EXPECT_EQ(dumps[1]["objects"]["TextField"]["focused"], false);
    EXPECT_EQ(dumps[1]["objects"]["TextField"]["text"], "Menu words");
    EXPECT_EQ(dumps[1]["scenes"], nlohmann::json::array({"Menu"})) << "the Escape was the box's";
    EXPECT_EQ(dumps[2]["scenes"], nlohmann::json::array({"Menu", "PC_ExitOverlay"})) << "the next Escape is the menu's";
}

TEST_F(PeripheryScenario, TheFullGameShowsNoFeedbackButton)
{
    DumpObjects({"Form", "FeedbackButton"});
    const auto dumps = Play(At(kSettled, kFeedbackButton), {kSettled - 0.1f, kSettled + 1.0f});
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["objects"]["FeedbackButton"]["active"], false);
    EXPECT_EQ(dumps[1]["objects"]["Form"]["active"], false);
}
