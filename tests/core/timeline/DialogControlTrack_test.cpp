// The dialogue control track on small built timelines: lines held until a tap, the cancel button
// on the last line, the missing tag, heads, and the dialogue told when the graph stops.

#include "core/level/LevelManager.h"
#include "core/level/LevelSeams.h"
#include "core/shared/IDialog.h"
#include "core/shared/IDialogHead.h"
#include "core/text/TextManager.h"
#include "core/timeline/DialogControlTrack.h"
#include "core/timeline/DialogTimelineManager.h"
#include "core/timeline/TimelineControlTrack.h"
#include "core/timeline/TimelineManager.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelineFixture.h"

#include <gtest/gtest.h>

namespace {

// The level interface, writing down the dialogue calls.
class RecordingInterface : public Behaviour, public ILevelInterface, public ILevelDialogBox {
public:
    // Calls in the order they arrive, so a test can compare the whole conversation as one list,
    // including what came between two lines.
    std::vector<std::string> calls;
    ILevelCover* GameCover() override { return nullptr; }
    // The level interface is its own dialogue box, which puts the calls from both roles into the
    // same list.
    ILevelDialogBox* DialogBox() override { return this; }
    ILevelItemScreen* ItemScreen() override { return nullptr; }
    bool HandleUserTapped(UserInput*) override { return false; }
    bool UIBlockForWalking(GameObject*) override { return false; }
    bool FeedbackFormVisible() const override { return false; }
    void DeviceDatasHasChanged(const DeviceManager::DeviceData&, bool) override {}
    void DialogChangeTextAndHead(const std::string& text, const SpriteAsset& head, DialogButtonType button) override
    {
        // Text, head name and button joined by " | ". With no head the middle part is empty, which
        // gives "Hello there |  | Continue" with two spaces between the bars.
        calls.push_back(text + " | " + head.name() + " | " + (button == DialogButtonType::Cancel ? "Cancel" : "Continue"));
    }
    void DialogHideTextAndHead() override { calls.push_back("hide text"); }
    void HideDialog() override
    {
        // Repeated closes in a row count as one entry, so tests do not depend on how often the box
        // is told to close.
        if (calls.empty() || calls.back() != "hide box") calls.push_back("hide box");
    }
    bool ReadyToHideUIForVideo() override { return true; }
    void HideUIForVideo() override {}
    bool ReadyToShowUIAfterVideo() override { return true; }
    void ShowUIAfterVideo() override {}
    void SetCancelButton(bool) override { calls.push_back("cancel button"); }
    void SetContinueButton(bool) override { calls.push_back("continue button"); }
};

class FixedHead : public Behaviour, public IDialogHead {
public:
    SpriteAsset head;
    SpriteAsset GetHeadSprite() override { return head; }
};

// The object bound to the track. It counts the calls instead of keeping a flag, so being told
// twice would also fail a test.
class Conversation : public Behaviour, public IDialog {
public:
    int done = 0;
    void DialogDone() override { ++done; }
};

class DialogControlTest : public TimelineTest {
protected:
    // The tagged objects and their components are all in place before the two frames run, so
    // start-up code that looks for them can find them. The two texts go in afterwards, straight
    // into the text map.
    DialogControlTest()
    {
        engine.scenes().AddBuiltScene("Test", [](const BuildScene&, LoadedScene&) { return GameError(); });
        engine.scenes().LoadNow("Test", LoadSceneMode::Single);
        GameObject* object = GameObject::Create("LevelManager");
        object->SetTag("MainGameObject");
        level = object->AddComponent<LevelManager>();
        timelines = object->AddComponent<TimelineManager>();
        dialog = object->AddComponent<DialogTimelineManager>();
        texts = object->AddComponent<TextManager>();
        GameObject* ui = GameObject::Create("GameUI");
        ui->SetTag("GameUI");
        box = ui->AddComponent<RecordingInterface>();
        talk = GameObject::Create("Conversation")->AddComponent<Conversation>();
        engine.RunFrames(2);
        texts->itemActionTexts["Hello"] = TextManager::ItemDialogText("", "Hello there");
        texts->itemActionTexts["Bye"] = TextManager::ItemDialogText("", "Goodbye");
        Write("sprites/Nora.png", "");
    }

    // Lines of one second each from 0.25 s, by tag, with a closing clip of 0.25 s when closing.
    TimelinePlayer* Lines(const std::vector<std::string>& tags, const std::string& extra = "")
    {
        // For {"Hello", "Bye", ""} the clips start at 0.25, 1.25 and 2.25 s, and the timeline
        // lasts 2.5 s.
        std::string clips;
        float start = 0.25f;
        for (const std::string& tag : tags) {
            const float length = tag.empty() ? 0.25f : 1.0f;
            if (!clips.empty()) clips += ", ";
            // The extra text lands inside params, right after the tag's closing quote, so it has
            // to begin with a comma. It is repeated in the closing clip too.
            clips += R"({"start": )" + std::to_string(start) + R"(, "duration": )" + std::to_string(length) +
                     R"(, "params": {"textTag": ")" + tag + "\"" + extra + "}}";
            start += length;
        }
        // A new number for each call, so two timelines in one test never share a file.
        const std::string file = "timelines/talk" + std::to_string(++made) + ".json";
        Write(file, R"({"duration": )" + std::to_string(start) +
                                         R"(, "tracks": [{"type": "DialogControlTrack", "name": "Talk", "clips": [)" + clips + "]}]}");
        TimelinePlayer* p = MakePlayer(file, TimelineWrapMode::None);
        // The key has to match the track name written in the JSON above.
        p->SetBinding("Talk", talk);
        return p;
    }
    // Frames until the line waits for a tap (at most 40).
    void RunUntilWaiting()
    {
        // Running out of frames is not reported here; the expectations after the call have to
        // catch a line that never waits.
        for (int guard = 0; !dialog->IsWaitingForUser() && guard < 40; ++guard) engine.Frame();
    }

    int made = 0;
    LogCapture log;
    LevelManager* level = nullptr;
    TimelineManager* timelines = nullptr;
    DialogTimelineManager* dialog = nullptr;
    TextManager* texts = nullptr;
    RecordingInterface* box = nullptr;
    Conversation* talk = nullptr;
};

} // namespace

TEST_F(DialogControlTest, EachLineHoldsTheTimelineUntilATapAndTheLastOneOffersCancel)
{
    TimelinePlayer* p = Lines({"Hello", "Bye", ""});
    EXPECT_TRUE(TimelineTakesControl(p)) << "the general action waits for a dialogue";
    p->Play();
    engine.Frame();
    EXPECT_EQ(level->GameState(), LevelManager::InputState::TimelineInput);
    EXPECT_EQ(dialog->state, DialogTimelineManager::DialogState::Playing);

    RunUntilWaiting();
    EXPECT_EQ(box->calls, (std::vector<std::string>{"Hello there |  | Continue"}));
    const float held = p->time();
    // The first line runs from 0.25 to 1.25 s, so the wait may not begin before its end.
    EXPECT_GE(held, 1.25f);
    // At 0.25 s a frame these eight frames would be 2 s, enough to pass the end at 2.5 s if the
    // hold did not work.
    engine.RunFrames(8);
    EXPECT_FLOAT_EQ(p->time(), held) << "the timeline holds until the tap";
    EXPECT_EQ(box->calls.size(), 1u) << "the next line waits for the tap";

    dialog->UserTapped();
    // The tap has already ended the first wait, so this loop runs on to the second line instead of
    // returning at once.
    RunUntilWaiting();
    EXPECT_EQ(box->calls, (std::vector<std::string>{"Hello there |  | Continue", "hide text", "Goodbye |  | Cancel"}));
    // The last line is on screen but not yet tapped, so the conversation must not count as
    // finished.
    EXPECT_EQ(talk->done, 0);

    dialog->UserTapped();
    // Four frames cover the closing clip of 0.25 s and the stop of the graph.
    engine.RunFrames(4);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(level->GameState(), LevelManager::InputState::GameUserInput);
    EXPECT_EQ(dialog->state, DialogTimelineManager::DialogState::Done);
    EXPECT_EQ(talk->done, 1);
    // The player has to be left at normal speed after the two waits.
    EXPECT_EQ(p->rootSpeed(), 1.0f);
}

TEST_F(DialogControlTest, TheCancelButtonGoesToTheLastLineWithATagAndAMissingTagShowsEmpty)
{
    // The tags to build a timeline from, and the shown lines expected from it.
    struct Case {
        std::vector<std::string> tags;
        std::vector<std::string> shown;
    };
    // The closing clip with an empty tag does not take the cancel button away from the line before
    // it, and a single line is also the last one. "Nowhere" has no entry in the text map, so it
    // shows "Empty".
    for (const Case& c : {Case{{"Hello", "Bye"}, {"Hello there |  | Continue", "Goodbye |  | Cancel"}},
                          Case{{"Hello", "Bye", ""}, {"Hello there |  | Continue", "Goodbye |  | Cancel"}},
                          Case{{"Hello"}, {"Hello there |  | Cancel"}},
                          Case{{"Nowhere", ""}, {"Empty |  | Cancel"}}}) {
        box->calls.clear();
        TimelinePlayer* p = Lines(c.tags);
        p->Play();
        // Tapping after each frame is harmless, because a tap while no line waits does nothing.
        // The guard of 80 frames is far more than the 2.5 s of the longest case needs.
        for (int guard = 0; p->isPlaying() && guard < 80; ++guard) {
            engine.Frame();
            dialog->UserTapped();
        }
        std::vector<std::string> shown;
        // Shown lines are the entries that contain " | "; the hide and button entries do not, so
        // they drop out.
        for (const std::string& call : box->calls)
            if (call.find(" | ") != std::string::npos) shown.push_back(call);
        EXPECT_EQ(shown, c.shown) << c.tags.front() << " x" << c.tags.size();
        // Late calls from the stopped timeline land in the old list, which the next case clears.
        engine.Frame();
    }
}

TEST_F(DialogControlTest, TheHeadComesFromTheSelectorBeforeAFixedSpriteAndRemoveAllClosesTheBox)
{
    auto* head = GameObject::Create("Nora")->AddComponent<FixedHead>();
    // Set returns an error value, so false means the sprite was accepted.
    ASSERT_FALSE(head->head.Set("sprites/Nora.png"));
    Write("sprites/Other.png", "");
    // Both a selector and a fixed sprite are given on purpose, to show which one wins and that the
    // other is reported.
    TimelinePlayer* p = Lines({"Hello", ""}, R"(, "headSelector": "nora", "headSprite": "sprites/Other.png", "onTapDo": "RemoveAll")");
    // The name must equal the headSelector value in the clip's params.
    p->SetExposed("nora", head);
    p->Play();
    RunUntilWaiting();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "HeadSprite is not used Other. it should be removed. HeadSelector: Nora TextTag: Hello."));
    EXPECT_EQ(box->calls.back(), "Hello there | Nora | Cancel");
    dialog->UserTapped();
    // No frame runs between the tap and this check, so the close can come from nothing but the tap
    // itself.
    EXPECT_EQ(box->calls.back(), "hide box") << "at the tap, not by the closing clip";
}

TEST_F(DialogControlTest, ALineThatDoesNotWaitLetsTheTimelineRunOnAndABadTapActionIsALoadError)
{
    TimelinePlayer* p = Lines({"Hello", "Bye"}, R"(, "waitForTap": false)");
    p->Play();
    // The timeline lasts 2.25 s. Twelve frames reach 2.75 s even though the first step is 0, so it
    // ends without a tap.
    engine.RunFrames(12);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_FALSE(dialog->IsWaitingForUser());
    // The conversation is told of its end by the stop of the graph, even when nobody tapped.
    EXPECT_EQ(talk->done, 1);

    Write("timelines/bad.json", R"({"duration": 1, "tracks": [{"type": "DialogControlTrack", "name": "Talk", "clips": [
        {"start": 0, "duration": 1, "params": {"textTag": "Hello", "onTapDo": "Shout"}}]}]})");
    TimelinePlayer* bad = MakePlayer("timelines/bad.json");
    // One bad parameter rejects the whole timeline: the player exists but has no asset.
    EXPECT_EQ(bad->asset(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "params.onTapDo: expected one of"));
}
