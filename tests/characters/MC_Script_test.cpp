/*
 * Exercises the heroine's main script through its public requests and checks what reaches her
 * states, tiles, rooms, tint and sounds. Requests go from mc to the state controller and on to the
 * current state, where noting states from the fixture record them. Tests that change state
 * register the states they need first. Position tests place her in a cell and then call
 * UpdateCurrentTile, since tile-based answers depend on that refresh. Cells are 1.2 wide and
 * numbered row * 10 + column.
 */
#include "HeroineFixture.h"

#include "characters/MC_StateHooks.h"
#include "characters/paths/MC_PathManager.h"
#include "core/audio/SoundSwitch.h"
#include "core/level/LevelManager.h"
#include "core/timeline/TimelineManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/timeline/TimelinePlayer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A stop state that takes new requests while it runs.
class RetargetStop : public NotingState, public MC_StopRetarget {
public:
    using NotingState::NotingState;
    // Keeps the request apart from begunWith, so a test can tell a retargeted stop from one that
    // was begun again.
    void ChangeParameters(const MC_StateParametersPtr& p) override { retargetedWith = p; }
    MC_StateParametersPtr retargetedWith;
};

// A hiding state with its two phases.
class HideState : public NotingState, public MC_HideControl {
public:
    using NotingState::NotingState;
    // These overrides just store or return flags, which lets a test choose the phase and see which
    // calls got through.
    void SetCanUnhide(bool value) override { canUnhide = value; }
    bool IsInHidingPhase() const override { return hiding; }
    void StartUnhideInProgress() override { unhiding = true; }
    bool canUnhide = true, hiding = true, unhiding = false;
};

using MC = HeroineTest;

TEST_F(MC, TapsInsideTheMapReachTheStateWithBothFlagsOthersAreDropped)
{
    State(MC_StateType::StandIdle);
    controller->ChangeStateTo(MC_StateType::StandIdle);
    notes.clear();
    struct Case {
        Vector2 point;
        bool doubleTap, tileCenter;
        bool reaches;
    };
    // The columns span x -6 to 6 and the lowest row ends at y -3.6. So (-5.9, -3.5) is just
    // inside, while 6.5 is past the right edge and -3.7 just below the bottom.
    const Case cases[] = {
        {{0.5f, 0.5f}, true, false, true},
        {{-5.9f, -3.5f}, false, true, true},
        {{6.5f, 0.0f}, false, false, false},
        {{0.0f, -3.7f}, true, true, false},
    };
    for (const Case& c : cases) {
        notes.clear();
        mc->TapPointFromUser(c.point, c.doubleTap, c.tileCenter);
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        // An assertion that ends the test is needed here, because notes[0] is read next.
        ASSERT_EQ(notes.size(), c.reaches ? 1u : 0u);
        if (c.reaches) {
            EXPECT_EQ(notes[0], "tap " + std::to_string(c.point.x) + " " + std::to_string(c.point.y) +
                                    (c.doubleTap ? " double" : " single") + (c.tileCenter ? " centre" : " point"));
        }
    }
}

TEST_F(MC, TheStartStateFollowsTheIntroTimelineSwitch)
{
    // The level object of each case takes the place of the fixture's.
    Engine::Current()->DestroyImmediate(levelObject);
    for (bool intro : {true, false}) {
        SCOPED_TRACE(intro);
        GameObject* caseLevel = GameObject::Create("Level");
        caseLevel->SetTag("MainGameObject");
        auto* level = static_cast<LevelManager*>(caseLevel->AttachComponent(std::make_unique<LevelManager>(), false));
        level->useIntroTimeline = intro;
        // Clears the reference held from the round before, so that Start works with the level
        // object made for this case.
        mc->gameController.Reset();
        mc->Start();
        EXPECT_EQ(controller->StartState(), intro ? MC_StateType::Timeline : MC_StateType::Falling);
        // Leaves a single level object in the scene for the next round.
        Engine::Current()->DestroyImmediate(caseLevel);
    }
}

TEST_F(MC, StopRequestsRetargetARunningStopAndStartOneOtherwise)
{
    State(MC_StateType::StandIdle);
    auto* stop = State<RetargetStop>(MC_StateType::StopAtPoint);
    int events = 0;
    Subscription s = controller->MC_OnStateChanged.Subscribe([&](MC_StateType, MC_StateType) { ++events; });
    controller->ChangeStateTo(MC_StateType::StandIdle);
    // Entering the idle state raised an event of its own, so counting starts again here.
    events = 0;

    auto first = std::make_shared<MC_ParametersStop>();
    mc->StartStopState(first);
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::StopAtPoint);
    EXPECT_EQ(stop->begunWith, first);
    EXPECT_EQ(events, 1);

    auto second = std::make_shared<MC_ParametersStop>();
    mc->StartStopState(second);
    // A stop that is already running gets the new request through ChangeParameters. It is neither
    // left nor begun again, hence the unchanged begunWith and event count.
    EXPECT_EQ(stop->retargetedWith, second);
    EXPECT_EQ(stop->begunWith, first);
    EXPECT_EQ(events, 1);
}

TEST_F(MC, HidingControlsWorkOnlyInTheHideState)
{
    State(MC_StateType::StandIdle);
    auto* hide = State<HideState>(MC_StateType::ItemHide);
    controller->ChangeStateTo(MC_StateType::StandIdle);
    mc->StayHidden(true);
    mc->StartToUnhide();
    // Both flags still have their initial values, so neither call reached the hide state while she
    // was idle.
    EXPECT_TRUE(hide->canUnhide);
    EXPECT_FALSE(hide->unhiding);
    EXPECT_TRUE(mc->CanBeSensedByGuard());

    controller->ChangeStateTo(MC_StateType::ItemHide);
    EXPECT_TRUE(mc->IsHidden());
    EXPECT_FALSE(mc->CanBeSensedByGuard());
    mc->StayHidden(true);
    // The meaning is inverted on the way: StayHidden(true) becomes SetCanUnhide(false).
    EXPECT_FALSE(hide->canUnhide);
    // Being in the hide state is not enough; unhiding also needs its hiding phase, so this request
    // is dropped.
    hide->hiding = false;
    mc->StartToUnhide();
    EXPECT_FALSE(hide->unhiding);
    hide->hiding = true;
    mc->StartToUnhide();
    EXPECT_TRUE(hide->unhiding);
}

TEST_F(MC, SheDropsOntoTheNearestStandableTileBelow)
{
    Ground(3);   // column 3, row 0
    // This ground lies one row above her cell 33 and must not be picked, however near it is.
    Ground(43);  // column 3, row 4: her cell is row 5 above it
    Step(23);    // a step she cannot stand on: she falls past it
    PlaceInCell(3, 3);
    mc->UpdateCurrentTile();
    ASSERT_EQ(mc->GetCurrentTileIndex(), 33);
    EXPECT_TRUE(mc->SetOnNearestGround());
    // The search passes the step in row 2 and stops at tile 3 in row 0. That row's centre is -3.0,
    // so its top edge is -3.0 + 0.6 = -2.4.
    EXPECT_NEAR(mc->transform().position().y, -2.4f, 1e-4f); // the bottom of row 1, on top of tile 3
    EXPECT_NEAR(mc->transform().position().x, 1.2f * 3 - 5.4f, 1e-4f);
}

TEST_F(MC, WithNoGroundBelowSheStaysWithAWarning)
{
    PlaceInCell(6, 3);
    mc->UpdateCurrentTile();
    const Vector3 before = mc->transform().position();
    EXPECT_FALSE(mc->SetOnNearestGround());
    // A failed search leaves her exactly where she was, not part of the way down.
    EXPECT_EQ(mc->transform().position(), before);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cound not set MC on ground OutSideMapTile"));
}

TEST_F(MC, TileIndexIsUnknownUntilHerFirstTile)
{
    // -1 stands for "no tile yet", so callers have to check for it before using the index to look
    // up a tile.
    EXPECT_EQ(mc->GetCurrentTileIndex(), -1);
    Ground(12);
    PlaceInCell(2, 1);
    mc->UpdateCurrentTile();
    EXPECT_EQ(mc->GetCurrentTileIndex(), 12);
    EXPECT_EQ(mc->GetCurrentTile(), guide->GetTileAtIndex(12));
}

TEST_F(MC, TileLayersFollowTheTileAndTheState)
{
    TileGround* solid = Ground(12);
    solid->minTileLayer = 0;
    solid->maxTileLayer = 1;
    TileStairs* step = Step(4);
    step->minTileLayer = 2;
    step->maxTileLayer = 2;
    // Each air tile is picked for what lies one row (10 cells) below: 22 is over the solid 12, 14
    // over the step 4, and 19 over cell 9, which holds nothing to stand on.
    TileScript* airOverSolid = guide->GetTileAtIndex(22);
    TileScript* airAboveStep = guide->GetTileAtIndex(14);
    TileScript* airOverNothing = guide->GetTileAtIndex(19);
    struct Case {
        const char* what;
        MC_StateType state;
        TileScript* tile;
        int desired, expected;
    };
    // The solid tile spans layers 0 to 1, so standing inside it gives 1 + 1 = 2. Above it, a
    // desired 1 fits the span and is kept, while 2 does not and falls back to the minimum 0. With
    // nothing below, the desired 2 is ignored and 0 results. On stairs the step's minimum 2 wins
    // over the desired 0, and without a step the desired 1 is used as it is.
    const Case cases[] = {
        {"in a solid cell: in front of its highest layer", MC_StateType::StandIdle, solid, 0, 2},
        {"air over a floor that holds the desired layer", MC_StateType::StandMove, airOverSolid, 1, 1},
        {"air over a floor outside the desired layer: its lowest", MC_StateType::StandMove, airOverSolid, 2, 0},
        {"air over nothing standable", MC_StateType::StandIdle, airOverNothing, 2, 0},
        {"on stairs over a step: the step's lowest layer", MC_StateType::Stairs, airAboveStep, 0, 2},
        {"on stairs over no step: the desired layer", MC_StateType::Stairs, airOverNothing, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mc->FindTileLayer(c.state, c.tile, c.desired), c.expected);
    }
}

TEST_F(MC, ForcingTheTileLayerReappliesTheDepth)
{
    Ground(12);
    PlaceInCell(2, 1);
    mc->UpdateCurrentTile();
    ASSERT_EQ(mc->zLayer, 1);
    const float z = mc->transform().position().z;
    EXPECT_FLOAT_EQ(z, layer->CalcZInTileLayer(1, ZKeyinZLayer::MainCharacter));
    Vector3 p = mc->transform().position();
    // Moves her depth away by hand without touching zLayer, so the stored layer and the real z
    // disagree.
    mc->SetPosition({p.x, p.y, 5.0f});
    mc->MoveToTileLayer(1);
    // Asking for the layer she is already in does nothing. A depth changed from elsewhere is put
    // back just by the forced update.
    EXPECT_FLOAT_EQ(mc->transform().position().z, 5.0f);
    mc->ForceUpdateTileLayer();
    EXPECT_FLOAT_EQ(mc->transform().position().z, z);
}

TEST_F(MC, ATileLayerOutsideTheRangeIsRefusedWithAWarning)
{
    mc->MoveToTileLayer(1);
    mc->MoveToTileLayer(3);
    EXPECT_EQ(mc->zLayer, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, " newTileLayer 3"));
}

TEST_F(MC, TurningNeedsThePointToLieFarEnoughBehindHer)
{
    mc->SetPosition({0, 0, 0});
    struct Case {
        float x;
        bool turns;
    };
    // Facing right: only points more than 0.2 to her left turn her.
    for (const Case& c : {Case{0.5f, false}, Case{-0.1f, false}, Case{-0.3f, true}}) {
        SCOPED_TRACE(c.x);
        ASSERT_EQ(mc->GazeXDirection(), 1);
        mc->TurnTowardsPoint({c.x, 0});
        EXPECT_EQ(mc->GazeXDirection(), c.turns ? -1 : 1);
        // Turns her back to the right, as each case starts from that facing.
        if (mc->GazeXDirection() < 0) mc->ChangeGazeXDirection();
    }
    mc->ChangeGazeXDirection();
    EXPECT_EQ(mc->MoveDirForGazeDir(), MoveDirection::Left);
    // Behind depends on her facing: now that she looks left, a point 0.3 to her right lies behind
    // her and exceeds the 0.2 margin.
    EXPECT_TRUE(mc->IsXBehind(0.3f, 0.2f));
    EXPECT_FALSE(mc->IsXBehind(-0.3f, 0.2f));
}

TEST_F(MC, MotionTowardsAPointAllowsNinetyDegrees)
{
    mc->SetPosition({0, 0, 0});
    struct Case {
        Vector3 motion;
        Vector3 goal;
        bool towards;
    };
    // Goals are laid out around her camera point, because the direction to a goal is measured from
    // there and not from her feet.
    const Vector3 ref = mc->CameraTargetPos();
    // Standing still, or having the goal at the reference point itself, leaves no angle to compare
    // and counts as towards. Straight up is exactly 90 degrees from a motion to the right and
    // still passes. The last goal lies 5 behind and 1 up, which is well past 90.
    const Case cases[] = {
        {{0, 0, 0}, {5, 0, 0}, true},
        {{1, 0, 0}, ref, true},
        {{1, 0, 0}, {ref.x + 5, ref.y, 0}, true},
        {{1, 0, 0}, {ref.x, ref.y + 5, 0}, true},
        {{1, 0, 0}, {ref.x - 5, ref.y + 1, 0}, false},
    };
    for (const Case& c : cases) {
        // Set directly, so the case needs no frame to measure a movement.
        cameraTarget->movementSinceLastFrame = c.motion;
        EXPECT_EQ(mc->IsMovingTowardsPos(c.goal), c.towards) << c.goal.x << "," << c.goal.y;
    }
}

TEST_F(MC, TimelineHandBackMakesUpSkippedVisualsOnce)
{
    State(MC_StateType::StandIdle);
    State(MC_StateType::Timeline);
    RoomScript* room = Room("Hall", {0, 0}, {12, 8});
    controller->ChangeStateTo(MC_StateType::Timeline);
    notes.clear();
    // Puts her in the condition of a timeline during which visual updates were held back.
    mc->shouldUpdateVisuals = false;
    mc->EndTimelineControl();
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::StandIdle);
    EXPECT_EQ(skeleton->currentAnimation, MC_Animation::Idle);
    EXPECT_TRUE(mc->shouldUpdateVisuals);
    EXPECT_EQ(rooms->GetCurrentRoom(), room);
    // The room change was one of the skipped updates; it is made up when control returns.
    EXPECT_EQ(room->timesEntered, 1);
    // Leaves no current room, so a second round of catching up would show as a new entry. The flag
    // is true again by now, and the second call does nothing to the rooms.
    rooms->ExitLayer();
    mc->EndTimelineControl();
    EXPECT_EQ(rooms->GetCurrentRoom(), nullptr);
    EXPECT_EQ(room->timesEntered, 1);
}

TEST_F(MC, ActionRequestsNameTheirStates)
{
    // A request for a state without a component is refused, so each state named below has to be
    // registered.
    State(MC_StateType::StandIdle);
    State(MC_StateType::Timeline);
    State(MC_StateType::Discovered);
    State(MC_StateType::Falling);
    controller->ChangeStateTo(MC_StateType::StandIdle);
    EXPECT_TRUE(mc->ReadyForSceneAction());
    EXPECT_TRUE(mc->readyForNewLevel());
    mc->StartTimelineControl();
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::Timeline);
    EXPECT_FALSE(mc->ReadyForSceneAction());
    EXPECT_FALSE(mc->readyForNewLevel());
    mc->Discovered();
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::Discovered);
    mc->RespawnWhenDiscovered();
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::Falling);
}

TEST_F(MC, ReachingTheGoalTileTellsTheListeners)
{
    Ground(2);
    int reached = 0;
    Subscription s = mc->onMoveGoalReached.Subscribe([&] { ++reached; });
    mc->SetMoveGoal({-2.9f, -1.5f}); // cell 12, snapped to its centre
    EXPECT_EQ(mc->TabToMoveAnalyser()->MoveGoal().GoalPosition(), Vector2(-3.0f, -1.8f));
    // Column 3 is cell 13, a neighbour of the goal tile, so the listeners hear nothing.
    PlaceInCell(3, 1);
    mc->UpdateCurrentTile();
    mc->HasReachedGoal();
    EXPECT_EQ(reached, 0);
    PlaceInCell(2, 1);
    mc->UpdateCurrentTile();
    mc->HasReachedGoal();
    EXPECT_EQ(reached, 1);
    // Her own position as the goal ends walking towards the old one.
    mc->SetMoveGoalToCurrentPos();
    // The goal is taken from her camera point, the same point that directions are measured from.
    EXPECT_EQ(mc->TabToMoveAnalyser()->MoveGoal().GoalPosition(), mc->CameraTargetPos().xy());
}

TEST_F(MC, TintGoesThroughTheTintControllerAndIsWhiteWithoutOne)
{
    mc->SetShaderColor(Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(mc->GetColor(), Color(0.5f, 0.5f, 0.5f));
    // A duration of zero applies the colour at once, with no frame in between.
    mc->ChangeColor(Color(1, 0, 0), 0.0f);
    EXPECT_EQ(mc->GetColor(), Color(1, 0, 0));
    Engine::Current()->DestroyImmediate(tint->gameObject());
    // The script's own reference is cleared along with the object. Setting a tint then has no
    // effect and reading it gives white.
    mc->shaderController.Reset();
    mc->SetShaderColor(Color(0, 0, 1));
    EXPECT_EQ(mc->GetColor(), Color::white());
}

TEST_F(MC, AChangeOfTheLevelsInputStateDropsHerMoveGoal)
{
    Ground(2);
    auto* level = levelObject->AddComponent<LevelManager>();
    auto* timelines = levelObject->AddComponent<TimelineManager>();
    auto* cutscene = GameObject::Create("Cutscene")->AddComponent<TimelinePlayer>();
    // Runs a frame so that the newly added components are started before the goal is set.
    engine.Frame();
    // A reference, so the later checks read the live goal and not a copy.
    const MC_MoveGoal& goal = mc->TabToMoveAnalyser()->MoveGoal();
    mc->SetMoveGoal({-2.9f, -1.5f});
    ASSERT_TRUE(goal.DoesGoalExist());
    timelines->StartControl(cutscene); // a timeline takes control
    EXPECT_EQ(level->GameState(), LevelManager::InputState::TimelineInput);
    EXPECT_FALSE(goal.DoesGoalExist());

    mc->SetMoveGoal({-2.9f, -1.5f});
    // The level is already in this state, so the goal survives; it is the change that drops a
    // goal, not the request.
    level->ChangeGameState(LevelManager::InputState::TimelineInput);
    EXPECT_TRUE(goal.DoesGoalExist()) << "no change, no word to her";
    // Handing control back is a real change to user input, so the goal set during the timeline is
    // lost too.
    timelines->EndControl(cutscene);
    EXPECT_EQ(level->GameState(), LevelManager::InputState::GameUserInput);
    EXPECT_FALSE(goal.DoesGoalExist());
}

} // namespace

namespace {

TEST_F(MC, TheClothSoundsAreTheFirstSoundSwitchAmongHerChildrenFoundAndLoggedOnce)
{
    // Finding nothing is not remembered: the same call succeeds once a sound switch exists.
    EXPECT_EQ(mc->ClothSounds(), nullptr);
    GameObject* audio = GameObject::Create("Audio", heroine);
    GameObject* cloth = GameObject::Create("ClothSounds", audio);
    cloth->SetActive(false); // found switched off too
    cloth->AddComponent<AudioSource>()->playOnAwake = false;
    auto* sounds = cloth->AddComponent<SoundSwitch>();
    // This one sits directly under the heroine, while the expected one is a level deeper in an
    // earlier child. The search therefore goes down each branch before moving to the next.
    GameObject::Create("Later", heroine)->AddComponent<SoundSwitch>();
    EXPECT_EQ(mc->ClothSounds(), sounds);
    EXPECT_EQ(mc->ClothSounds(), sounds);
    EXPECT_EQ(log.Count("Found Cloth Sounds ClothSounds (SoundSwitch)"), 1) << "looked up once, then kept";
}

} // namespace
