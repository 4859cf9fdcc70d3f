#include "core/text/TextManager.h"

#include "platform/content/ContentRoot.h"
#include "platform/core/Engine.h"
#include "platform/io/TestFolder.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

namespace {

using Kind = TextManager::TextType;

class TextTables : public ::testing::Test {
protected:
    TextTables()
    {
        // An empty content root: no default resources.
        ContentRoot::Set(emptyContent.path());
        engine.scenes().AddBuiltScene("Level", [](const BuildScene&, LoadedScene&) { return GameError(); });
        engine.scenes().LoadNow("Level", LoadSceneMode::Single);
        // With no table list and no default resources, creation only warns.
        texts = GameObject::Create("Texts")->AddComponent<TextManager>();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "the resource resources/Texts/SimpleTexts could not be loaded"));
        log.Clear();
    }

    ~TextTables() override { ContentRoot::Set(""); }

    TestFolder emptyContent;
    LogCapture log;
    Engine engine;
    TextManager* texts = nullptr;
};

TEST_F(TextTables, SimpleTablesSkipEmptyLinesAndStopAtABrokenLine)
{
    texts->LoadTable("tag;note;text\n", Kind::SimpleTexts, "HeaderOnly");
    EXPECT_TRUE(texts->simpleTexts.empty());
    EXPECT_TRUE(log.lines().empty());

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
    texts->LoadTable("h\nLook;1;2;3;4;5;It is <d>\n;;;;;;\nHidden;1;2;3;4;5;no\n", Kind::ActionTexts, "Actions");
    const auto look = texts->ItemActionTextFromTag("Look");
    EXPECT_FALSE(look.actionText.has_value());
    EXPECT_EQ(look.dialogText, "It is ...");
    const auto hidden = texts->ItemActionTextFromTag("Hidden");
    EXPECT_EQ(hidden.actionText, "Empty");
    EXPECT_EQ(hidden.dialogText, "Empty");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not find look at text with tag Hidden"));

    texts->LoadTable("h\nKey;1;2;3;Type <q>;Head <q>;\nBody;1;2;3;T;H;Line<br>two\n", Kind::InventoryScreenTexts, "Items");
    const auto key = texts->PickUpTextFromTag("Key");
    EXPECT_EQ(key.itemTypeHeadline, "Type <q>");
    EXPECT_EQ(key.itemScreenHeadline, "Head <q>");
    EXPECT_FALSE(key.itemScreenBody.has_value());
    EXPECT_EQ(texts->PickUpTextFromTag("Body").itemScreenBody, "Line\ntwo");

    texts->LoadTable("h\nMood;1;2;3;first\nMood;1;2;3;second\n", Kind::Categories, "Moods");
    ASSERT_EQ(texts->CategoryTextsFromTag("Mood").size(), 2u);
    EXPECT_EQ(texts->CategoryTextsFromTag("Mood")[1].dialogText, "second");
    log.Clear();
    const auto& missing = texts->CategoryTextsFromTag("None");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_FALSE(missing[0].dialogText.has_value());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TextTables, AuthoredTablesLoadAtCreationAndUnknownTagsSayEmpty)
{
    TestFolder content;
    content.Write("Level.txt", "tag;note;text\nL1Headline;x;The Cellar\n");
    ContentRoot::Set(content.path());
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

} // namespace
