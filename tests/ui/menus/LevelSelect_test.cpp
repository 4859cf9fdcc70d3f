/*
 * Drives the level select from the bottom up: first the snap scroller on its own, then single
 * buttons, then the whole menu with its level and play layers. The helpers at the top build the
 * object trees that all three parts share. Input is simulated by calling the drag and click
 * methods directly, and time moves only when a test runs frames, so a check straight after a call
 * sees the state before any animation. In the menu tests a click on a level button goes through
 * the level layer to the manager, whose state and transition show the outcome.
 */
#include "core/analytics/ManagerRig.h"
#include "core/game/LevelData.h"
#include "platform/engine/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/menus/LevelSelectButton.h"
#include "ui/menus/LevelSelectLayerLevel.h"
#include "ui/menus/LevelSelectLayerPlay.h"
#include "ui/menus/LevelSelectManager.h"
#include "ui/menus/LevelSelectScrollController.h"
#include "ui/settings/MenuUISettings.h"
#include "ui/settings/SettingsLevelSelectAll.h"

#include <gtest/gtest.h>

namespace {

using PS = LevelData::PlayState;
using State = LevelSelectState;

// A null parent makes a root object. The RectTransform is added here so that components added
// later by the callers can rely on it.
GameObject* Child(GameObject* parent, const std::string& name)
{
    GameObject* object = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
    object->AddComponent<RectTransform>();
    return object;
}

// The Image goes on before the button component, which exposes an image through LevelImage().
template <class B>
B* AddButton(GameObject* content, const std::string& name)
{
    GameObject* object = Child(content, name);
    object->AddComponent<Image>();
    return object->AddComponent<B>();
}

// A scroller over count buttons of kind B below parent: the scroll object, its viewport and content.
template <class B>
LevelSelectScrollController* AddRow(GameObject* parent, const std::string& name, int count)
{
    GameObject* scroll = Child(parent, name);
    GameObject* viewport = Child(scroll, "Viewport");
    GameObject* content = Child(viewport, "Content");
    for (int i = 0; i < count; ++i) AddButton<B>(content, "Button" + std::to_string(i));
    // The scroller's references are plain fields filled in after the component is added, so a
    // caller must not run a frame before this function returns.
    auto* scroller = scroll->AddComponent<LevelSelectScrollController>();
    scroller->viewport = viewport->GetComponent<RectTransform>();
    scroller->content = content->GetComponent<RectTransform>();
    GameObject* ring = Child(scroll, "Ring");
    ring->AddComponent<Image>();
    scroller->ringOutline = ring;
    // The first letter picks the field: "Headline" goes to headline, anything else to description.
    for (const char* textName : {"Headline", "Description"}) {
        GameObject* object = Child(scroll, textName);
        (textName[0] == 'H' ? scroller->headline : scroller->description) = object->AddComponent<Text>();
    }
    return scroller;
}

// Button 100 wide, 20 apart: one spacing is 120 content units.
SettingsLevelSelectSpecific* AddPreset(GameObject* parent)
{
    // The scroller tests depend on these two numbers: CentreAt uses 120 directly, so changing the
    // size or the gap here means changing it there too.
    auto* preset = GameObject::Create("Preset", parent)->AddComponent<SettingsLevelSelectSpecific>();
    preset->buttonSize = 100.0f;
    preset->buttonToButtonX = 20.0f;
    return preset;
}

// The 1.0 is the scale of a button out of focus and 1.3 that of the focused one; the scale checks
// below repeat both numbers.
const LevelSelectLayout kNormal{LevelSelectLayout::Type::Normal, 1.0f, 1.3f, true};

// ---- the snap scroller ----

class SnapScrollerTest : public ::testing::Test {
protected:
    // The settings and one frame come before any test body, because the button positions and the
    // content width that CentreAt and TargetX read depend on them.
    SnapScrollerTest()
    {
        root = GameObject::Create("Root");
        root->AddComponent<RectTransform>();
        scroller = AddRow<LevelSelectButtonLevel>(root, "Scroll", 5);
        scroller->UpdateDeviceUISettings(AddPreset(root));
        engine.RunFrames(1);
    }
    // The view's centre that many spacings from button index.
    void CentreAt(int index, float spacings)
    {
        // Content moves against the view, so looking further right means a smaller x. A quarter
        // spacing past a button puts the content 0.25 * 120 = 30 units to the left of where that
        // button is centred.
        RectTransform* content = scroller->content.Get();
        content->anchoredPosition.x = content->sizeDelta.x / 2.0f - (scroller->ButtonX(index) + spacings * 120.0f);
    }
    // A drag that leaves the centre there and lets go slowly.
    void SlowReleaseAt(int index, float spacings)
    {
        // The frame between the move and the release lets the scroller follow the new position and
        // update its focus. The velocity is cleared after that frame, right before EndDrag, so the
        // release counts as slow whatever the jump did to it.
        scroller->Dragging();
        CentreAt(index, spacings);
        engine.RunFrames(1);
        scroller->scrollVelocity = 0.0f;
        scroller->EndDrag();
    }
    // The content position that centres a button, the same sum as in CentreAt with no offset.
    float TargetX(int index) { return scroller->content->sizeDelta.x / 2.0f - scroller->ButtonX(index); }

    Engine engine;
    GameObject* root = nullptr;
    LevelSelectScrollController* scroller = nullptr;
};

TEST_F(SnapScrollerTest, ASlowReleaseSnapsByItsDistanceFromTheFocus)
{
    struct Case {
        int start;
        float spacings; // where the drag left the centre, from the start button
        int snapped;
    };
    // Offsets are measured from the start button. In the case 1.6 from button 1 the centre is at
    // 2.6, which is 0.6 past button 2 and so beyond the limit, and the snap goes on to 3. At
    // either end of the row there is no further candidate, so the last button in that direction
    // takes the snap.
    const Case cases[] = {
        {1, 0.15f, 1},  // within 0.196 spacings: back to the focus
        {1, -0.15f, 1},
        {1, 0.25f, 2},  // beyond it: on to the candidate, though it is still farther than half a spacing
        {1, -0.25f, 0},
        {1, 0.9f, 2},
        {1, 1.6f, 3},   // the focus moved on while passing button 2
        {4, 0.3f, 4},   // past the last button: the last one, not the nearest other
        {0, -0.3f, 0},  // before the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "start " << c.start << " at " << c.spacings);
        // The same scroller serves all cases, so each one has to put the focus back on its own
        // start button first.
        scroller->StartOnIndex(c.start, kNormal);
        SlowReleaseAt(c.start, c.spacings);
        // The release itself must enter the snapping state; the 120 frames that follow give the
        // snap time to finish.
        EXPECT_EQ(scroller->actionState, LevelSelectScrollController::ActionState::snapping);
        engine.RunFrames(120);
        EXPECT_EQ(scroller->actionState, LevelSelectScrollController::ActionState::idle);
        EXPECT_EQ(scroller->FocusIndex(), c.snapped);
        // The snap ends exactly on the target, with the focus scale on the new focus only.
        EXPECT_EQ(scroller->content->anchoredPosition.x, TargetX(c.snapped));
        EXPECT_FLOAT_EQ(scroller->ButtonFromIndex(c.snapped)->transform().localScale().x, 1.3f);
        for (int i = 0; i < 5; ++i)
            if (i != c.snapped) {
                EXPECT_FLOAT_EQ(scroller->ButtonFromIndex(i)->transform().localScale().x, 1.0f) << i;
            }
    }
}

TEST_F(SnapScrollerTest, TextsFadeOutToTheMiddleAndTakeTheNextButtonsTexts)
{
    // Button 2 gets its own headline while the view is still on button 1, so it is the candidate
    // that the drag below moves towards.
    scroller->ButtonFromIndex(2)->SetHeadline("Two");
    scroller->StartOnIndex(1, kNormal);
    std::vector<int> raised;
    // The event is static and not tied to one scroller, so the subscription is held in a local. It
    // is declared after the vector it writes to and therefore goes away before it.
    Subscription heard = LevelSelectScrollController::onUpdateText()->Subscribe([&](int index) { raised.push_back(index); });
    scroller->Dragging();
    for (float spacings : {0.25f, 0.5f, 0.75f}) {
        CentreAt(1, spacings);
        engine.RunFrames(1);
        // The alpha falls to 0 half way between two buttons and rises again after it: 0.25 gives
        // 0.5, 0.5 gives 0 and 0.75 gives 0.5. The texts can thus be exchanged while they are
        // invisible.
        EXPECT_NEAR(scroller->headline->color.a, std::abs(spacings - 0.5f) * 2.0f, 1e-5f) << spacings;
    }
    EXPECT_EQ(raised, std::vector<int>{2}); // once, when the middle was crossed
    // Half way the focused button has shrunk and the candidate grown by the same amount.
    CentreAt(1, 0.5f);
    engine.RunFrames(1);
    // The two scales are 1.0 and 1.3, so half way both buttons are at 1.0 + 0.3 / 2 = 1.15.
    EXPECT_FLOAT_EQ(scroller->ButtonFromIndex(1)->transform().localScale().x, 1.15f);
    EXPECT_FLOAT_EQ(scroller->ButtonFromIndex(2)->transform().localScale().x, 1.15f);
}

TEST_F(SnapScrollerTest, AFastReleaseRunsOnUntilItIsSlowThenSnaps)
{
    scroller->StartOnIndex(1, kNormal);
    scroller->BeginDrag();
    scroller->Dragging();
    CentreAt(1, 0.1f);
    engine.RunFrames(1);
    // Negative because the content moves left when the view runs right. As in the slow release, it
    // is set after the frame and just before EndDrag.
    scroller->scrollVelocity = -900.0f; // towards the higher buttons
    scroller->EndDrag();
    EXPECT_EQ(scroller->actionState, LevelSelectScrollController::ActionState::scrollingAfterDrag);
    EXPECT_FLOAT_EQ(scroller->decelerationRate, 0.05f); // the free-run deceleration of the scroller
    // The run-out and the snap after it both have to fit into these frames. Which button it stops
    // on depends on the deceleration, so the test asks only for a later one and for an exact
    // landing on it.
    engine.RunFrames(240);
    EXPECT_EQ(scroller->actionState, LevelSelectScrollController::ActionState::idle);
    EXPECT_GT(scroller->FocusIndex(), 1);
    EXPECT_EQ(scroller->content->anchoredPosition.x, TargetX(scroller->FocusIndex()));
    // The free-run rate is temporary; once the scroller is idle the rate must be back at its usual
    // value, or the next movement would decelerate differently.
    EXPECT_FLOAT_EQ(scroller->decelerationRate, 0.135f);
}

TEST_F(SnapScrollerTest, AClickedReactionPulsesTheFocusedButton)
{
    scroller->StartOnIndex(1, kNormal);
    LevelSelectButton* focus = scroller->GetButtonInFocus();
    // The reaction dips and comes back within the given time. At the middle the alpha is down to
    // 0.8 and the scale to 1.1, and both must end where they started, at 1.0 and 1.3.
    scroller->ShowClickedReaction(0.2f);
    engine.RunFrames(6); // half the time
    EXPECT_NEAR(focus->LevelImage()->color.a, 0.8f, 0.02f);
    EXPECT_NEAR(focus->transform().localScale().x, 1.1f, 0.02f);
    // Fourteen frames in all, two more than the 0.2 seconds need.
    engine.RunFrames(8);
    EXPECT_FLOAT_EQ(focus->LevelImage()->color.a, 1.0f);
    EXPECT_FLOAT_EQ(focus->transform().localScale().x, 1.3f);
}

// ---- the buttons ----

TEST(LevelSelectButtons, ATransitionToTheScaleAlreadyThereFadesButNeverCompletes)
{
    Engine engine;
    GameObject* root = Child(nullptr, "Root");
    auto* button = AddButton<LevelSelectButtonLevel>(root, "Level");
    // The button is at scale 1.0 when each transition starts, so the first target is already
    // reached and the second is not. Both fade the image to 0, but the callback comes only with
    // the real scale change, so code that waits for it must not ask for the scale the button
    // already has.
    for (float scale : {1.0f, 1.3f}) {
        SCOPED_TRACE(scale);
        int done = 0;
        button->SetButton(1.0f, true);
        button->StartTransition(scale, false, 0.2f, [&] { ++done; });
        engine.RunFrames(20);
        EXPECT_EQ(done, scale == 1.0f ? 0 : 1);
        EXPECT_FLOAT_EQ(button->transform().localScale().x, scale);
        EXPECT_FLOAT_EQ(button->LevelImage()->color.a, 0.0f);
    }
}

TEST(LevelSelectButtons, APlayButtonsOverlayStaysAtMostAsOpaqueAsItsColour)
{
    Engine engine;
    GameObject* root = Child(nullptr, "Root");
    auto* shared = root->AddComponent<SettingsLevelSelectAll>();
    shared->playButtonOverlayColor = Color(1.0f, 1.0f, 1.0f, 0.6f);
    auto* button = AddButton<LevelSelectButtonPlay>(root, "Play");
    button->sharedSettings = shared;
    // No field links the overlay to the button. It is only a child with this name, so the name and
    // the parent matter, and it has to exist before the first alpha call.
    Image* overlay = Child(button->gameObject(), "OverLayImage")->AddComponent<Image>();
    button->SetToMaxAlpha();
    EXPECT_FLOAT_EQ(button->LevelImage()->color.a, 1.0f);
    EXPECT_FLOAT_EQ(overlay->color.a, 0.6f);
    // Starting again from 0 checks that the fade has the same ceiling as SetToMaxAlpha: the button
    // image reaches 1.0 while the overlay stops at 0.6.
    button->SetAlpha(0.0f);
    button->FadeIn(0.1f);
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(button->LevelImage()->color.a, 1.0f);
    EXPECT_FLOAT_EQ(overlay->color.a, 0.6f);
}

// ---- the level select ----

// The level select's hierarchy as the menu scene authors it, cut down: the level layer with a row
// of three level buttons, the play layer with its one-button and two-button sub-layers; the levels
// in the given play states.
struct Menu {
    // The list must hold at least three states, one for each level, because it is indexed without
    // a check. The levels are put under the rig's object before Start, so that they are there when
    // the rig starts up.
    explicit Menu(std::vector<PS> states = {PS::Unplayed, PS::Unplayed, PS::Locked})
    {
        for (int i = 0; i < 3; ++i) {
            auto* level = GameObject::Create("Level" + std::to_string(i), rig.object)->AddComponent<LevelData>();
            level->levelNum = i;
            level->levelTag = "Level" + std::to_string(i);
            level->playState = states[static_cast<size_t>(i)];
            level->scenes = {{"Scene" + std::to_string(i), false, false}};
        }
        rig.Start();

        GameObject* root = GameObject::Create("LevelSelect");
        root->AddComponent<RectTransform>();
        manager = root->AddComponent<LevelSelectManager>();
        preset = AddPreset(root);
        // The manager gets the object that holds the preset, not the preset itself.
        manager->levelSelectSettingsParent = preset->gameObject();
        GameObject* levelObject = Child(root, "LevelLayer");
        levelLayer = levelObject->AddComponent<LevelSelectLayerLevel>();
        row = AddRow<LevelSelectButtonLevel>(levelObject, "Scroll", 3);

        GameObject* playObject = Child(root, "PlayLayer");
        playLayer = playObject->AddComponent<LevelSelectLayerPlay>();
        // The play layer has two sub-layers, a single button and a scrolling pair, and a test can
        // tell which one opened by which object is active.
        GameObject* one = Child(playObject, "OneButton");
        one->AddComponent<LevelSelectLayerPlaySingle>();
        Child(AddButton<LevelSelectButtonPlay>(one, "Play")->gameObject(), "OverLayImage")->AddComponent<Image>();
        LevelSelectScrollController* pair = AddRow<LevelSelectButtonPlay>(playObject, "TwoButtons", 2);
        pair->gameObject()->AddComponent<LevelSelectLayerPlayMultiple>();
    }
    // The menu manager's opening, with the level at currentLevel the current one (none: -1).
    void Open(int currentLevel)
    {
        // The order matters: the current level is set first because the opening picks its focus
        // from it, then comes the setup, and the device data last. The 30 frames let the opening
        // transition finish, so tests start from an idle menu.
        rig.gameManager->SetCurrentLevel(currentLevel >= 0 ? Level(currentLevel) : nullptr);
        manager->SetupBeforeDeviceData();
        DeviceManager::DeviceData data;
        manager->DeviceDatasHasChanged(&data, false);
        engine.RunFrames(30);
    }
    LevelData* Level(int index) { return rig.gameManager->GetLevelDataFromIndex(index); }
    bool Idle() const { return !manager->transition.IsInProgress(); }

    // The engine is declared before the rig, so it is built first and destroyed last, around
    // everything that creates objects in it.
    Engine engine;
    ManagerRig rig;
    LevelSelectManager* manager = nullptr;
    SettingsLevelSelectSpecific* preset = nullptr;
    LevelSelectLayerLevel* levelLayer = nullptr;
    LevelSelectLayerPlay* playLayer = nullptr;
    LevelSelectScrollController* row = nullptr;
};

TEST(LevelSelect, OpensOnTheCurrentLevelWithItsLocksAndTheNormalLook)
{
    Menu m;
    m.Open(1);
    EXPECT_EQ(m.manager->state, State::Level);
    EXPECT_TRUE(m.Idle());
    EXPECT_TRUE(m.levelLayer->gameObject()->activeSelf());
    EXPECT_FALSE(m.playLayer->gameObject()->activeSelf());
    EXPECT_EQ(m.row->FocusIndex(), 1);
    ASSERT_TRUE(m.levelLayer->currentLayout);
    EXPECT_EQ(m.levelLayer->currentLayout->layoutType, LevelSelectLayout::Type::Normal);
    EXPECT_FLOAT_EQ(m.row->GetButtonInFocus()->transform().localScale().x, 1.3f);
    // The row was built with level buttons only, which is what makes the static casts valid.
    EXPECT_TRUE(static_cast<LevelSelectButtonLevel*>(m.row->ButtonFromIndex(2))->isLocked);
    EXPECT_FALSE(static_cast<LevelSelectButtonLevel*>(m.row->ButtonFromIndex(1))->isLocked);
}

TEST(LevelSelect, WithoutACurrentLevelItOpensOnTheSecondLevel)
{
    Menu m;
    m.Open(-1);
    // The fallback is not just a matter of focus: the game manager's current level is set to index
    // 1 as well.
    EXPECT_EQ(m.rig.gameManager->CurrentLevel(), m.Level(1));
    EXPECT_EQ(m.row->FocusIndex(), 1);
}

TEST(LevelSelect, AFocusedLevelButtonFollowsItsPlayState)
{
    using O = LevelSelectPlayOptions;
    // The last two fields count only where the play layer opens; for the other outcomes they are
    // fillers that the loop never reads.
    struct Case {
        const char* what;
        int focus;
        std::vector<PS> states;
        State after;     // the level select's state once the move is over
        bool twoButtons; // the play layer's sub-layer, when it opened
        O firstOption;   // the option of its first play button
    };
    // The outcome depends on the clicked level and on whether another one is in progress. An
    // unplayed level starts at once with a locked neighbour, but opens the play layer when level 2
    // is in progress. Level 0 never offers the pair here: in progress alone it goes straight to
    // the game, and with level 1 also in progress it shows a single continue button.
    const Case cases[] = {
        {"unplayed, none in progress: starts at once", 1, {PS::Unplayed, PS::Unplayed, PS::Locked}, State::Game, false, O::Play},
        {"unplayed, another in progress: asks", 1, {PS::Unplayed, PS::Unplayed, PS::InProgress}, State::Play, false, O::Play},
        {"in progress: continue or restart", 1, {PS::Unplayed, PS::InProgress, PS::Locked}, State::Play, true, O::Continue},
        {"ready to play again: restart", 1, {PS::Unplayed, PS::ReadyToPlayAgain, PS::Locked}, State::Play, false, O::Restart},
        {"level 0 in progress alone: restarts at once", 0, {PS::InProgress, PS::Unplayed, PS::Locked}, State::Game, false, O::Play},
        {"level 0 with another in progress: one continue button", 0, {PS::InProgress, PS::InProgress, PS::Locked}, State::Play, false, O::Continue},
        {"locked: a pulse only", 2, {PS::Unplayed, PS::Unplayed, PS::Locked}, State::Level, false, O::Play},
        {"skip: a pulse only", 2, {PS::Unplayed, PS::Unplayed, PS::Skip}, State::Level, false, O::Play},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new menu for each case, since a click changes the manager's state and the active
        // layers.
        Menu m(c.states);
        m.Open(c.focus);
        // Open has put the focus on this same button, so the click acts on the level instead of
        // scrolling to it.
        m.levelLayer->LevelButtonClicked(c.focus);
        m.engine.RunFrames(60);
        EXPECT_EQ(m.manager->state, c.after);
        EXPECT_EQ(m.playLayer->gameObject()->activeSelf(), c.after == State::Play);
        if (c.after != State::Play) continue;
        EXPECT_TRUE(m.Idle());
        EXPECT_EQ(m.playLayer->MultiButtonLayer()->gameObject()->activeSelf(), c.twoButtons);
        // The row hands out base-class buttons, so the single button is cast up to give both
        // branches one type. The dynamic cast then gives null if the button is not a play button,
        // and the ASSERT ends the whole test, remaining cases included.
        auto* first = dynamic_cast<LevelSelectButtonPlay*>(
            c.twoButtons ? m.playLayer->MultiButtonLayer()->ScrollManager()->ButtonFromIndex(0)
                         : static_cast<LevelSelectButton*>(m.playLayer->OneButtonLayer()->Button()));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->playOption, c.firstOption);
    }
}

TEST(LevelSelect, AClickOutOfFocusOnlyScrollsAndAMoveRefusesOtherPresses)
{
    Menu m;
    m.Open(0);
    m.levelLayer->LevelButtonClicked(2); // locked, but out of focus: the row snaps to it
    EXPECT_EQ(m.row->actionState, LevelSelectScrollController::ActionState::snapping);
    m.engine.RunFrames(60);
    EXPECT_EQ(m.row->FocusIndex(), 2);
    EXPECT_EQ(m.manager->state, State::Level);

    // Level 1 needs two clicks: the first only brings it into focus, and the second, once the row
    // is at rest, starts it.
    m.levelLayer->LevelButtonClicked(1);
    m.engine.RunFrames(60);
    m.levelLayer->LevelButtonClicked(1); // starts level 1 at once
    // No frame has run since the click, so the transition has to be marked as running by the click
    // itself. That is what makes the two calls below refusable.
    EXPECT_EQ(m.manager->transition.OutFrom, State::Level);
    m.manager->GoToDisplayMenu(); // refused while the move runs
    m.manager->FadeCoverOut();
    EXPECT_EQ(m.manager->transition.OutFrom, State::Level);
    EXPECT_EQ(m.manager->transition.InTo, State::None);
}

TEST(LevelSelect, TheRestartButtonWarnsOnlyWhenAnotherLevelIsInProgress)
{
    for (bool otherInProgress : {false, true}) {
        SCOPED_TRACE(otherInProgress);
        Menu m({PS::Unplayed, PS::InProgress, otherInProgress ? PS::InProgress : PS::Locked});
        m.Open(1);
        // Level 1 is in progress, so this opens the pair, with continue at index 0 and restart at
        // index 1.
        m.levelLayer->LevelButtonClicked(1);
        m.engine.RunFrames(60);
        LevelSelectLayerPlayMultiple* pair = m.playLayer->MultiButtonLayer();
        auto* restart = static_cast<LevelSelectButtonPlay*>(pair->ScrollManager()->ButtonFromIndex(1));
        EXPECT_EQ(restart->playOption, LevelSelectPlayOptions::Restart);
        EXPECT_EQ(restart->Description(), otherInProgress ? "ReplayWarnDescription" : "ReplayDescription");

        // The restart button out of focus snaps the pair to it; only a second press would start.
        m.playLayer->ButtonClicked(restart);
        m.engine.RunFrames(60);
        // Had the press counted as a restart, the manager would have left the Play state; gaining
        // focus is all it may do.
        EXPECT_TRUE(pair->IsInFocus(restart));
        EXPECT_EQ(m.manager->state, State::Play);
    }
}

TEST(LevelSelect, CancelOnThePlayLayerGoesBackAndReopeningFadesInAgain)
{
    Menu m({PS::Unplayed, PS::InProgress, PS::Locked});
    m.Open(1);
    // The second round is the real check: the play layer has been faded out and switched off once
    // by then, and any alpha, state or transition left over from the first round would show when
    // it opens again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        m.levelLayer->LevelButtonClicked(1);
        m.engine.RunFrames(60);
        ASSERT_EQ(m.manager->state, State::Play);
        EXPECT_TRUE(m.Idle());
        m.manager->CancelPressed();
        // Going back is a transition too, so the frames must run before the state and the active
        // layers are checked and before the next round clicks.
        m.engine.RunFrames(60);
        EXPECT_EQ(m.manager->state, State::Level);
        EXPECT_TRUE(m.Idle());
        EXPECT_TRUE(m.levelLayer->gameObject()->activeSelf());
        EXPECT_FALSE(m.playLayer->gameObject()->activeSelf());
    }
}

} // namespace
