/*
 * Feeds semicolon-separated credits tables to a credits manager and checks the pages it builds,
 * the rich text on them and the messages it logs. The first row of a table is a header, and each
 * later row places one line on one page. The second fixture also gives the manager a timeline,
 * where loading a table binds the fade tool of each page to a fade-tool track so that the pages
 * play one after another. That timeline has to be set before LoadText, since the binding happens
 * during the load.
 */
#include "core/fade/FadeTool.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/menus/CreditsManager.h"
#include "ui/menus/CreditsPage.h"
#include "platform/timeline/TimelineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A credits manager on "Credits" under a canvas.
CreditsManager* MakeCredits()
{
    // The canvas and both RectTransforms are in place before the manager is added, so it finds a
    // complete UI parent for the pages it creates.
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    GameObject* object = GameObject::Create("Credits", canvas);
    object->AddComponent<RectTransform>();
    return object->AddComponent<CreditsManager>();
}

// The engine is a member and so is alive before the constructor body creates any object.
class CreditsTest : public ::testing::Test {
protected:
    CreditsTest()
    {
        credits = MakeCredits();
    }
    std::string PageText(int page)
    {
        CreditsPage* p = credits->Pages().at(static_cast<size_t>(page - 1)).Get();
        return p && p->text ? p->text->Element()->text : std::string("<none>");
    }

    Engine engine;
    LogCapture log;
    CreditsManager* credits = nullptr;
};

TEST_F(CreditsTest, RowsBuildPagesInAnyOrderWithSizesGapsAndOverwrites)
{
    credits->LoadText("Page;Line;Text;Size;Image;Height\n"
                      "2;1;Second page;0;;\n"
                      "1;1;Hush;2;;\n"
                      "\n"
                      "1;3;Made by;;;\n"
                      "1;4;Nobody;1;;\n"
                      "1;4;Somebody;3;;\n"
                      "1;0;Not a line;0;;\n");
    ASSERT_EQ(credits->Pages().size(), 2u);
    EXPECT_EQ(credits->Pages()[0]->pageNumber, 1);
    EXPECT_EQ(credits->Pages()[1]->pageNumber, 2);
    EXPECT_EQ(PageText(1), "<size=46>Hush</size>\nMissing Text\n<size=34>Made by</size>\n<size=34>Somebody</size>");
    EXPECT_EQ(PageText(2), "<size=34>Second page</size>");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unvalid Page Number 0"));
    EXPECT_TRUE(log.Contains("OverWriting text: Nobody with Somebody page: Text_1"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Wrong line number 0 text Not a line"));
    // After loading, only page 1 is showing. Its four lines also make it taller than the single
    // line of page 2.
    EXPECT_TRUE(credits->Pages()[0]->gameObject()->activeSelf());
    EXPECT_FALSE(credits->Pages()[1]->gameObject()->activeSelf());
    EXPECT_GT(credits->Pages()[0]->text->GetHeight(), credits->Pages()[1]->text->GetHeight());
}

TEST_F(CreditsTest, ATableWithoutPageOneLeavesEveryPageInactive)
{
    // The list reaches up to the highest page number, so one row for page 3 gives three slots and
    // the first stays empty. Page 3 is not switched on in place of the missing page 1.
    credits->LoadText("header\n3;1;Late;0;;\n");
    ASSERT_EQ(credits->Pages().size(), 3u);
    EXPECT_FALSE(credits->Pages()[0]);
    EXPECT_FALSE(credits->Pages()[2]->gameObject()->activeSelf());
}

TEST_F(CreditsTest, AMalformedRowStopsTheBuildWhereItIs)
{
    // The third row has three fields. The build stops there, so page 3 is never made, while page 1
    // from the row before remains. Neither the layout nor the timeline binding runs afterwards.
    credits->LoadText("header\n1;1;Kept;0;;\n2;1;short\n3;1;Never;0;;\n");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "fewer than five fields"));
    ASSERT_EQ(credits->Pages().size(), 1u);
    EXPECT_EQ(PageText(1), "") << "no layout after a failed build";
    EXPECT_FALSE(log.Contains("AddToTimeline fadeTools"));
}

TEST_F(CreditsTest, AnUnknownImageIsWarnedAboutAndThePageStaysMade)
{
    credits->LoadText("header\n1;1;;0; Logo ;120\n1;2;Text;0;;\n");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Wrong imageName Logo or height 120"));
    ASSERT_EQ(credits->Pages().size(), 1u);
    EXPECT_FALSE(credits->Pages()[0]->image);
    EXPECT_EQ(PageText(1), "Missing Text\n<size=34>Text</size>");
}

// The credits with a timeline: three fade-tool tracks and a signal track.
class CreditsTimelineTest : public TimelineTest {
protected:
    CreditsTimelineTest()
    {
        credits = MakeCredits();
        // The signal track sits between the first two fade-tool tracks, so binding by plain track
        // position would go wrong. First and Second meet at 2 seconds, and Spare is one track more
        // than there are pages.
        Write("timelines/credits.json", R"({"duration": 4, "tracks": [
            {"type": "FadeToolTrack", "name": "First", "clips": [{"start": 0, "duration": 2, "easeIn": 0.5, "easeOut": 0.5}]},
            {"type": "SignalTrack", "name": "Signals", "signals": [{"time": 3.5, "name": "End"}]},
            {"type": "FadeToolTrack", "name": "Second", "clips": [{"start": 2, "duration": 2, "easeIn": 0.5}]},
            {"type": "FadeToolTrack", "name": "Spare", "clips": [{"start": 0, "duration": 1}]}]})");
        player = MakePlayer("timelines/credits.json");
        credits->timeline = player;
    }
    // The fade tool sits on the object of the page's text, not on the page itself.
    FadeTool* ToolOf(int page) { return credits->Pages().at(static_cast<size_t>(page - 1))->text->gameObject()->GetComponent<FadeTool>(); }

    LogCapture log;
    CreditsManager* credits = nullptr;
    TimelinePlayer* player = nullptr;
};

TEST_F(CreditsTimelineTest, ThePagesFadeToolsAreBoundInOrderToTheFadeToolTracksAndPlayPageAfterPage)
{
    credits->LoadText("header\n1;1;First page;2;;\n2;1;Second page;0;;\n");
    ASSERT_EQ(credits->Pages().size(), 2u);
    EXPECT_EQ(player->GetBinding("First"), ToolOf(1));
    EXPECT_EQ(player->GetBinding("Second"), ToolOf(2));
    EXPECT_EQ(player->GetBinding("Spare"), nullptr) << "more tracks than tools: the rest stay unbound";
    EXPECT_TRUE(log.Contains("AddToTimeline fadeTools 2"));
    EXPECT_TRUE(log.Contains("Add to timeline Text_2 track Second targetType FadeTool type FadeToolTrack streamName Second"));

    GameObject* second = credits->Pages()[1]->gameObject();
    EXPECT_FALSE(second->activeSelf());
    player->Play();
    // The guard caps the loop at 100 frames, so a timeline that does not advance cannot hang the
    // test. At 1 second the first clip is past its 0.5 second ease-in and not yet in its ease-out,
    // which gives full alpha.
    for (int guard = 0; player->time() < 1.0f && guard < 100; ++guard) engine.Frame();
    EXPECT_FLOAT_EQ(ToolOf(1)->GetCurrentAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(ToolOf(2)->GetCurrentAlpha(), 0.0f);
    EXPECT_TRUE(second->activeSelf()) << "its track's first frame switched the page on";
    // By 3 seconds the first clip is over and the second, which starts at 2 and eases in until
    // 2.5, is at full weight.
    for (int guard = 0; player->time() < 3.0f && guard < 100; ++guard) engine.Frame();
    EXPECT_FLOAT_EQ(ToolOf(1)->GetCurrentAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(ToolOf(2)->GetCurrentAlpha(), 1.0f);
}

} // namespace
