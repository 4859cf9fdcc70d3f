/*
 * Sends feedback reports through a booted game world and reads the written files back from disk.
 * The first test puts form, manager and info collector in one object tree and checks showing,
 * hiding, file names and the full text of a report. The second hangs an input field below the
 * form's root and checks that its words are used instead of the form's own text. Both boot first,
 * because a report quotes the running level and scene.
 */
#include "core/game/GameWorld.h"
#include "flow/cheat/FeedBackInfoCollector.h"
#include "ui/level/FeedbackForm.h"
#include "ui/level/FeedbackManager.h"
#include "platform/ui/InputField.h"
#include "platform/engine/Screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

class FeedbackFormTest : public GameWorld {};

TEST_F(FeedbackFormTest, TheReportIsWrittenLocallyWithTheGameStateSectionAndTheFormOpensAndCloses)
{
    BootToFirstScene();
    GameObject* object = GameObject::Create("Feedback");
    GameObject::Create("Form", object)->SetActive(false);
    GameObject::Create("FeedbackButton", object);
    auto* form = object->AddComponent<FeedbackForm>();
    auto* manager = object->AddComponent<FeedbackManager>();
    auto* info = GameObject::Create("Info", object)->AddComponent<FeedBackInfoCollector>();
    info->sortOrder = 2;
    EXPECT_FALSE(manager->IsFormOpen());
    manager->FeedbackFormShow();
    EXPECT_TRUE(manager->IsFormOpen());
    manager->FeedbackFormHide();
    EXPECT_FALSE(manager->IsFormOpen());

    // With no text field assigned, the report opens with this member.
    form->text = "The door sticks.";
    const std::string first = form->Submit();
    const std::string second = form->Submit();
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second) << "a second report does not overwrite the first";
    EXPECT_EQ(std::filesystem::path(first).parent_path(), std::filesystem::path(data.File("feedback")));
    std::stringstream text;
    text << std::ifstream(first).rdbuf();
    // The player's words come first, then a blank line, then the game state. The device model is
    // read at run time, so the expectation holds on any machine.
    EXPECT_EQ(text.str(), "The door sticks.\n\nGame state\nLevel: Level0\nScene: 0_a_TamarinPresents\nDevice model " +
                              Screen::deviceModel() + "\n");
}

TEST_F(FeedbackFormTest, WithATextFieldTheReportHoldsThePlayersWordsAndTheFieldIsClearedOnceWritten)
{
    BootToFirstScene();
    GameObject* object = GameObject::Create("Feedback");
    GameObject* root = GameObject::Create("Form", object);
    auto* field = GameObject::Create("TextField", root)->AddComponent<InputField>();
    auto* form = object->AddComponent<FeedbackForm>();
    form->textField = Handle<InputField>(field);
    // Must not turn up in the report, since an assigned text field wins over this member.
    form->text = "not these";
    // Typed words hold no line breaks, so they cannot pass for a section of the report.
    field->SetText("The crate\nGame state\rwill not move.");
    const std::string file = form->Submit();
    ASSERT_FALSE(file.empty());
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    // Both breaks are dropped with no space put in their place, so "crate\nGame" becomes
    // "crateGame". Had the newline survived, the first line would end after "The crate".
    EXPECT_EQ(text.str().substr(0, text.str().find('\n')), "The crateGame statewill not move.");
    EXPECT_EQ(field->text, "") << "a sent report leaves the box empty for the next";
}

} // namespace
