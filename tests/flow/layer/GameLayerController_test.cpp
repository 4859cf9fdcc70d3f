/*
 * Drives the layer controller through level starts, door changes and timeline changes, and checks
 * which layer ends up current, which objects are active and what was raised on the way. A test
 * loads its layers, starts the level on one of them and then asks for a change. The change runs on
 * over engine frames, so checks made before RunFrames see how it begins and those after it see how
 * it ends. The collaborators leave their calls as text in the shared list calls, which is cleared
 * after the level start where only the change should show.
 */
#include "core/layer/LayerWorld.h"

#include "core/level/LevelContext.h"
#include "platform/timeline/TimelinePlayer.h"

namespace {

// What the layer-change events saw when they were raised.
struct EventWatch {
    // The handlers capture this, so a watch must stay where it was built and must not be copied or
    // moved while they are subscribed.
    explicit EventWatch(GameLayerController* c) : controller(c)
    {
        start = LevelContext::Current()->onChangeGameLayerStart.Subscribe([this](float d, bool in) {
            // Both layers are read inside the handler, because by the time a test looks at the
            // record the change may have finished and the current layer moved on.
            starts.push_back({d, in, controller->CurrentGameLayer(), controller->nextGameLayer.Get()});
        });
        done = LevelContext::Current()->onChangeGameLayerDone.Subscribe(
            [this] { doneCurrent.push_back(controller->CurrentGameLayer()); });
    }
    struct Start {
        float duration;
        bool moveIn;
        GameLayer* current;
        GameLayer* next;
    };
    GameLayerController* controller;
    std::vector<Start> starts;
    std::vector<GameLayer*> doneCurrent;
    // Declared last, so they are destroyed before the lists their handlers write to.
    Subscription start, done;
};

using LayerChange = LayerWorld;

TEST_F(LayerChange, AStartOnLayerTwoOfThreeFadesTheFrontLayersOutAndSwitchesThemOff)
{
    // The numbers have a gap: the third layer comes in as 5 but must answer to 2, its place in the
    // list, once the level has started.
    Load({0, 1, 5});
    controller->StartLevelOnLayer(layers[2]);

    EXPECT_TRUE(layers[0]->LayerIsFadedOut());
    EXPECT_TRUE(layers[1]->LayerIsFadedOut());
    EXPECT_FALSE(layers[2]->LayerIsFadedOut());
    EXPECT_FALSE(layers[0]->gameObject()->activeSelf());
    EXPECT_FALSE(layers[1]->gameObject()->activeSelf());
    EXPECT_TRUE(layers[2]->gameObject()->activeSelf());
    EXPECT_EQ(layers[2]->layerNum, 2) << "renumbered in list order";
    EXPECT_EQ(controller->CurrentGameLayer(), layers[2]);
    EXPECT_EQ(controller->FindLayerFromNumber(2), layers[2]);
    EXPECT_TRUE(camera->background == layers[2]->backgroundColor);
    EXPECT_FALSE(outsideObject->activeSelf());
    EXPECT_TRUE(Has(calls, "Layer2 triggers insert"));
}

TEST_F(LayerChange, WithNoActiveLayerTheLevelStartsOnTheFirstOfTheList)
{
    // The second list holds the active flags; with all three false there is no active layer to
    // find and the start falls back to the first.
    Load({0, 1, 2}, {false, false, false});
    controller->StartLevelOnActiveLayer();
    EXPECT_EQ(controller->CurrentGameLayer(), layers[0]);
    EXPECT_TRUE(layers[0]->gameObject()->activeSelf());
    EXPECT_TRUE(outsideObject->activeSelf()) << "layer 0 keeps the outside objects";

    // A missing entry is reported and skipped.
    controller->layers.insert(controller->layers.begin(), Handle<GameLayer>());
    // Only the controller's list has the empty entry in front. The fixture's own layers is
    // unchanged, so layers[0] below is still the first real layer, which the start above left
    // active.
    controller->StartLevelOnActiveLayer();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "A gamelayer is null"));
    EXPECT_EQ(controller->CurrentGameLayer(), layers[0]);
}

TEST_F(LayerChange, ADoorChangeToANeverActiveLayerWaitsAFrameThenFadesAndFinishes)
{
    // Layer 1 is loaded inactive and so has not run a frame yet, which is what makes the change
    // wait before it fades.
    Load({0, 1, 2}, {true, false, false});
    inventory->inventoryState = InventoryHandler::InventoryState::Active;
    controller->StartLevelOnLayer(layers[0]);
    // The tile is followed through the change: 800 must reach the new layer's triggers and its
    // item manager by the end.
    heroine->tile = 800;
    EventWatch watch(controller);
    calls.clear();

    controller->StartChangingGameLayer(1);
    ASSERT_EQ(watch.starts.size(), 1u);
    EXPECT_FLOAT_EQ(watch.starts[0].duration, 0.8f);
    EXPECT_TRUE(watch.starts[0].moveIn);
    EXPECT_EQ(watch.starts[0].current, layers[0]);
    EXPECT_EQ(watch.starts[0].next, layers[1]);
    EXPECT_TRUE(controller->LayerShiftInProgress());
    EXPECT_TRUE(layers[1]->gameObject()->activeSelf());
    EXPECT_EQ(inventory->inventoryState, InventoryHandler::InventoryState::Inactive);
    EXPECT_FALSE(outsideObject->activeSelf()) << "leaving layer 0 switches the outside objects off";
    EXPECT_FALSE(Has(calls, "camera zoom in")) << "nothing fades before the next layer has run a frame";

    // A second request while the change runs is ignored.
    controller->StartChangingGameLayer(2);
    EXPECT_EQ(watch.starts.size(), 1u);

    // Two frames let layer 1 run its first frame and the fade begin, but do not finish the change,
    // so the done event must still be missing.
    engine.RunFrames(2);
    EXPECT_TRUE(Has(calls, "camera zoom in"));
    EXPECT_TRUE(Has(calls, "camera blend")) << "the two layers' colours differ";
    EXPECT_TRUE(Has(calls, "Layer0 rooms exit"));
    EXPECT_TRUE(Has(calls, "Layer1 rooms enter"));
    EXPECT_TRUE(Has(calls, "Layer0 triggers unactivate"));
    EXPECT_TRUE(watch.doneCurrent.empty());

    engine.RunFrames(60);
    // Done is raised once, and only after the switch: its handler already sees layer 1 as the
    // current layer.
    ASSERT_EQ(watch.doneCurrent.size(), 1u);
    EXPECT_EQ(watch.doneCurrent[0], layers[1]);
    EXPECT_FALSE(controller->LayerShiftInProgress());
    EXPECT_FALSE(layers[0]->gameObject()->activeSelf());
    EXPECT_FALSE(layers[2]->gameObject()->activeSelf());
    EXPECT_EQ(inventory->inventoryState, InventoryHandler::InventoryState::Active);
    EXPECT_TRUE(Has(calls, "heroine insert"));
    EXPECT_TRUE(Has(calls, "Layer1 triggers activate 800"));
    EXPECT_EQ(items[1]->currentIndex, 800);
    EXPECT_FALSE(Has(calls, "Layer0 rooms cover all")) << "covers only when the play moves up";
    EXPECT_EQ(controller->timelineToStartAfterChange, "");

    // Back up: moveIn is false, the old layer's rooms are covered, the outside objects return.
    controller->StartChangingGameLayer(0);
    engine.RunFrames(60);
    // The watch has been kept since the first change, so the second record, at index 1, belongs to
    // the way back up.
    ASSERT_EQ(watch.starts.size(), 2u);
    EXPECT_FALSE(watch.starts[1].moveIn);
    EXPECT_EQ(controller->CurrentGameLayer(), layers[0]);
    EXPECT_TRUE(Has(calls, "Layer1 rooms cover all"));
    EXPECT_TRUE(outsideObject->activeSelf());
}

TEST_F(LayerChange, RequestsForTheCurrentLayerOrAMissingNumberChangeNothing)
{
    Load({0, 1});
    inventory->inventoryState = InventoryHandler::InventoryState::Active;
    controller->StartLevelOnLayer(layers[0]);
    EventWatch watch(controller);

    // Four requests that must be refused: the current layer by number, number 7 where only 0 and 1
    // exist, the current layer by pointer, and null. An accepted door change would have turned the
    // inventory Inactive, so its state shows that they stop before any side effect.
    controller->StartChangingGameLayer(0);
    controller->StartChangingGameLayer(7);
    controller->ChangeGameLayerFromTimeline(layers[0], 1.0f, nullptr);
    controller->ChangeGameLayerFromTimeline(nullptr, 1.0f, nullptr);
    EXPECT_TRUE(watch.starts.empty());
    EXPECT_FALSE(controller->LayerShiftInProgress());
    EXPECT_EQ(inventory->inventoryState, InventoryHandler::InventoryState::Active);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no game layer at number 7"));
}

TEST_F(LayerChange, AnInitialisedNextLayerContinuesInTheSameFrameAndSameColoursDoNotBlend)
{
    Load({0, 1, 2});
    engine.RunFrames(1); // every layer runs its first frame
    layers[1]->backgroundColor = layers[0]->backgroundColor;
    controller->StartLevelOnLayer(layers[0]);
    calls.clear();

    controller->StartChangingGameLayer(1);
    // No frame runs between the request and this check, so the zoom must have begun inside the
    // call itself.
    EXPECT_TRUE(Has(calls, "camera zoom in"));
    EXPECT_FALSE(Has(calls, "camera blend"));
}

TEST_F(LayerChange, ATimelineChangeFadesTheSkippedLayersAndNamesItsTimeline)
{
    Load({0, 1, 2});
    engine.RunFrames(1);
    controller->StartLevelOnLayer(layers[0]);
    GameObject* timelineObject = GameObject::Create("AfterChangeTimeline", controller->gameObject());
    auto* player = timelineObject->AddComponent<TimelinePlayer>();
    inventory->inventoryState = InventoryHandler::InventoryState::Active;
    EventWatch watch(controller);
    calls.clear();

    // The change goes from layer 0 to 2 and so passes layer 1, which has to be faded although it
    // is neither the old nor the next layer. The controller keeps the name of the player's object,
    // not the player.
    controller->ChangeGameLayerFromTimeline(layers[2], 5.0f, player);
    EXPECT_TRUE(layers[1]->LayerIsFadedOut()) << "going deeper past layer 1";
    EXPECT_EQ(controller->timelineToStartAfterChange, "AfterChangeTimeline");
    EXPECT_TRUE(Has(calls, "heroine reset goal"));
    EXPECT_EQ(inventory->inventoryState, InventoryHandler::InventoryState::Active) << "a timeline leaves the inventory";
    ASSERT_EQ(watch.starts.size(), 1u);
    EXPECT_FLOAT_EQ(watch.starts[0].duration, 0.8f) << "the asked duration is not used";

    engine.RunFrames(60);
    EXPECT_EQ(controller->CurrentGameLayer(), layers[2]);
    EXPECT_EQ(controller->timelineToStartAfterChange, "") << "handed to the level save, then forgotten";

    // From 2 back to 0, layer 1 is passed in the other direction and its fade must be undone at
    // once, before a frame runs.
    controller->ChangeGameLayerFromTimeline(layers[0], 1.0f, nullptr);
    EXPECT_FALSE(layers[1]->LayerIsFadedOut()) << "going up past layer 1 fades it in, covers only";
    engine.RunFrames(60);
    EXPECT_EQ(controller->CurrentGameLayer(), layers[0]);
}

// A change whose next layer is destroyed: by a door or a timeline, while it waits for the next
// layer's first frame (0) or while it fades (5 frames in).
struct LostLayer {
    const char* what;
    bool byDoor;
    int framesBeforeDestroy;
};

class LostNextLayer : public LayerWorld, public ::testing::WithParamInterface<LostLayer> {};

TEST_P(LostNextLayer, TheChangeEndsOnTheLayerItStartedFrom)
{
    const LostLayer& c = GetParam();
    Load({0, 1, 2}, {true, false, false});
    inventory->inventoryState = InventoryHandler::InventoryState::Active;
    controller->StartLevelOnLayer(layers[0]);
    EventWatch watch(controller);
    calls.clear();

    if (c.byDoor) controller->StartChangingGameLayer(1);
    else controller->ChangeGameLayerFromTimeline(layers[1], 1.0f, nullptr);
    engine.RunFrames(c.framesBeforeDestroy);
    ASSERT_TRUE(controller->LayerShiftInProgress());
    // Confirms that the case is in the phase it means to test: with 0 frames the next layer's
    // rooms have not been entered, with 5 they have.
    ASSERT_EQ(Has(calls, "Layer1 rooms enter"), c.framesBeforeDestroy > 0);
    Destroy(layers[1]->gameObject());
    engine.RunFrames(60);

    EXPECT_FALSE(controller->LayerShiftInProgress());
    EXPECT_EQ(controller->CurrentGameLayer(), layers[0]);
    EXPECT_EQ(controller->NextGameLayer(), nullptr);
    EXPECT_TRUE(layers[0]->gameObject()->activeSelf());
    EXPECT_FALSE(layers[0]->LayerIsFadedOut());
    EXPECT_EQ(inventory->inventoryState, InventoryHandler::InventoryState::Active) << "the bar takes taps again";
    // The done event is still raised exactly once, with the starting layer current, so listeners
    // that began something on the start event can end it.
    EXPECT_EQ(watch.doneCurrent, (std::vector<GameLayer*>{layers[0]})) << "nothing waits for the done event";
    EXPECT_TRUE(outsideObject->activeSelf()) << "she is still on layer 0";
    EXPECT_EQ(Has(calls, "Layer0 rooms enter"), c.framesBeforeDestroy > 0) << "her room again after a fade";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is given up, its next layer is gone"));

    // Goes to layer 2 because layer 1 no longer exists. It would be ignored if the abandoned
    // change still counted as in progress.
    controller->StartChangingGameLayer(2);
    engine.RunFrames(60);
    EXPECT_EQ(controller->CurrentGameLayer(), layers[2]) << "the next change goes through";
}

// The last argument makes each case's text part of its test name, so the texts must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(LayerChange, LostNextLayer,
                         ::testing::Values(LostLayer{"DoorWhileWaiting", true, 0}, LostLayer{"DoorWhileFading", true, 5},
                                           LostLayer{"TimelineWhileWaiting", false, 0}),
                         [](const ::testing::TestParamInfo<LostLayer>& p) { return std::string(p.param.what); });

TEST_F(LayerChange, TheLayersItemManagersDropFocusAndTheTileWhenAChangeStarts)
{
    Load({0, 1});
    controller->StartLevelOnLayer(layers[0]);
    items[0]->currentIndex = 500;
    controller->StartChangingGameLayer(1);
    // Checked before any frame runs: the tile 500 must be dropped to -1 by the request itself, not
    // when the change ends.
    EXPECT_EQ(items[0]->currentIndex, -1);
}

} // namespace
