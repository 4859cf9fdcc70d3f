// The credits scene as it plays: its timeline fades the pages in and out one after the other
// through the fade tools bound to its tracks; between two pages the screen is empty.

#include "scenarios/LevelRun.h"

class CreditsScenario : public LevelRun {};

TEST_F(CreditsScenario, ThePagesFadeInAndOutPageAfterPage)
{
    const std::string script = At(2.0f, "screenshot " + Path("page1.png")) + At(4.0f, "screenshot " + Path("between.png")) +
                               At(6.0f, "screenshot " + Path("page2.png"));
    const std::vector<nlohmann::json> dumps = PlayScript(script, {6.0f}, {"--scene", "Credits"});
    ASSERT_FALSE(dumps[0].is_null());
    ASSERT_EQ(dumps[0]["timelines"].size(), 1u);
    EXPECT_EQ(dumps[0]["timelines"][0]["timeline"], "timelines/Credits.json");

    const PngPixels page1(Path("page1.png"));
    const PngPixels between(Path("between.png"));
    const PngPixels page2(Path("page2.png"));
    ASSERT_GT(page1.width(), 0);
    ASSERT_EQ(page1.bytes().size(), page2.bytes().size());
    EXPECT_GT(LitShare(page1), 0.002) << "the first page's lines show";
    EXPECT_GT(LitShare(page2), 0.002) << "the second page's lines show";
    EXPECT_LT(LitShare(between), 0.0001) << "both pages are faded out at the change";
    std::size_t differing = 0;
    for (std::size_t i = 0; i < page1.bytes().size(); ++i) differing += page1.bytes()[i] != page2.bytes()[i];
    EXPECT_GT(differing, page1.bytes().size() / 200) << "another page";
}

// The full game's last level ends in the credits: the rooftop cutscene skipped by taps leads to
// them, and once their timeline has played (three pages of 4 s) the main menu comes; the last
// level counts as played through.
TEST_F(CreditsScenario, TheLastLevelsEndLeadsToTheCreditsAndTheirEndToTheMainMenu)
{
    const std::string script = At(3.5f, "tap 640 500") + At(4.5f, "tap 1228 52") + At(12.0f, "screenshot " + Path("credits.png"));
    const auto dumps = PlayScript(script, {5.0f, 7.0f, 16.5f, 19.5f}, {"--scene", "2_b_Rooftop"});
    ASSERT_EQ(dumps.size(), 4u);
    for (const auto& d : dumps) ASSERT_FALSE(d.is_null());
    EXPECT_EQ(dumps[0]["activeScene"], "2_b_Rooftop");
    EXPECT_EQ(dumps[1]["activeScene"], "Credits");
    EXPECT_EQ(dumps[1]["level"]["scene"], "Credits");
    EXPECT_EQ(dumps[2]["activeScene"], "Credits") << "the credits play to their end";
    EXPECT_EQ(dumps[3]["activeScene"], "Menu");
    EXPECT_EQ(dumps[3]["scenes"], nlohmann::json::array({"Menu"}));
    EXPECT_GT(LitShare(PngPixels(Path("credits.png"))), 0.002) << "a page shows";
    EXPECT_TRUE(LogComplaints().empty()) << LogComplaints().front();
}
