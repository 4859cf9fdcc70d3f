// The small kinds: the stop action (its walk, its line and the refusal during a layer change),
// the remove, restart and inactive actions on focus, and the tween timer.

#include "items/ActionWorld.h"

#include "core/layer/GameLayerSeams.h"
#include "items/GameLayerChanger.h"
#include "items/SceneActionInactive.h"
#include "items/SceneActionMulti.h"
#include "items/SceneActionRemove.h"
#include "items/SceneActionRestart.h"
#include "items/SceneActionStop.h"
#include "items/SceneActionTweenTimer.h"
#include "space/camera/CameraController.h"
#include "space/camera/VirtualCamera.h"

namespace {

class FakeLayers : public Behaviour, public ILayerController {
public:
    GameLayer* CurrentGameLayer() const override { return current; }
    GameLayer* NextGameLayer() const override { return nullptr; }
    bool LayerShiftInProgress() const override { return shifting; }
    // Records the request and changes nothing else: current and shifting stay as the test set
    // them, so the length of requested tells whether a request got through.
    void ChangeGameLayerFromTimeline(GameLayer* layer, float, TimelinePlayer*) override { requested.push_back(layer); }
    GameLayer* current = nullptr;
    bool shifting = false;
    std::vector<GameLayer*> requested;
};

// A tween authored on an object; counts what the timer asks of it.
class FakeTween : public Behaviour, public IActionTween {
public:
    const std::string& TweenId() const override { return id; }
    // Nothing is played and no end is reported, so completed grows only when the timer itself
    // calls CompleteTween.
    void PlayTween() override { ++played; }
    void CompleteTween() override { ++completed; }
    std::string id;
    int played = 0;
    int completed = 0;
};

class SmallKinds : public ActionWorld {};

// Follows the state through one whole run: NotStarted, AnimToStop, AnimationDone, and NotStarted
// again. The test reports the end of the animation itself.
TEST_F(SmallKinds, AStopActionWalksHerToItsObjectAndSaysItsLineButNotDuringALayerChange)
{
    FakeLayers* layers = GameObject::Create("GameLayers")->AddComponent<FakeLayers>();
    SceneItemActionHandler* handler = Item("Window");
    auto* stop = Action<SceneActionStop>(handler, "StopState");
    GameObject* spot = GameObject::Create("Spot", stop->gameObject());
    spot->transform().SetPosition({4.2f, -3.0f, 0.0f});
    stop->stopForObject = spot;
    stop->dialogText = "Rain on the glass.";
    engine.Frame();
    EXPECT_EQ(stop->actionText, "Enter");
    EXPECT_FLOAT_EQ(stop->StopPoint().x, 4.2f);

    layers->shifting = true;
    // The refusal must leave no trace: the state stays NotStarted and no stop is asked of the
    // heroine, so the same action can begin below without a reset.
    stop->ActionBegin();
    EXPECT_EQ(stop->state, SceneActionStop::State::NotStarted);
    EXPECT_FALSE(Called("stop StopState"));

    layers->shifting = false;
    stop->ActionBegin();
    EXPECT_TRUE(Called("stop StopState"));
    EXPECT_EQ(stop->state, SceneActionStop::State::AnimToStop);
    EXPECT_TRUE(log.Contains("SceneActionStop ChangeLocalState new AnimToStop old NotStarted StopState Window"));

    // The box is visible as soon as this call returns; no frame has to run between the end of the
    // animation and the line.
    stop->MC_AnimationDone(MC_StateType::StopAtPoint);
    EXPECT_TRUE(box->IsVisible());
    EXPECT_EQ(stop->state, SceneActionStop::State::AnimationDone);
    // The error is expected here, and it does not hold up the action, which has already reached
    // AnimationDone.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ActionBeginNextEvent Window StopState")) << "a plain item has no door";
    stop->FinishItemFocus();
    EXPECT_EQ(stop->state, SceneActionStop::State::NotStarted);
    EXPECT_TRUE(stop->gameObject()->activeSelf()) << "it never deactivates itself";
}

TEST_F(SmallKinds, OnFocusARemoveActionTakesItsItemAwayAndARestartPutsTheActionsBack)
{
    SceneItemActionHandler* gone = Item("Note");
    Action<SceneActionRemove>(gone, "RemoveState");
    SceneItemActionHandler* again = Item("Bell");
    auto* ring = Action<SceneActionMulti>(again, "Ring");
    auto* restart = Action<SceneActionRestart>(again, "RestartState");
    engine.Frame();
    EXPECT_FALSE(gone->ShouldShowIcon());

    gone->AddFocus();
    // The handler's parent goes inactive, so the whole item disappears and not just the action
    // below it.
    EXPECT_FALSE(gone->gameObject()->parent()->activeSelf());

    // Ring has to be finished first, so that the next focus reaches the restart action and there
    // is a finished action to put back.
    ring->FinishImmediately();
    again->AddFocus();
    EXPECT_TRUE(ring->gameObject()->activeSelf());
    EXPECT_EQ(again->GetCurrentAction(), ring);
    EXPECT_TRUE(restart->gameObject()->activeSelf());
}

TEST_F(SmallKinds, AnInactiveActionShowsNoIconAndIsNeverBegunNorFinished)
{
    SceneItemActionHandler* handler = Item("Shelf");
    auto* idle = Action<SceneActionInactive>(handler, "InactiveState");
    engine.Frame();
    handler->AddFocus();
    // Shows that the focus did reach the action; without this line the expectations below, which
    // all say that nothing happened, would also hold for an action never focused.
    EXPECT_TRUE(log.Contains("SceneActionInactive StartControl"));
    EXPECT_FALSE(handler->ShouldShowIcon());
    handler->ActionBegin();
    idle->FinishAction();
    EXPECT_TRUE(idle->gameObject()->activeSelf());
    EXPECT_TRUE(heroine->calls.empty());
}

// The timer lasts 1 s, or 60 frames, from the first focus. The second focus comes at frame 30; at
// frame 59 the action is still active and at frame 61 it is done. A timer started anew by the
// second focus would run until about frame 90.
TEST_F(SmallKinds, ATweenTimerFocusedTwiceRunsOneTimerThenCompletesItsTweensAndFinishes)
{
    SceneItemActionHandler* handler = Item("Clock");
    auto* timer = Action<SceneActionTweenTimer>(handler, "Timer");
    timer->TimeInSec = 1.0f;
    timer->tweenID = "hands";
    GameObject* spark = GameObject::Create("Spark");
    timer->deactivate = {spark};
    auto* tween = GameObject::Create("Hands")->AddComponent<FakeTween>();
    tween->id = "hands";
    // A second tween with another id shows that the timer picks its tweens by id: this one must
    // stay at zero plays.
    auto* other = GameObject::Create("Door")->AddComponent<FakeTween>();
    other->id = "door";
    engine.Frame();

    handler->AddFocus();
    engine.RunFrames(30);
    handler->AddFocus();
    EXPECT_EQ(tween->played, 2) << "each focus plays the tweens";
    EXPECT_EQ(other->played, 0);
    engine.RunFrames(29);
    EXPECT_TRUE(timer->gameObject()->activeSelf()) << "one timer, from the first focus";
    EXPECT_FALSE(timer->IsReadyToFinish());
    engine.RunFrames(2);
    EXPECT_TRUE(log.Contains("StartTimer done"));
    EXPECT_EQ(tween->completed, 1);
    EXPECT_FALSE(spark->activeSelf());
    EXPECT_TRUE(timer->IsReadyToFinish());
    EXPECT_FALSE(timer->gameObject()->activeSelf());
    // Two focuses, but control comes back once, since there was one timer to end.
    EXPECT_EQ(Count("control back"), 1);
}

TEST_F(SmallKinds, ALayerChangerAsksForItsLayerAndARequestThatWouldBeRefusedIsOnlyLogged)
{
    FakeLayers* layers = GameObject::Create("GameLayers")->AddComponent<FakeLayers>();
    GameObject* upstairs = GameObject::Create("Layer1");
    GameLayer* target = upstairs->AddComponent<GameLayer>();
    auto* changer = GameObject::Create("Door", layerObject)->AddComponent<GameLayerChanger>();
    changer->newGameLayer = upstairs;
    // One flag covers both outcomes: asked means one request and no warning, not asked means no
    // request and the warning.
    struct Case {
        const char* what;
        GameLayer* current;
        bool shifting;
        bool asked;
    };
    const Case cases[] = {
        {"another layer is current", layer, false, true},
        {"the layer is current", target, false, false},
        {"a change runs", layer, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layers->current = c.current;
        layers->shifting = c.shifting;
        // The cases share the changer, the layers and the log. Without clearing, the request of
        // the first case would be counted again in the second.
        layers->requested.clear();
        log.Clear();
        changer->StartChangingLayer();
        EXPECT_EQ(layers->requested.size(), c.asked ? 1u : 0u);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "StartChangingLayer refused Layer1"), !c.asked);
        EXPECT_TRUE(changer->IsListening()) << "the next completed change still plays its timeline";
    }
}

TEST_F(SmallKinds, ATweenTimersCameraGivesBackTheOneLiveBeforeItOrKeepsItsOwnWithoutOne)
{
    GameObject* rig = GameObject::Create("MainCamera");
    rig->SetTag("MainCamera");
    auto* cameras = rig->AddComponent<CameraController>();
    auto* room = GameObject::Create("RoomCamera")->AddComponent<VirtualCamera>();
    auto* close = GameObject::Create("CloseUp")->AddComponent<VirtualCamera>();
    SceneItemActionHandler* handler = Item("Safe");
    engine.Frame();
    for (bool liveBefore : {true, false}) {
        SCOPED_TRACE(liveBefore ? "a camera was live" : "none was live");
        // Both fields are set again in each round, because the first round ends with a camera live
        // and the second needs none.
        cameras->currentGameCam = liveBefore ? room : nullptr;
        cameras->zoomedInVCam = liveBefore ? room : nullptr;
        auto* timer = Action<SceneActionTweenTimer>(handler, liveBefore ? "TimerA" : "TimerB");
        timer->TimeInSec = 0.5f;
        timer->timerCamera = close;
        engine.Frame();
        timer->AddFocus();
        EXPECT_EQ(cameras->ZoomedInVCamera(), close);
        // Half a second is 30 frames; the other five are slack, so the check does not hang on the
        // exact frame.
        engine.RunFrames(35);
        ASSERT_TRUE(timer->IsReadyToFinish());
        // With no camera to give back, the timer leaves its own one live instead of clearing the
        // field.
        EXPECT_EQ(cameras->ZoomedInVCamera(), liveBefore ? room : close);
    }
}

// The heroine as the layer moves place her.
class FakeMover : public Behaviour, public IMoveOnLayerHeroine {
public:
    Vector3 Position() override { return at; }
    void SetPosition(Vector3 p) override { at = p; }
    // Leaves z alone, so a move made through this setter cannot change her depth.
    void SetXYPosition(Vector2 p) override { at = {p.x, p.y, at.z}; }
    void UpdateCurrentTile() override { calls.push_back("tile"); }
    void UpdateCurrentTileButNotAdjustPos() override { calls.push_back("tile only"); }
    void ForceUpdateTileLayer() override { calls.push_back("tile layer"); }
    void SetShouldUpdateVisuals(bool update) override { visuals = update; }
    // Reports ground without moving her, so the position checked later is exactly the one the move
    // set.
    bool SetOnNearestGround() override
    {
        calls.push_back("ground");
        return true;
    }
    Vector3 at;
    bool visuals = true;
    std::vector<std::string> calls;
};

TEST_F(SmallKinds, TheLayerMovesPutHerOnTheirAxesAndKeepHerDepthUnlessAsked)
{
    auto* she = heroine->gameObject()->AddComponent<FakeMover>();
    auto* mover = GameObject::Create("Mover", layerObject)->AddComponent<MCMoveOnLayer>();
    // Mover and heroine differ on every axis, {5, 6, 7} against {1, 2, 3}, so each coordinate of
    // the result shows whose it is.
    mover->transform().SetPosition({5, 6, 7});
    struct Case {
        const char* what;
        void (MCMoveOnLayer::*move)();
        bool adjustZ;
        // The place expected without visuals; with them the check below puts her old depth in for
        // z, except for MoveZ.
        Vector3 to;
    };
    const Case cases[] = {
        {"Move", &MCMoveOnLayer::Move, false, {5, 6, 3}},
        {"Move with its depth", &MCMoveOnLayer::Move, true, {5, 6, 7}},
        {"MoveX", &MCMoveOnLayer::MoveX, false, {5, 2, 3}},
        {"MoveY", &MCMoveOnLayer::MoveY, false, {1, 6, 3}},
        {"MoveZ", &MCMoveOnLayer::MoveZ, false, {1, 2, 7}},
    };
    for (bool updateVisuals : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (updateVisuals ? " with visuals" : " without"));
            she->at = {1, 2, 3};
            she->calls.clear();
            mover->updateVisuals = updateVisuals;
            mover->adjustZ = c.adjustZ;
            (mover->*c.move)();
            // With the visuals her depth is only set by MoveZ.
            const bool keepsDepth = updateVisuals && c.move != &MCMoveOnLayer::MoveZ;
            // For "Move with its depth" this expects z = 7 without visuals but 3 with them, so
            // updateVisuals outweighs adjustZ. MoveZ gives 7 both times.
            EXPECT_EQ(she->at, (Vector3{c.to.x, c.to.y, keepsDepth ? 3.0f : c.to.z}));
            if (updateVisuals) EXPECT_EQ(she->calls, (std::vector<std::string>{"tile", "tile layer"}));
            else EXPECT_EQ(she->calls, (std::vector<std::string>{"tile only", "ground"}));
        }
    }
}

} // namespace
