#include "core/text/TextManager.h"

#include "platform/content/ContentRoot.h"
#include "platform/engine/Engine.h"
#include "platform/io/TestFolder.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using Kind = TextManager::TextType;

// Fixture with a manager that starts out with no texts, so whatever a test finds there came from
// its own tables.
class TextTables : public ::testing::Test {
protected:
    TextTables()
    {
        // An empty content root: no default resources.
        ContentRoot::Set(emptyContent.path());
        // The scene has to be loaded before the manager is created, as its name affects which
        // tables are tried; the menu test at the end shows the other case.
        engine.scenes().AddBuiltScene("Level", [](const BuildScene&, LoadedScene&) { return GameError(); });
        engine.scenes().LoadNow("Level", LoadSceneMode::Single);
        // With no table list and no default resources, creation only warns.
        texts = GameObject::Create("Texts")->AddComponent<TextManager>();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "the resource resources/Texts/SimpleTexts could not be loaded"));
        log.Clear();
    }

    // The root must not go on naming a folder that is removed with the fixture.
    ~TextTables() override { ContentRoot::Set(""); }

    TestFolder emptyContent;
    LogCapture log;
    Engine engine;
    // Borrowed: the scene owns the object that carries it.
    TextManager* texts = nullptr;
};

TEST_F(TextTables, SimpleTablesSkipEmptyLinesAndStopAtABrokenLine)
{
    texts->LoadTable("tag;note;text\n", Kind::SimpleTexts, "HeaderOnly");
    EXPECT_TRUE(texts->simpleTexts.empty());
    // A table with nothing but its header is valid and gives no warning.
    EXPECT_TRUE(log.lines().empty());

    // Mixes the three kinds of line ending, \r\n, \r and \n. Short has two fields instead of three
    // and breaks off the table, so Lost is not read although its own row is complete.
    texts->LoadTable("tag;note;text\r\nHello;x;Say <q>hi<q><br>now<d>\r\n\r\nAfter;x;still here\rShort;x\nLost;x;gone\n", Kind::SimpleTexts,
                     "Simple");
    EXPECT_EQ(texts->SimpleTextFromTag("Hello"), "Say \"hi\"\nnow...");
    EXPECT_EQ(texts->SimpleTextFromTag("After"), "still here");
    EXPECT_FALSE(texts->DoesSimpleTextTagExist("Lost"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "tag \"Short\""));

    // A tag seen before keeps its first text; that table is read no further.
    texts->LoadTable("h\nHello;x;second\nNew;x;new\n", Kind::SimpleTexts, "Again");
    EXPECT_EQ(texts->SimpleTextFromTag("Hello"), "Say \"hi\"\nnow...");
    EXPECT_FALSE(texts->DoesSimpleTextTagExist("New"));
}

TEST_F(TextTables, OtherKindsEndAtTheFirstEmptyTag)
{
    // The dialog text is the seventh field. Here a row with an empty tag ends the table, while a
    // simple table would skip an empty line and go on.
    texts->LoadTable("h\nLook;1;2;3;4;5;It is <d>\n;;;;;;\nHidden;1;2;3;4;5;no\n", Kind::ActionTexts, "Actions");
    const auto look = texts->ItemActionTextFromTag("Look");
    // No value means that the row gave no action text. A missing tag, as below, gives the word
    // Empty instead.
    EXPECT_FALSE(look.actionText.has_value());
    EXPECT_EQ(look.dialogText, "It is ...");
    const auto hidden = texts->ItemActionTextFromTag("Hidden");
    EXPECT_EQ(hidden.actionText, "Empty");
    EXPECT_EQ(hidden.dialogText, "Empty");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not find look at text with tag Hidden"));

    texts->LoadTable("h\nKey;1;2;3;Type <q>;Head <q>;\nBody;1;2;3;T;H;Line<br>two\n", Kind::InventoryScreenTexts, "Items");
    const auto key = texts->PickUpTextFromTag("Key");
    // Tags are replaced in the body but not in the two headlines, which come out as written. An
    // empty body is stored as no value.
    EXPECT_EQ(key.itemTypeHeadline, "Type <q>");
    EXPECT_EQ(key.itemScreenHeadline, "Head <q>");
    EXPECT_FALSE(key.itemScreenBody.has_value());
    EXPECT_EQ(texts->PickUpTextFromTag("Body").itemScreenBody, "Line\ntwo");

    texts->LoadTable("h\nMood;1;2;3;first\nMood;1;2;3;second\n", Kind::Categories, "Moods");
    // Categories are the kind where a repeated tag is no mistake: the rows add up in table order.
    ASSERT_EQ(texts->CategoryTextsFromTag("Mood").size(), 2u);
    EXPECT_EQ(texts->CategoryTextsFromTag("Mood")[1].dialogText, "second");
    log.Clear();
    const auto& missing = texts->CategoryTextsFromTag("None");
    // An unknown category gives one entry without a text, so index 0 can be read, and nothing is
    // logged.
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_FALSE(missing[0].dialogText.has_value());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TextTables, AuthoredTablesLoadAtCreationAndUnknownTagsSayEmpty)
{
    TestFolder content;
    content.Write("Level.txt", "tag;note;text\nL1Headline;x;The Cellar\n");
    ContentRoot::Set(content.path());
    // Attached without its lifecycle, since the table list has to be filled before Awake reads it.
    // AddComponent would run the creation step too early.
    auto* manager = static_cast<TextManager*>(
        GameObject::Create("Authored")->AttachComponent(std::make_unique<TextManager>(), false));
    TextManager::SceneText table;
    ASSERT_FALSE(table.texts.Set("Level.txt"));
    table.textType = Kind::SimpleTexts;
    manager->texts.push_back(table);
    manager->Awake();

    EXPECT_EQ(manager->SimpleTextFromTag("L1Headline"), "The Cellar");
    EXPECT_EQ(manager->SimpleTextFromTag("Missing"), "Empty");
    EXPECT_EQ(log.Count("Could not find key text with tag Missing"), 1);
    ContentRoot::Set("");
}

TEST_F(TextTables, ATableAsLargeAsAllowedFullOfTagsIsReplacedInFull)
{
    // 4 MB of "<br>" (a single pass over it; replacing tag by tag took about a minute).
    std::string table = "h\nT;x;";
    // The 16 bytes leave room for the 6 characters before the tags and the line end after them,
    // which keeps the table within kMaxBytes.
    const std::size_t tags = (TextAsset::kMaxBytes - 16) / 4;
    table.reserve(table.size() + tags * 4 + 1);
    for (std::size_t i = 0; i < tags; ++i) table += "<br>";
    table += "\n";
    texts->LoadTable(table, Kind::SimpleTexts, "S");
    ASSERT_TRUE(texts->DoesSimpleTextTagExist("T"));
    const std::string shown = texts->SimpleTextFromTag("T");
    // Each tag of four characters becomes one line break, so the length equals the number of tags.
    EXPECT_EQ(shown.size(), tags);
    EXPECT_EQ(shown.find_first_not_of('\n'), std::string::npos);
}

TEST_F(TextTables, InTextTagsAreReplacedWhereverAndHoweverOftenTheyStand)
{
    struct Case {
        const char* written;
        const char* shown;
    };
    // The text is read once from left to right and replaced parts are not read again. In <q<q>>
    // the first two characters match no tag and stay, the inner <q> becomes a quote and the last >
    // stays. Unfinished and unknown tags are left as they are.
    const Case cases[] = {
        {"<q>", "\""},
        {"<br>", "\n"},
        {"<d>", "..."},
        {"a<q>b<q>c", "a\"b\"c"},
        {"<br><br>end<d><d>", "\n\nend......"},
        {"<q><br><d>", "\"\n..."},
        {"<q<q>>", "<q\">"},
        {"plain <b> text", "plain <b> text"},
        {"<<br>>", "<\n>"},
        {"<d<d>", "<d..."},
        {"tail <br", "tail <br"},
        {"<", "<"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(ReplaceTextTags(c.written), c.shown);
    }
    // The same replacement applies to simple, action and category texts alike.
    texts->LoadTable(std::string("h\nT;x;") + "say <q>hi<q><d>" + "\n", Kind::SimpleTexts, "S");
    texts->LoadTable(std::string("h\nT;1;2;3;4;5;") + "say <q>hi<q><d>" + "\n", Kind::ActionTexts, "A");
    texts->LoadTable(std::string("h\nT;1;2;3;") + "say <q>hi<q><d>" + "\n", Kind::Categories, "C");
    EXPECT_EQ(texts->SimpleTextFromTag("T"), "say \"hi\"...");
    EXPECT_EQ(texts->ItemActionTextFromTag("T").dialogText, "say \"hi\"...");
    EXPECT_EQ(texts->CategoryTextsFromTag("T")[0].dialogText, "say \"hi\"...");
}

TEST_F(TextTables, MissingTagsGiveEmptyWithTwoWarnings)
{
    struct Case {
        const char* what;
        std::function<std::vector<std::string>()> lookup;
        const char* firstWarning;
    };
    const Case cases[] = {
        {"simple", [&] { return std::vector<std::string>{texts->SimpleTextFromTag("X")}; }, "Could not find key text with tag X"},
        {"action",
         [&] {
             const auto t = texts->ItemActionTextFromTag("X");
             // The optionals are read without a check, which holds because a missing tag fills
             // each of them with Empty.
             return std::vector<std::string>{*t.actionText, *t.dialogText};
         },
         "Could not find look at text with tag X"},
        {"item screen",
         [&] {
             const auto t = texts->PickUpTextFromTag("X");
             return std::vector<std::string>{*t.itemTypeHeadline, *t.itemScreenHeadline, *t.itemScreenBody};
         },
         "Could not find key text with tag X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        for (const std::string& text : c.lookup()) EXPECT_EQ(text, "Empty");
        EXPECT_EQ(log.Count(c.firstWarning), 1);
        // Counts the warnings in the whole log, so each lookup must add exactly one more besides
        // the line checked above.
        EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(), [](const LogLine& l) { return l.level == LogLevel::Warning; }), 2);
    }
}

TEST_F(TextTables, ADuplicateTagKeepsTheFirstTextAndStopsThatTable)
{
    struct Case {
        Kind kind;
        const char* table;
        // Its row is well formed, so finding it would mean that reading went on past the
        // duplicate.
        const char* laterTag; // loaded after the duplicate line: must be dropped
    };
    const Case cases[] = {
        {Kind::SimpleTexts, "h\nDup;x;first\nDup;x;second\nLater;x;later\n", "Later"},
        {Kind::ActionTexts, "h\nDup;1;2;3;4;5;first\nDup;1;2;3;4;5;second\nLater;1;2;3;4;5;later\n", "Later"},
        {Kind::InventoryScreenTexts, "h\nDup;1;2;3;T;H;first\nDup;1;2;3;T;H;second\nLater;1;2;3;T;H;later\n", "Later"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        log.Clear();
        texts->LoadTable(c.table, c.kind, "Dups");
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "the tag \"Dup\" is already loaded"));
        switch (c.kind) {
        case Kind::SimpleTexts:
            EXPECT_EQ(texts->SimpleTextFromTag("Dup"), "first");
            EXPECT_FALSE(texts->DoesSimpleTextTagExist(c.laterTag));
            break;
        case Kind::ActionTexts:
            EXPECT_EQ(texts->ItemActionTextFromTag("Dup").dialogText, "first");
            // Looked up in the map itself, because the getter would answer Empty for a missing tag
            // and add warnings.
            EXPECT_EQ(texts->itemActionTexts.count(c.laterTag), 0u);
            EXPECT_TRUE(log.Contains(LogLevel::Warning, " text Dups"));
            break;
        default:
            EXPECT_EQ(texts->PickUpTextFromTag("Dup").itemScreenBody, "first");
            EXPECT_EQ(texts->pickUpTexts.count(c.laterTag), 0u);
            break;
        }
    }
    // A later table of the same kind goes on loading after the one that failed.
    texts->LoadTable("h\nFresh;x;fresh\n", Kind::SimpleTexts, "Next");
    // The stop applies to one table. The manager takes the next one as usual, and what was loaded
    // before stays.
    EXPECT_EQ(texts->SimpleTextFromTag("Fresh"), "fresh");
}

TEST_F(TextTables, UnusedTagReportListsTagsPerKind)
{
    TestFolder content;
    // AfterBlank stands behind an empty line. LoadTable would go on to it for this kind, but the
    // report stops there, so the tag is not listed as unused.
    content.Write("Simple.txt", "h\nUsed;x;a\nUnused;x;b\n\nAfterBlank;x;c\n");
    content.Write("Actions.txt", "h\nLook;1;2;3;4;5;a\n");
    ContentRoot::Set(content.path());
    TextManager::SceneText simple, actions;
    ASSERT_FALSE(simple.texts.Set("Simple.txt"));
    ASSERT_FALSE(actions.texts.Set("Actions.txt"));
    actions.textType = Kind::ActionTexts;
    // The list is replaced after creation and no table is loaded from it here, so the report has
    // to read the files itself.
    texts->texts = {simple, actions};
    log.Clear();
    // The fourth list belongs to the simple texts. The others are empty, which for the action
    // table gives a line saying that no used tags are known.
    texts->PrintUnusedTags({}, {}, {}, {"Used"});
    EXPECT_EQ(log.Count("Unused text tags for texts "), 2);
    EXPECT_EQ(log.Count("Unused"), 3); // two headers and the one unused simple tag
    EXPECT_FALSE(log.Contains("AfterBlank")); // the tags end at the first empty one
    EXPECT_TRUE(log.Contains("No used tags of type ActionTexts asset "));
    ContentRoot::Set("");
}

TEST(TextTablesInMenu, AMenuWithoutTablesAnswersEmpty)
{
    TestFolder content;
    content.Write("resources/Texts/SimpleTexts.txt", "h\nHello;x;hi\n");
    ContentRoot::Set(content.path());
    LogCapture log;
    Engine engine;
    engine.scenes().AddBuiltScene("Menu", [](const BuildScene&, LoadedScene&) { return GameError(); });
    engine.scenes().LoadNow("Menu", LoadSceneMode::Single);
    TextManager* texts = GameObject::Create("Texts")->AddComponent<TextManager>();
    // The default table exists in this content root and has the tag Hello, yet a scene named Menu
    // does not load it.
    EXPECT_TRUE(texts->simpleTexts.empty());
    EXPECT_EQ(texts->SimpleTextFromTag("Hello"), "Empty");
    EXPECT_EQ(texts->ItemActionTextFromTag("Hello").dialogText, "Empty");
    ContentRoot::Set("");
}

} // namespace
