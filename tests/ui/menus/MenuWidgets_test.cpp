/*
 * Checks the small menu controls one by one: the text selector, the row of top buttons, the
 * version text and the audio toggle. Each test builds its objects in code, links them by hand,
 * calls the control's methods and then runs frames wherever a fade or a wait has to pass. What
 * must hold at once, such as an index or a button's state, is checked before those frames, and
 * what arrives with a fade is checked after them.
 */
#include "core/fade/FadeTool.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/level/InterfaceFadeTargets.h"
#include "ui/menus/AudioToggleButton.h"
#include "ui/menus/BuildVersionButton.h"
#include "ui/menus/TextSelector.h"
#include "ui/menus/TopButtonMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A selector on a canvas: its text (with a fade tool) and its two arrows.
struct SelectorRig {
    TextSelector* selector = nullptr;
    Text* text = nullptr;
    Button* left = nullptr;
    Button* right = nullptr;
};

// The links and options are set only after the components have been added, so the selector shows
// nothing useful until the caller runs StartOnIndex. The text gets a fade target and a fade tool
// because a change of option fades the old text out before the new one appears.
SelectorRig MakeSelector(std::vector<std::string> options, bool wrap)
{
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* object = GameObject::Create("Selector", canvas);
    object->AddComponent<RectTransform>();
    SelectorRig rig;
    rig.selector = object->AddComponent<TextSelector>();
    GameObject* text = GameObject::Create("Text", object);
    text->AddComponent<RectTransform>();
    rig.text = text->AddComponent<Text>();
    text->AddComponent<TextFadeTarget>();
    text->AddComponent<FadeTool>();
    rig.left = GameObject::Create("Left", object)->AddComponent<Button>();
    rig.right = GameObject::Create("Right", object)->AddComponent<Button>();
    rig.selector->text = rig.text;
    rig.selector->decreaseButton = rig.left;
    rig.selector->increaseButton = rig.right;
    rig.selector->options = std::move(options);
    rig.selector->wrap = wrap;
    return rig;
}

class MenuWidgetsTest : public ::testing::Test {
protected:
    // Adding 0.5 before the cast rounds to the nearest frame instead of cutting off: 0.3 seconds
    // come to about 18.5, which gives 18 frames.
    void RunFor(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    Engine engine;
};

TEST_F(MenuWidgetsTest, SelectorWithoutWrapStopsAtItsEnds)
{
    SelectorRig rig = MakeSelector({"a", "b", "c"}, false);
    std::vector<int> raised;
    // The handler gets the new index while the old text is still showing. Going to index 1 it sees
    // "a", and going to index 2 it sees "b".
    Subscription sub = rig.selector->onTextIndexChanged.Subscribe([&](int i) {
        raised.push_back(i);
        EXPECT_EQ(rig.text->text, i == 1 ? "a" : "b") << "the event comes before the text changes";
    });
    // The handler is already subscribed, yet the list of raised values later holds only 1 and 2.
    // Setting the start index therefore raises no event.
    rig.selector->StartOnIndex(0);
    EXPECT_EQ(rig.text->text, "a");
    EXPECT_FALSE(rig.left->interactable);
    EXPECT_TRUE(rig.right->interactable);

    rig.selector->Increase();
    // The arrows follow the index at once, while the text needs the frames below to fade over to
    // "b" and back to full alpha.
    EXPECT_TRUE(rig.left->interactable);
    EXPECT_TRUE(rig.right->interactable);
    RunFor(0.3f);
    EXPECT_EQ(rig.text->text, "b");
    EXPECT_FLOAT_EQ(rig.text->color.a, 1.0f);

    rig.selector->Increase();
    EXPECT_FALSE(rig.right->interactable);
    rig.selector->Increase(); // past the end: stays, no event
    EXPECT_EQ(rig.selector->index, 2);
    EXPECT_EQ(raised, (std::vector<int>{1, 2}));

    // No frames run after this call, so the text must be set directly, even though the change to
    // "c" was still fading. Index 7 is cut to the last one, 2.
    rig.selector->StartOnIndex(7); // clamped into range
    EXPECT_EQ(rig.selector->index, 2);
    EXPECT_EQ(rig.text->text, "c");
}

TEST_F(MenuWidgetsTest, SelectorWrapsAndKeepsTinyListsInert)
{
    SelectorRig rig = MakeSelector({"a", "b", "c"}, true);
    rig.selector->StartOnIndex(0);
    // With wrap on, a step down from 0 lands on the last index, 2, and the step up further below
    // leads back to 0.
    rig.selector->Decrease();
    EXPECT_EQ(rig.selector->index, 2);
    RunFor(0.3f);
    EXPECT_EQ(rig.text->text, "c");
    rig.selector->Increase();
    EXPECT_EQ(rig.selector->index, 0);

    // With fewer than two options there is nowhere to go, so both arrows are off and neither call
    // may move the index. An empty list keeps -1 as its index, and a single option keeps 0.
    for (const std::vector<std::string>& options : {std::vector<std::string>{}, std::vector<std::string>{"only"}}) {
        SelectorRig tiny = MakeSelector(options, false);
        tiny.selector->StartOnIndex(0);
        EXPECT_FALSE(tiny.left->interactable) << options.size();
        EXPECT_FALSE(tiny.right->interactable) << options.size();
        tiny.selector->Increase();
        tiny.selector->Decrease();
        EXPECT_EQ(tiny.selector->index, options.empty() ? -1 : 0);
    }
}

TEST_F(MenuWidgetsTest, TopButtonsComeBackOnceAfterTheLastWait)
{
    GameObject* row = GameObject::Create("Row");
    auto* menu = row->AddComponent<TopButtonMenu>();
    Button* a = GameObject::Create("A", row)->AddComponent<Button>();
    Button* b = GameObject::Create("B", row)->AddComponent<Button>();
    menu->RemoveInteractionsForTime(0.5f);
    EXPECT_FALSE(a->interactable);
    RunFor(0.3f);
    // The first wait would end at 0.5 seconds. Restarted at 0.3, it ends at 0.8, so the buttons
    // are still off at 0.6 and back on at 0.9.
    menu->RemoveInteractionsForTime(0.5f); // restarts the wait
    RunFor(0.3f);
    EXPECT_FALSE(b->interactable);
    RunFor(0.3f);
    EXPECT_TRUE(a->interactable);
    EXPECT_TRUE(b->interactable);
    EXPECT_FALSE(menu->WaitingToEnable());
}

TEST_F(MenuWidgetsTest, TopRowLaysOutFromTheRightClearOfTheSafeArea)
{
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    GameObject* row = GameObject::Create("Row", canvas);
    auto* rect = row->AddComponent<RectTransform>();
    auto* menu = row->AddComponent<TopButtonMenu>();
    for (const char* name : {"A", "B", "C"}) GameObject::Create(name, row)->AddComponent<RectTransform>();
    SettingsTopButtons preset;
    preset.buttonSize = {80.0f, 60.0f};
    preset.buttonSpacing = 20.0f;
    menu->UpdateDeviceUISettings(&preset);
    // Three buttons of 80 and the two gaps of 20 between them make 280. Each cell starts 100 after
    // the one before it, which puts the third at 200.
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 80.0f * 3 + 20.0f * 2);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 60.0f);
    EXPECT_FLOAT_EQ(rect->anchorMin.x, 1.0f); // pinned to the right edge
    // The margin is negative because the row is pinned to the right edge and has to move inwards
    // from there.
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -preset.buttonMarginRight);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -preset.buttonMarginTop);
    auto* third = row->GetChild(2)->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(third->anchoredPosition.x, 2 * (80.0f + 20.0f));
}

TEST_F(MenuWidgetsTest, TopRowFillsItsRightEndWithTheShownButtonsAndFollowsTheirChanges)
{
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    GameObject* row = GameObject::Create("Row", canvas);
    row->AddComponent<RectTransform>();
    auto* menu = row->AddComponent<TopButtonMenu>();
    std::vector<RectTransform*> cells;
    for (const char* name : {"A", "B", "C", "D"}) cells.push_back(GameObject::Create(name, row)->AddComponent<RectTransform>());
    // Hidden before the first layout, so B must not take up a cell. The four cells lie at 0, 100,
    // 200 and 300, and the three shown buttons leave the first one empty.
    cells[1]->gameObject()->SetActive(false); // hidden for this device
    SettingsTopButtons preset;
    preset.buttonSize = {80.0f, 60.0f};
    preset.buttonSpacing = 20.0f;
    menu->UpdateDeviceUISettings(&preset);
    const auto x = [&](int i) { return cells[i]->anchoredPosition.x; };
    // A, C and D take the last three of the four cells, with no gap where B would be.
    EXPECT_FLOAT_EQ(x(0), 100.0f);
    EXPECT_FLOAT_EQ(x(2), 200.0f);
    EXPECT_FLOAT_EQ(x(3), 300.0f);

    // Hidden and shown later (the game decides at the layer's start), the cells follow.
    cells[3]->gameObject()->SetActive(false);
    cells[1]->gameObject()->SetActive(true);
    // One frame is enough for the row to notice the change, with no second call to
    // UpdateDeviceUISettings. B now takes 200 and C moves up to 300, in the order of the children.
    engine.Frame();
    EXPECT_FLOAT_EQ(x(0), 100.0f);
    EXPECT_FLOAT_EQ(x(1), 200.0f);
    EXPECT_FLOAT_EQ(x(2), 300.0f);
}

TEST_F(MenuWidgetsTest, VersionTextHidesOnTheThirdClickAndShowsOnTheSixth)
{
    GameObject* object = GameObject::Create("Version");
    auto* version = object->AddComponent<BuildVersionButton>();
    Text* text = GameObject::Create("Text", object)->AddComponent<Text>();
    version->versionText = text;
    // The alpha expected after each click. Every third click flips it, so it is 1 for two clicks,
    // 0 from the third to the fifth and 1 again on the sixth.
    const float expected[] = {1, 1, 0, 0, 0, 1};
    for (int click = 0; click < 6; ++click) {
        version->ButtonClicked();
        EXPECT_FLOAT_EQ(text->color.a, expected[click]) << "click " << click + 1;
    }
}

TEST_F(MenuWidgetsTest, AudioToggleEndsOnTheNewestState)
{
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* object = GameObject::Create("Audio", canvas);
    auto* toggle = object->AddComponent<AudioToggleButton>();
    auto* button = object->AddComponent<Button>();
    // The child is switched on or off only after its components are in place. The toggle starts
    // with On showing and Off hidden, as it would look with the audio on.
    auto makeImage = [&](const char* name, bool active) {
        GameObject* child = GameObject::Create(name, object);
        Image* image = child->AddComponent<Image>();
        child->AddComponent<ImageFadeTarget>();
        child->AddComponent<FadeTool>();
        child->SetActive(active);
        return image;
    };
    toggle->imageOn = makeImage("On", true);
    toggle->imageOff = makeImage("Off", false);
    toggle->MuteAudio(true);
    engine.Frame();
    // Comes one frame after the muting, while the images are still changing over. The last call
    // has to win, and the interrupted fade must not leave both images showing or On half
    // transparent.
    toggle->MuteAudio(false); // during the cross-fade
    RunFor(0.5f);
    EXPECT_TRUE(toggle->audioOn);
    // The button's target graphic has to follow the image that is shown, or the button would tint
    // a hidden one.
    EXPECT_EQ(button->targetGraphic.Get(), toggle->imageOn.Get());
    EXPECT_TRUE(toggle->imageOn->gameObject()->activeSelf());
    EXPECT_FALSE(toggle->imageOff->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(toggle->imageOn->color.a, 1.0f);
}

} // namespace
