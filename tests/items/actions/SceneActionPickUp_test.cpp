// The pick-up action: the object at the reach moment, the item screen after its delay, the finish
// once the screen starts to hide, and restarts that take the object back or keep it.

#include "items/InventoryWorld.h"
#include "items/actions/SceneActionPickUp.h"
#include "platform/timeline/TimelinePlayer.h"

namespace {

using PickUpState = SceneActionPickUp::PickUpState;

class PickUp : public InventoryWorld {
protected:
    PickUp()
    {
        key = Object("Key");
        pickUp = Action<SceneActionPickUp>(Item("Shelf"), "Take");
        pickUp->inventoryObject = key;
        pickUp->itemScreenDelay = 0.6f;
        engine.RunFrames(1);
    }
    // She walks there, arrives and reaches: the pick-up moment.
    void RunToReach()
    {
        pickUp->ActionBegin();
        heroine->Arrive();
        // The arrival takes control, but the move to the object starts in the next frame, so
        // DoPickUp has to wait for it.
        engine.RunFrames(1);
        // A failed assertion here leaves this helper alone; the calling test carries on.
        ASSERT_EQ(pickUp->state, PickUpState::MoveToPickUp);
        pickUp->DoPickUp();
    }

    // A fresh run of the same pick-up: the object out of the bar, the action back before its start.
    void StartOver()
    {
        // The inventory is emptied first, so the key is out of the bar whatever the restart
        // decides about it. The object is switched on because a finished run leaves it off. The
        // records are cleared last, so nothing logged by the restart counts toward the new run.
        inventory->EmptyInventory();
        pickUp->Restart(true);
        pickUp->gameObject()->SetActive(true);
        events.clear();
        heroine->calls.clear();
    }

    InventoryObject* key = nullptr;
    SceneActionPickUp* pickUp = nullptr;
};

TEST_F(PickUp, TheObjectEntersAtTheReachAndTheScreenShowsAfterItsDelay)
{
    pickUp->ActionBegin();
    EXPECT_TRUE(Called("stop Take"));
    EXPECT_EQ(pickUp->state, PickUpState::WalkToStart);
    heroine->Arrive();
    EXPECT_EQ(Count("control taken"), 1) << "control is taken on arrival, before any delay";
    engine.RunFrames(1);
    EXPECT_TRUE(Called("action Take 1")) << "she reaches for it";
    EXPECT_EQ(key->state, InventoryObject::State::NotFound);

    pickUp->DoPickUp();
    EXPECT_EQ(key->state, InventoryObject::State::InInventory);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"Key", "", ""}));
    EXPECT_EQ(pickUp->state, PickUpState::MoveFromPickUp);
    // This starts the wait for the screen. The key is already in its slot, as that depends on the
    // reach and not on the screen.
    pickUp->StartToShowItemScreen();
    pickUp->DoPickUp();
    EXPECT_EQ(Slots(), (std::vector<std::string>{"Key", "", ""})) << "a second reach moment does nothing";

    // At 60 frames a second, 33 frames stay under the 0.6 second delay and the 4 after them bring
    // it to about 0.62.
    engine.RunFrames(33); // 0.55 s
    EXPECT_FALSE(screen->ScreenVisible());
    engine.RunFrames(4); // past 0.6 s
    EXPECT_TRUE(screen->ScreenVisible());

    // Her animation ends while the screen is up. That is not enough to finish; the start of the
    // screen's hiding does it, at once and without a further frame.
    pickUp->MC_AnimationDone(MC_StateType::ItemReach);
    EXPECT_EQ(pickUp->state, PickUpState::MoveFromPickUp) << "it waits for the screen to start hiding";
    EXPECT_EQ(Count("control back"), 0);
    screen->StartHideAnimation();
    EXPECT_EQ(pickUp->state, PickUpState::Done);
    EXPECT_FALSE(pickUp->gameObject()->activeSelf());
    EXPECT_EQ(Count("control back"), 1);
    pickUp->ActionBegin();
    EXPECT_TRUE(log.Contains("ActionBeginNextEvent")) << "a begin that still reaches a finished pick-up is dropped";
}

TEST_F(PickUp, RestartTakesTheObjectBackOnlyWhenAskedTo)
{
    struct Case {
        bool resetAll;
        InventoryObject::State state;
        std::vector<std::string> slots;
    };
    const Case cases[] = {
        {true, InventoryObject::State::NotFound, {"", "", ""}},
        {false, InventoryObject::State::InInventory, {"Key", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resetAll ? "Restart(true)" : "Restart(false)");
        // Both rounds use the same key, so each begins with it out of the bar. Otherwise a key
        // left from before could pass for one that was kept.
        inventory->EmptyInventory();
        RunToReach();
        pickUp->Restart(c.resetAll);
        EXPECT_EQ(pickUp->state, PickUpState::BeforeStart);
        EXPECT_EQ(key->state, c.state);
        EXPECT_EQ(Slots(), c.slots);
    }
}

TEST_F(PickUp, AReusablePickUpStartsOverAndAShowingLineFinishesItWhenItHides)
{
    pickUp->reusablePickUp = true;
    // With no screen and no delay, the line is the one thing left to hold back the finish.
    pickUp->ShouldShowItemScreen = false;
    pickUp->itemScreenDelay = 0.0f;
    RunToReach();
    box->ShowDialog("Got it.", SpriteAsset(), DialogButtonType::Cancel);
    // One second takes the line past its least show time, so that HideDialog below hides it at
    // once instead of waiting.
    engine.RunFrames(60);
    pickUp->MC_AnimationDone(MC_StateType::ItemReach);
    EXPECT_EQ(pickUp->state, PickUpState::MoveFromPickUp) << "the line still shows";
    box->HideDialog();
    EXPECT_EQ(pickUp->state, PickUpState::BeforeStart);
    EXPECT_TRUE(pickUp->gameObject()->activeSelf());
    EXPECT_EQ(Count("control back"), 1);
}

TEST_F(PickUp, RemoveIconShowsTheIconOnlyBeforeThePickUp)
{
    // The answer follows the state: shown in BeforeStart, hidden while she walks, shown again in
    // MoveToPickUp, and hidden once DoPickUp has moved the action on to MoveFromPickUp.
    pickUp->removeIcon = true;
    EXPECT_TRUE(pickUp->ShouldShowIcon());
    pickUp->ActionBegin();
    EXPECT_FALSE(pickUp->ShouldShowIcon());
    heroine->Arrive();
    engine.RunFrames(1);
    EXPECT_TRUE(pickUp->ShouldShowIcon());
    pickUp->DoPickUp();
    EXPECT_FALSE(pickUp->ShouldShowIcon());
}

TEST_F(PickUp, ATimelineBeforeThePickUpTakesItsPlaceAndItsEndOfControlMakesThePickUp)
{
    for (const bool showScreen : {true, false}) {
        SCOPED_TRACE(showScreen ? "with the item screen" : "without the item screen");
        // The second round needs the fresh start: the first left the key in the bar, the action
        // off and a control event on record.
        StartOver();
        pickUp->ShouldShowItemScreen = showScreen;
        pickUp->playerBeforePickup = GameObject::Create("Before")->AddComponent<TimelinePlayer>();
        pickUp->ActionBegin();
        heroine->Arrive();
        engine.RunFrames(1);
        EXPECT_EQ(pickUp->state, PickUpState::MoveToPickUp);
        EXPECT_FALSE(Called("action Take 1")) << "the timeline plays instead of her reach";
        pickUp->GotTimelineEvent(SceneAction::TimelineEvent::SceneOver);
        EXPECT_EQ(key->state, InventoryObject::State::NotFound) << "only the end of control counts";

        // The test makes no DoPickUp call here: the end of control takes over that part. Without
        // the screen the same call also finishes the action; with it the action waits until the
        // screen hides, and control stays taken meanwhile.
        pickUp->GotTimelineEvent(SceneAction::TimelineEvent::TimelineControlEnded);
        EXPECT_EQ(key->state, InventoryObject::State::InInventory);
        EXPECT_EQ(Slots(), (std::vector<std::string>{"Key", "", ""}));
        if (showScreen) {
            EXPECT_TRUE(screen->ScreenVisible()) << "at once, without the screen delay";
            EXPECT_EQ(pickUp->state, PickUpState::WaitingToItemScreenHide);
            EXPECT_EQ(Count("control back"), 0);
            screen->StartHideAnimation();
        }
        EXPECT_EQ(pickUp->state, PickUpState::Done);
        EXPECT_EQ(Count("control back"), 1);
    }
}

TEST_F(PickUp, ATimelineAfterTheItemScreenPlaysWhenItHidesAndItsEndOfControlFinishes)
{
    // With no delay the screen opens inside StartToShowItemScreen, so no frames need to run.
    pickUp->itemScreenDelay = 0.0f;
    pickUp->playerAfterItemScreen = GameObject::Create("After")->AddComponent<TimelinePlayer>();
    RunToReach();
    pickUp->StartToShowItemScreen();
    EXPECT_EQ(pickUp->state, PickUpState::WaitingToItemScreenHide);
    EXPECT_TRUE(screen->ScreenVisible());
    screen->StartHideAnimation();
    EXPECT_EQ(pickUp->state, PickUpState::PlayingEndTimeline);
    // The first taking was on her arrival. No control is given back between the two, so she stays
    // held from there to the end of the timeline.
    EXPECT_EQ(Count("control taken"), 2) << "the action takes control again for the closing timeline";
    EXPECT_EQ(Count("control back"), 0);
    // Restart(true) would take the key back earlier in the run. Once the closing timeline plays,
    // the pick-up counts as made and the key stays.
    pickUp->Restart(true);
    EXPECT_EQ(key->state, InventoryObject::State::InInventory) << "a restart while it plays keeps the object";
}

TEST_F(PickUp, TheClosingTimelinesEndOfControlFinishesOrStartsAReusablePickUpOver)
{
    for (const bool reusable : {false, true}) {
        SCOPED_TRACE(reusable ? "reusable" : "once");
        StartOver();
        pickUp->reusablePickUp = reusable;
        pickUp->itemScreenDelay = 0.0f;
        pickUp->playerAfterItemScreen = GameObject::Create("After")->AddComponent<TimelinePlayer>();
        RunToReach();
        pickUp->StartToShowItemScreen();
        screen->StartHideAnimation();
        ASSERT_EQ(pickUp->state, PickUpState::PlayingEndTimeline);
        // The end of control closes both kinds of run and gives control back once. They differ in
        // the state afterwards: a reusable pick-up is back at BeforeStart, and the key stays in
        // the bar either way.
        pickUp->GotTimelineEvent(SceneAction::TimelineEvent::TimelineControlEnded);
        EXPECT_EQ(pickUp->state, reusable ? PickUpState::BeforeStart : PickUpState::Done);
        EXPECT_EQ(Count("control back"), 1);
        EXPECT_EQ(key->state, InventoryObject::State::InInventory);
    }
}

} // namespace
