/*
 * Drives the dialogue box through its states, Hidden, VisibleCannotHide, Visible and Hiding, and
 * watches the parts, the fades and the events it raises. The fixture builds the box and its parts
 * in code, runs one frame so that it starts hidden, and records the events by name in one list.
 * Tests then move time in frames of a sixtieth of a second. Two durations shape most of them: a
 * line stays at least 0.2 s before it can hide, and a hide fades for about 0.5 s. The later tests
 * cover video mode, touch and layout, which depend on the box's state or on the sizes of its
 * parts.
 */
#include "core/fade/FadeTool.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/level/DialogBehavior.h"
#include "ui/level/DialogBox.h"
#include "ui/level/InterfaceFadeTargets.h"
#include "ui/settings/IngameUISettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using State = DialogBox::State;
using ButtonType = DialogBox::ButtonType;

// The dialogue box of the level interface, built in code: a canvas holding "DialogBox" with
// "Background", "DialogHead" (off), "DialogText", "CancelButton" and "ContinueButton", each part
// with its fade target and fade tool.
struct DialogRig {
    // The rig only points at objects of the running scene and never deletes them, so it can be
    // copied freely but is of no use once the engine is gone.
    GameObject* canvas = nullptr;
    DialogBox* box = nullptr;
    GameObject* background = nullptr;
    GameObject* head = nullptr;
    Text* text = nullptr;
    Button* cancel = nullptr;
    Button* next = nullptr;

    FadeTool* Fade(const GameObject* part) const { return part->GetComponent<FadeTool>(); }
    // The part must carry a fade tool, as the background, head, text and buttons do; there is no
    // check for one.
    float Alpha(const GameObject* part) const { return part->GetComponent<FadeTool>()->GetCurrentAlpha(); }
};

GameObject* Part(const char* name, GameObject* parent)
{
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<RectTransform>();
    return object;
}

// An image that can fade: the fade target is put on before the tool, so the tool has something to
// work on whenever it first looks for it.
GameObject* ImagePart(const char* name, GameObject* parent)
{
    GameObject* object = Part(name, parent);
    object->AddComponent<Image>();
    object->AddComponent<ImageFadeTarget>();
    object->AddComponent<FadeTool>();
    return object;
}

// Built on an image part, so a button fades in the same way as the background and the head.
Button* ButtonPart(const char* name, GameObject* parent)
{
    GameObject* object = ImagePart(name, parent);
    return object->AddComponent<Button>();
}

DialogRig MakeDialogBox()
{
    DialogRig rig;
    rig.canvas = GameObject::Create("Canvas");
    rig.canvas->AddComponent<Canvas>();
    GameObject* boxObject = GameObject::Create("DialogBox", rig.canvas);
    boxObject->SetActive(false); // the parts and references are in place before it wakes
    auto* rect = boxObject->AddComponent<RectTransform>();
    // Anchored to the top edge over the full width: a width delta of 0 means as wide as the
    // canvas, and the pivot at the top makes a change of height move only the lower edge.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {0, 240};
    rig.background = ImagePart("Background", boxObject);
    auto* bgRect = rig.background->GetComponent<RectTransform>();
    bgRect->anchorMin = {0, 1};
    bgRect->anchorMax = {1, 1};
    bgRect->pivot = {0.5f, 1};
    // Half the height of the box at first. As its pivot is also at the top, a taller line later
    // pushes only the lower edge down.
    bgRect->sizeDelta = {0, 120};
    rig.head = ImagePart("DialogHead", boxObject);
    rig.head->SetActive(false);
    GameObject* textObject = Part("DialogText", boxObject);
    rig.text = textObject->AddComponent<Text>();
    textObject->AddComponent<TextFadeTarget>();
    textObject->AddComponent<FadeTool>();
    rig.cancel = ButtonPart("CancelButton", boxObject);
    rig.next = ButtonPart("ContinueButton", boxObject);
    rig.box = boxObject->AddComponent<DialogBox>();
    // The buttons are handed over as fields; for the background, head and text no reference is
    // set, so the box has to find those itself.
    rig.box->cancelButton = rig.cancel;
    rig.box->continueButton = rig.next;
    boxObject->SetActive(true);
    return rig;
}

// Holds an engine with a started, hidden dialogue box, two sprites and the list of events seen so
// far. Tests change the state only through the box and move time with RunFor.
class DialogBoxTest : public ::testing::Test {
protected:
    DialogBoxTest()
    {
        engine.scenes().AddBuiltScene("Test", [](const BuildScene&, LoadedScene&) { return GameError(); });
        // The scene is loaded before the rig is made, because a Single load replaces what was
        // there before.
        engine.scenes().LoadNow("Test", LoadSceneMode::Single);
        engine.RunFrames(2);
        std::filesystem::create_directories(folder);
        // The files hold just three letters, no picture. They only have to exist so that the two
        // sprites can be set and told apart.
        for (const char* name : {"Solenne.png", "Caretaker.png"}) std::ofstream(folder + "/" + name) << "png";
        EXPECT_FALSE(solenne.Set("Solenne.png", folder));
        EXPECT_FALSE(caretaker.Set("Caretaker.png", folder));
        rig = MakeDialogBox();
        engine.Frame(); // Start: the parts go off
        box = rig.box;
        // The handles are kept in the fixture so that the subscriptions last for the whole test.
        subscriptions.push_back(box->onDialogShown.Subscribe([this] { events.push_back("shown"); }));
        subscriptions.push_back(box->onDialogStartHide.Subscribe([this] { events.push_back("startHide"); }));
        subscriptions.push_back(box->onDialogHidden.Subscribe([this] { events.push_back("hidden"); }));
        subscriptions.push_back(box->onContinueButtonClicked.Subscribe([this] { events.push_back("continue"); }));
    }
    ~DialogBoxTest() override { std::filesystem::remove_all(folder); }

    // Rounds to whole frames, so short times are not exact: 0.07 s is 4.2 frames and becomes 4,
    // and 0.06 s is 3.6 and also becomes 4.
    void RunFor(float seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds * 60.0f))); }
    int Count(const std::string& name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }

    // A line shown and past its minimum show time and its fade-in.
    void ShowVisible(const std::string& text, ButtonType button = ButtonType::None)
    {
        box->ShowDialog(text, {}, button);
        // 36 frames, more than the 0.2 s a line must stay and the half second of its fade. A
        // failed assertion leaves only this helper, not the test that called it.
        RunFor(0.6f);
        ASSERT_EQ(box->state, State::Visible);
    }

    Engine engine;
    LogCapture log;
    // The process id keeps test programs running at the same time from deleting each other's
    // files.
    std::string folder = (std::filesystem::temp_directory_path() / ("hush-dialog-" + std::to_string(::getpid()))).string();
    SpriteAsset solenne, caretaker;
    DialogRig rig;
    DialogBox* box = nullptr;
    std::vector<std::string> events;
    // Declared last and so destroyed first, while the event list that the callbacks write to and
    // the engine still exist.
    std::vector<Subscription> subscriptions;
};

TEST_F(DialogBoxTest, StartsHiddenWithItsPartsOff)
{
    EXPECT_EQ(box->state, State::Hidden);
    EXPECT_FALSE(box->IsVisible());
    // A box that is already hidden also counts as hiding, so this alone does not tell whether a
    // fade is under way.
    EXPECT_TRUE(box->IsHiding());
    EXPECT_FALSE(rig.background->activeSelf());
    EXPECT_FALSE(rig.cancel->gameObject()->activeSelf());
    EXPECT_FALSE(rig.next->gameObject()->activeSelf());
    // Only the normal colour is checked to be clear; the pressed colour keeps the default, so a
    // button in hidden colours can still react to a press.
    EXPECT_EQ(box->hiddenColors.normalColor, Color::clear());
    EXPECT_EQ(box->hiddenColors.pressedColor, Button::DefaultColorBlock().pressedColor);
}

TEST_F(DialogBoxTest, AHideAskedWithinTheMinimumShowTimeWaitsForItThenFadesOutOnce)
{
    box->ShowDialog("Who is there?", solenne, ButtonType::None);
    EXPECT_EQ(box->state, State::VisibleCannotHide);
    EXPECT_TRUE(box->CannotHideYet());
    EXPECT_TRUE(rig.background->activeSelf());
    EXPECT_TRUE(rig.head->activeSelf());
    EXPECT_EQ(rig.text->text, "Who is there?");

    RunFor(0.1f);
    box->StartHideAnimation();
    // The request is only remembered for now and carried out when the minimum time ends.
    EXPECT_TRUE(box->hideimmediatelyAfterShown);
    EXPECT_EQ(box->state, State::VisibleCannotHide);
    RunFor(0.07f); // 0.17 s
    EXPECT_EQ(box->state, State::VisibleCannotHide);
    // Not even the shown event has come yet: it is raised at the end of the minimum time, not when
    // the line appears.
    EXPECT_TRUE(events.empty());
    // That makes 14 frames or 0.23 s, past the 0.2 s limit. The shown event must still come before
    // the start of the hide, although both happen in the same step.
    RunFor(0.06f); // 0.23 s
    EXPECT_EQ(box->state, State::Hiding);
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "startHide"}));
    EXPECT_FALSE(box->hideimmediatelyAfterShown);

    RunFor(0.42f); // 0.45 s after the hide began
    EXPECT_EQ(box->state, State::Hiding);
    // Six more frames bring the hide to about 0.55 s, past the end of its fade.
    RunFor(0.1f);
    EXPECT_EQ(box->state, State::Hidden);
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "startHide", "hidden"}));
    EXPECT_FALSE(rig.background->activeSelf());
    EXPECT_FALSE(rig.text->gameObject()->activeSelf());
    EXPECT_FALSE(rig.next->gameObject()->activeSelf());
    EXPECT_FALSE(rig.head->activeSelf()); // the head is removed with the line
    // Another half second makes sure that nothing that finishes late reports the hide a second
    // time.
    RunFor(0.5f);
    EXPECT_EQ(Count("hidden"), 1);
}

TEST_F(DialogBoxTest, HideOldAndShowNewWaitsForTheBreakAndTheDelay)
{
    struct Case {
        const char* name;
        float shownFor; // seconds the old line was up before the call; < 0: the box is hidden
        float delay;
        float showsAfter; // seconds after the call
    };
    // The new line waits for whichever ends later, the delay or the 0.5 s break after the hide
    // began. When the old line was up for only 0.05 s, the hide itself must first wait 0.15 s for
    // the minimum time, which makes 0.65 s in all.
    const Case cases[] = {
        {"visible, no delay: the break since the hide", 0.6f, 0.0f, 0.5f},
        {"visible, long delay: the delay", 0.6f, 0.8f, 0.8f},
        {"within the minimum show time: its end, then the break", 0.05f, 0.0f, 0.65f},
        {"hidden, delay: the delay", -1.0f, 0.3f, 0.3f},
        {"hidden, no delay: at once", -1.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.shownFor >= 0.0f) {
            box->ShowDialog("old", {}, ButtonType::None);
            RunFor(c.shownFor);
        }
        box->HideOldAndShowNew("new", caretaker, ButtonType::Cancel, c.delay);
        if (c.showsAfter > 0.0f) {
            // Looks 0.05 s before the expected moment and again 0.05 s after it, so a line that
            // comes too early fails as well as one that comes too late.
            RunFor(c.showsAfter - 0.05f);
            EXPECT_NE(rig.text->text, "new");
            RunFor(0.1f);
        }
        EXPECT_EQ(rig.text->text, "new");
        EXPECT_EQ(box->state, State::VisibleCannotHide);
        EXPECT_TRUE(rig.head->activeSelf());
        EXPECT_TRUE(rig.cancel->gameObject()->activeSelf());
        // The waiter must be empty once the line is up, or a pending line would seem to be left.
        EXPECT_FALSE(box->dialogWaiter);
        // Back to hidden for the next case.
        RunFor(0.3f);
        box->StartHideAnimation();
        RunFor(0.6f);
        ASSERT_EQ(box->state, State::Hidden);
        // Otherwise the text would still be "new" and the next case's check before the change
        // would fail.
        rig.text->text.clear();
    }
}

TEST_F(DialogBoxTest, ASecondHideOldAndShowNewReplacesThePendingOne)
{
    box->HideOldAndShowNew("first", {}, ButtonType::None, 0.3f);
    box->HideOldAndShowNew("second", {}, ButtonType::None, 0.5f);
    // The first call would have been due at 0.3 s. That the box is still hidden at 0.4 s shows it
    // was dropped, not merely queued.
    RunFor(0.4f);
    EXPECT_EQ(box->state, State::Hidden);
    RunFor(0.2f);
    EXPECT_EQ(rig.text->text, "second");
    // At 0.6 s the second line has been up for 0.1 s, so its shown event is still 0.1 s away.
    EXPECT_EQ(Count("shown"), 0);
    RunFor(0.3f);
    EXPECT_EQ(Count("shown"), 1);
}

TEST_F(DialogBoxTest, TheButtonTypePicksTheButton)
{
    struct Case {
        ButtonType type;
        bool cancelShown;
    };
    // None does not mean no button: it picks the continue button, just as Continue does. The three
    // lines follow each other without a hide, so each call must also switch off the button of the
    // one before.
    for (const Case& c : {Case{ButtonType::None, false}, Case{ButtonType::Continue, false}, Case{ButtonType::Cancel, true}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        box->ShowDialog("line", {}, c.type);
        EXPECT_EQ(rig.cancel->gameObject()->activeSelf(), c.cancelShown);
        EXPECT_EQ(rig.next->gameObject()->activeSelf(), !c.cancelShown);
        EXPECT_TRUE((c.cancelShown ? rig.cancel : rig.next)->interactable);
    }
    // False leaves the button in view but makes it refuse clicks; it does not bring the cancel
    // button in its place.
    box->SetContinueButton(false);
    EXPECT_TRUE(rig.next->gameObject()->activeSelf());
    EXPECT_FALSE(rig.next->interactable);
    EXPECT_FALSE(rig.cancel->gameObject()->activeSelf());
}

TEST_F(DialogBoxTest, ContinueKeepsTheLineAndCancelHidesIt)
{
    ShowVisible("Hello", ButtonType::Continue);
    // A click on continue only raises the event. Going on to another line or hiding this one is
    // left to whoever listens.
    box->ContinueClicked();
    EXPECT_EQ(Count("continue"), 1);
    EXPECT_EQ(box->state, State::Visible);
    RunFor(1.0f);
    EXPECT_EQ(box->state, State::Visible);

    // Works as a direct call even though this line shows the continue button.
    box->CancelClicked();
    EXPECT_EQ(box->state, State::Hiding);
    EXPECT_EQ(Count("startHide"), 1);
    RunFor(0.6f);
    EXPECT_EQ(box->state, State::Hidden);
    EXPECT_EQ(Count("hidden"), 1);
}

TEST_F(DialogBoxTest, TheClickHandlersAreBindableByName)
{
    std::vector<std::string> names;
    FieldTable<DialogBox> table;
    // A handler looked up by name is found only if Describe registers it, so renaming or dropping
    // an entry would break such bindings without a compile error.
    DialogBox::Describe(table);
    for (const auto& method : table.methods()) names.push_back(method.name);
    EXPECT_NE(std::find(names.begin(), names.end(), "ContinueClicked"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "CancelClicked"), names.end());
}

TEST_F(DialogBoxTest, AShowDuringTheHideBringsTheLineBackWithoutPassingHidden)
{
    ShowVisible("Wait");
    box->StartHideAnimation();
    // About half of the fade-out, so the alpha must already have dropped and the hide is truly
    // under way.
    RunFor(0.25f);
    const float midway = rig.Alpha(rig.background);
    EXPECT_LT(midway, 0.9f);
    box->ShowDialog("Come back", {}, ButtonType::None);
    EXPECT_EQ(box->state, State::VisibleCannotHide);
    // Runs past the moment when the old fade-out would have ended; its completion must not switch
    // off the line that came back.
    RunFor(1.0f);
    EXPECT_EQ(box->state, State::Visible);
    // Listeners would take a hidden event for the end of the conversation, so a hide that was
    // turned around must not raise one.
    EXPECT_EQ(Count("hidden"), 0);
    EXPECT_TRUE(rig.background->activeSelf());
    EXPECT_FLOAT_EQ(rig.Alpha(rig.background), 1.0f);
}

TEST_F(DialogBoxTest, TheSameTextDoesNotFadeAgainButANewHeadDoes)
{
    ShowVisible("Same");
    GameObject* textObject = rig.text->gameObject();
    EXPECT_FLOAT_EQ(rig.Alpha(textObject), 1.0f);

    // The text stays at full alpha because it is unchanged, while the head was off before and
    // starts its fade from zero.
    box->ShowDialog("Same", solenne, ButtonType::None);
    EXPECT_FALSE(rig.Fade(textObject)->FadeInProgress());
    EXPECT_FLOAT_EQ(rig.Alpha(textObject), 1.0f);
    EXPECT_TRUE(rig.head->activeSelf());
    EXPECT_FLOAT_EQ(rig.Alpha(rig.head), 0.0f);
    EXPECT_TRUE(rig.Fade(rig.head)->FadeInInProgress());

    RunFor(0.6f);
    // The head is compared by its sprite: another face fades in anew even though the head is
    // already shown.
    box->ShowDialog("Same", caretaker, ButtonType::None);
    EXPECT_EQ(rig.head->GetComponent<Image>()->sprite, caretaker);
    EXPECT_FLOAT_EQ(rig.Alpha(rig.head), 0.0f);
    EXPECT_TRUE(rig.Fade(rig.head)->FadeInInProgress());

    box->ShowDialog("Other", caretaker, ButtonType::None);
    EXPECT_FLOAT_EQ(rig.Alpha(textObject), 0.0f);
    EXPECT_TRUE(rig.Fade(textObject)->FadeInInProgress());
    // Changing the line of a visible box does not start the minimum show time again.
    EXPECT_EQ(box->state, State::Visible);

    // An empty sprite means a line without a head, so the head is switched off rather than left
    // with the old face.
    box->ChangeTextAndHead("Other", {}, ButtonType::None);
    EXPECT_FALSE(rig.head->activeSelf());
}

TEST_F(DialogBoxTest, HideTextAndHeadSwitchesTheShownButtonOffUntilTheNextLine)
{
    // Both buttons are tried because the one that is up has to be switched off, whichever it is.
    for (ButtonType shown : {ButtonType::Cancel, ButtonType::Continue}) {
        SCOPED_TRACE(static_cast<int>(shown));
        box->ShowDialog("Mind the step", solenne, shown);
        RunFor(0.6f);
        // Takes away the contents but not the box: the background stays opaque and the state stays
        // Visible, ready for the next line.
        box->HideTextAndHead();
        RunFor(0.6f);
        EXPECT_FALSE(rig.cancel->gameObject()->activeSelf());
        EXPECT_FALSE(rig.next->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(rig.Alpha(rig.text->gameObject()), 0.0f);
        EXPECT_FLOAT_EQ(rig.Alpha(rig.head), 0.0f);
        EXPECT_EQ(box->state, State::Visible);
        EXPECT_TRUE(rig.background->activeSelf());
        EXPECT_FLOAT_EQ(rig.Alpha(rig.background), 1.0f);

        box->ShowDialog("Next", {}, ButtonType::Cancel);
        EXPECT_TRUE(rig.cancel->gameObject()->activeSelf());
        RunFor(0.6f);
        // The button must come back fully opaque, not just active, after it was faded out with the
        // last line.
        EXPECT_FLOAT_EQ(rig.Alpha(rig.cancel->gameObject()), 1.0f);
        box->StartHideAnimation();
        RunFor(0.6f);
        ASSERT_EQ(box->state, State::Hidden);
    }
}

TEST_F(DialogBoxTest, TheWaitingLineShowsOnceAndIsCleared)
{
    box->waitingText = "Later";
    box->waitingDialogImage = solenne;
    box->waitingButton = ButtonType::Cancel;
    // Passes the three waiting fields on to the box and resets them, so the same line cannot be
    // shown a second time.
    box->ShowWaitingText();
    EXPECT_EQ(rig.text->text, "Later");
    EXPECT_TRUE(rig.head->activeSelf());
    EXPECT_TRUE(rig.cancel->gameObject()->activeSelf());
    EXPECT_TRUE(box->waitingText.empty());
    EXPECT_TRUE(box->waitingDialogImage.empty());
    EXPECT_EQ(box->waitingButton, ButtonType::None);
    EXPECT_EQ(box->state, State::VisibleCannotHide);
    RunFor(0.3f);
    // With an empty waiting text the call must return early, or it would replace "Later" with
    // nothing.
    box->ShowWaitingText(); // nothing waits: the line stays as it is
    EXPECT_EQ(box->state, State::Visible);
    EXPECT_EQ(rig.text->text, "Later");
}

TEST_F(DialogBoxTest, VideoModeShowsAndHidesAtOnceAndOnlyWhileNoLineIsUp)
{
    ShowVisible("Busy");
    // Video mode cannot be entered over a line that is up; the refusal comes back as false and is
    // also logged.
    EXPECT_FALSE(box->ReadyToHideUIForVideo());
    EXPECT_FALSE(box->HideForVideo());
    EXPECT_TRUE(log.Contains("You cannot hide dialogue UI when a dialog is in progress"));
    box->StartHideAnimation();
    RunFor(0.6f);
    // Drops the events of the first line, so the exact lists below belong to the unseen one.
    events.clear();

    // Taken before the switch, to check later that the buttons get back exactly the colours they
    // had.
    const Button::ColorBlock visible = rig.next->colors();
    EXPECT_TRUE(box->ReadyToHideUIForVideo());
    EXPECT_TRUE(box->HideForVideo());
    // Asking again while already hidden for the video succeeds and changes nothing.
    EXPECT_TRUE(box->HideForVideo());
    EXPECT_EQ(rig.next->colors(), box->hiddenColors);
    EXPECT_EQ(rig.cancel->colors(), box->hiddenColors);
    EXPECT_TRUE(box->ReadyToShowUIAfterVideo());

    box->ShowDialog("Unseen", solenne, ButtonType::None);
    // In video mode the box skips the minimum show time: it is Visible at once and has already
    // raised its event, without a frame being run.
    EXPECT_EQ(box->state, State::Visible);
    EXPECT_EQ(events, (std::vector<std::string>{"shown"}));
    EXPECT_TRUE(rig.background->activeSelf());
    EXPECT_FALSE(rig.head->activeSelf()); // no head is put in while recording
    EXPECT_LT(rig.Alpha(rig.text->gameObject()), 0.1f); // the faded-out text stays invisible
    // The unseen line still counts as in progress, so the interface stays hidden until that line
    // is done.
    EXPECT_FALSE(box->ShowUIAfterVideo());
    EXPECT_TRUE(log.Contains("You cannot show UI until the dialog is done even though it is invisible"));

    box->StartHideAnimation();
    // The hide skips its fade as well, so both events come within the one call and in the usual
    // order.
    EXPECT_EQ(box->state, State::Hidden);
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "startHide", "hidden"}));
    EXPECT_FALSE(rig.background->activeSelf());

    EXPECT_TRUE(box->ShowUIAfterVideo());
    EXPECT_TRUE(log.Contains("ShowUIAfterVideo true"));
    EXPECT_EQ(rig.next->colors(), visible);
    EXPECT_TRUE(box->ReadyToHideUIForVideo());
    // Showing again when the interface is already back also succeeds, like the repeated hide
    // above.
    EXPECT_TRUE(box->ShowUIAfterVideo());
}

TEST_F(DialogBoxTest, TouchesCountOnTheBackgroundAsItIsNow)
{
    // The canvas is 1280 x 720 pixels at scale 1; the background hangs from the top.
    EXPECT_FALSE(box->IsTouched({640, 700}));
    ShowVisible("Short");
    const Rect bg = rig.background->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_TRUE(box->IsTouched({640, 700}));
    EXPECT_TRUE(box->IsTouched({bg.xMin(), bg.yMin()})); // edges count
    EXPECT_TRUE(box->IsTouched({bg.xMax(), bg.yMax()}));
    // Screen y grows upwards, so one pixel less than the lower edge is just outside.
    EXPECT_FALSE(box->IsTouched({640, bg.yMin() - 1.0f}));

    // A taller line grows the background downwards; the touch area follows it.
    IngameUISettings preset;
    box->UpdateDeviceUISettings(&preset);
    box->ShowDialog("one\ntwo\nthree\nfour\nfive\nsix\nseven", {}, ButtonType::None);
    const Rect taller = rig.background->GetComponent<RectTransform>()->ScreenRect();
    // At least ten pixels of growth are needed for the point tested next, five below the old edge,
    // to lie well inside the new area.
    ASSERT_LT(taller.yMin(), bg.yMin() - 10.0f);
    EXPECT_TRUE(box->IsTouched({640, bg.yMin() - 5.0f}));
    // The stored corner must follow the layout too, since a stale one would keep the old touch
    // area.
    EXPECT_FLOAT_EQ(box->minCorner.y, taller.yMin());
}

TEST_F(DialogBoxTest, TheLayoutPlacesThePartsAtThePresetsInsets)
{
    struct Case {
        const char* name;
        float scale;         // pixels per canvas unit
        float insetTop;      // safe-area insets, pixels
        float insetLeft;
        bool headShown;
        int fontSize;
        const char* text;
        float top, left, right, bottom; // the margins expected, canvas units
    };
    // Each margin is the larger of the preset's 24 and the inset in canvas units. An inset of 60
    // at scale 1 gives 60; at scale 2, 80 pixels give 40, while 20 pixels give only 10 and leave
    // the left margin at 24.
    const Case cases[] = {
        {"plain preset", 1.0f, 0, 0, false, 14, "Hello", 24, 24, 24, 24},
        {"notch raises top and left", 1.0f, 60, 44, false, 14, "Hello", 60, 44, 24, 24},
        {"insets in canvas units", 2.0f, 80, 20, true, 14, "Hello", 40, 24, 24, 24},
        {"a tall text grows the background", 1.0f, 0, 0, true, 40, "a\nb\nc\nd", 24, 24, 24, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceProfile profile;
        profile.insetTop = c.insetTop;
        profile.insetLeft = c.insetLeft;
        engine.screen().SetProfile(profile);
        // The canvas is shared by all cases, so the scaler is added once and then only given a new
        // scale.
        CanvasScaler* scaler = rig.canvas->GetComponent<CanvasScaler>();
        if (!scaler) scaler = rig.canvas->AddComponent<CanvasScaler>();
        scaler->scaleFactor = c.scale;
        // The head is switched on directly, without a sprite, so its place in the layout can be
        // checked without showing a line.
        rig.head->SetActive(c.headShown);
        rig.text->text = c.text;

        IngameUISettings preset;
        preset.buttonSize = 90.0f;
        preset.dialogHeadSize = {70.0f, 80.0f};
        preset.dialogFontSize = c.fontSize;
        preset.dialogHeadToTextSpace = 12;
        preset.dialogTextToButtonSpace = 16;
        box->UpdateDeviceUISettings(&preset);

        EXPECT_FLOAT_EQ(box->margins.top, c.top);
        EXPECT_FLOAT_EQ(box->margins.left, c.left);
        EXPECT_FLOAT_EQ(box->margins.right, c.right);
        EXPECT_FLOAT_EQ(box->margins.bottom, c.bottom);
        // The inset is kept apart from the margin, so it stays 0 in the plain case although the
        // margin is 24.
        EXPECT_FLOAT_EQ(box->safeAreaMargin.top, c.insetTop / c.scale);
        EXPECT_EQ(rig.text->fontSize, c.fontSize);

        const Rect b = box->GetComponent<RectTransform>()->CanvasRect();
        // Both buttons take the same place in the upper right corner, which works because a line
        // shows only one of them.
        for (Button* button : {rig.cancel, rig.next}) {
            const Rect r = button->GetComponent<RectTransform>()->CanvasRect();
            EXPECT_FLOAT_EQ(r.xMax(), b.xMax() - c.right);
            EXPECT_FLOAT_EQ(r.yMax(), b.yMax() - c.top);
            EXPECT_FLOAT_EQ(r.width, 90.0f);
            EXPECT_FLOAT_EQ(r.height, 90.0f);
        }
        const Rect head = rig.head->GetComponent<RectTransform>()->CanvasRect();
        EXPECT_FLOAT_EQ(head.xMin(), b.xMin() + c.left);
        EXPECT_FLOAT_EQ(head.yMax(), b.yMax() - c.top);
        EXPECT_FLOAT_EQ(head.width, 70.0f);
        EXPECT_FLOAT_EQ(head.height, 80.0f);
        // With margins of 24 this is 80 + 24 + 24 = 128 for the head and 90 + 24 + 24 = 138 for
        // the button alone.
        EXPECT_FLOAT_EQ(box->bgMinHeightHead, 80.0f + c.top + c.bottom);
        EXPECT_FLOAT_EQ(box->bgMinHeightNoHead, 90.0f + c.top + c.bottom);

        const Rect text = rig.text->GetComponent<RectTransform>()->CanvasRect();
        // With the head on, the text begins at 24 + 70 + 12 = 106; without it, it moves to the
        // left margin, 24.
        const float textLeft = c.left + (c.headShown ? 70.0f + 12.0f : 0.0f);
        EXPECT_FLOAT_EQ(text.xMin(), b.xMin() + textLeft);
        // The right side keeps 16 + 24 + 90 = 130 units free for the gap, the margin and the
        // button.
        EXPECT_FLOAT_EQ(text.width, b.width - textLeft - (16.0f + c.right + 90.0f));
        EXPECT_FLOAT_EQ(text.yMax(), b.yMax() - c.top);

        const Rect bg = rig.background->GetComponent<RectTransform>()->CanvasRect();
        // The text's height depends on the width it was given, so it is measured with the width
        // from the layout. The background takes the larger of this and the minimum.
        const float need = rig.text->GetPreferredHeight(text.width) + c.top + c.bottom;
        EXPECT_FLOAT_EQ(bg.yMax(), b.yMax());
        EXPECT_FLOAT_EQ(bg.height, std::max(need, box->bgMinHeightNoHead)); // the shown head has no sprite
    }
}

TEST_F(DialogBoxTest, ALayoutWithoutAPresetOrWithoutItsPartsIsLoggedAndTheLineStays)
{
    ShowVisible("Stay");
    // Without a preset the layout is given up and logged, but the line on screen must not suffer
    // from it.
    box->UpdateDeviceUISettings(nullptr);
    EXPECT_EQ(box->state, State::Visible);
    EXPECT_EQ(rig.text->text, "Stay");

    // This box has no parts at all, so even a valid preset cannot be laid out. Together with the
    // call above that makes two log entries.
    DialogBox* bare = GameObject::Create("Bare")->AddComponent<DialogBox>();
    IngameUISettings preset;
    bare->UpdateDeviceUISettings(&preset);
    EXPECT_EQ(log.Count("layout failed"), 2);
}

TEST_F(DialogBoxTest, TheExitHookEndsTheHideOfTheBoxAboveIt)
{
    // The hook sits on the background, a child, and has to find the box further up.
    DialogBehavior* hook = rig.background->AddComponent<DialogBehavior>();
    hook->OnStateExit(); // hidden: nothing to end
    EXPECT_EQ(Count("hidden"), 0);
    ShowVisible("Bye");
    box->StartHideAnimation();
    engine.Frame();
    // Ends the hide after a single frame instead of waiting for the fade, so the box is Hidden and
    // its background off at once.
    hook->OnStateExit();
    EXPECT_EQ(box->state, State::Hidden);
    EXPECT_FALSE(rig.background->activeSelf());
    RunFor(0.6f); // the fade's late completion is ignored
    EXPECT_EQ(Count("hidden"), 1);
}

} // namespace
