// How a guard watches its room: what it sees, its sense box, a hiding heroine, a discovered area
// she is walked to, the restart, and the walking guard's path. The level is built in code: two
// rooms side by side (West below x 0, East from x 0), the discovery handler, and the heroine as a
// stand-in that records what the guards ask of her.

#include "items/actions/ActionTool.h"
#include "items/actions/SceneAction.h"
#include "items/scene/SceneItem.h"
#include "items/security/GuardBase.h"
#include "items/security/GuardSeams.h"
#include "platform/physics/Collider2D.h"
#include "platform/timeline/TimelinePlayer.h"
#include "items/security/CameraRoom.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using camera_room::FakeDiscoveredHandler;
using camera_room::FakeRooms;

class WatchedHeroine : public Behaviour, public IGuardedHeroine {
public:
    bool CanBeSensedByGuard() override { return !hidden; }
    void StayHidden(bool stay) override { stayHidden.push_back(stay); }
    Vector3 CameraTargetPos() override { return position + Vector3(0.0f, 1.1f, 0.0f); }
    Vector3 Position() override { return position; }
    bool IsMovingTowardsPos(Vector3 goal) override { return towards ? towards(goal) : true; }
    void StopAtPoint(Vector3 point, bool canLeave, std::function<void()> stopped) override
    {
        stops.push_back({point, canLeave});
        onStopped = std::move(stopped);
    }
    void Discovered() override { ++discovered; }

    Vector3 position;
    bool hidden = false;
    std::function<bool(Vector3)> towards;
    std::vector<bool> stayHidden;
    std::vector<std::pair<Vector3, bool>> stops;
    std::function<void()> onStopped;
    int discovered = 0;
};

// Walks forward at 1 unit a second while told to walk.
class StubSkeleton : public Behaviour, public IGuardSkeleton {
public:
    void GoToIdle() override
    {
        walking = false;
        ++idles;
    }
    void StartWalking() override { walking = true; }
    void UpdateColorBox() override { ++tints; }
    void Update() override
    {
        if (walking) transform().SetPosition(transform().position() + Vector3(transform().localScale().x < 0 ? -0.1f : 0.1f, 0, 0));
    }
    bool walking = false;
    int idles = 0;
    int tints = 0;
};

// A sequence the test ends by hand; it turns the guard at its end, as a turning sequence does.
class StubSequence : public Behaviour, public IGuardSequence {
public:
    void StartAnimation(std::function<void()> finished) override
    {
        done = std::move(finished);
        ++starts;
    }
    void Stop() override
    {
        done = nullptr;
        ++stops;
    }
    bool IsInProgress() const override { return static_cast<bool>(done); }
    void Finish(Transform& guard)
    {
        Vector3 s = guard.localScale();
        guard.SetLocalScale({-s.x, s.y, s.z});
        auto d = std::move(done);
        done = nullptr;
        if (d) d();
    }
    std::function<void()> done;
    int starts = 0;
    int stops = 0;
};

class GuardWatch : public ::testing::Test {
protected:
    GuardWatch()
    {
        engine.scenes().AddBuiltScene("Guards", [](const BuildScene&, LoadedScene&) { return GameError(); });
        engine.scenes().LoadNow("Guards", LoadSceneMode::Single);
        GameObject* level = GameObject::Create("MainGameObject");
        level->SetTag("MainGameObject");
        discovered = level->AddComponent<FakeDiscoveredHandler>();
        GameObject* she = GameObject::Create("MainCharacter");
        she->SetTag("MainCharacter");
        heroine = she->AddComponent<WatchedHeroine>();
        layerObject = GameObject::Create("Layer0");
        layerObject->AddComponent<GameLayer>();
        rooms = GameObject::Create("Rooms", layerObject)->AddComponent<FakeRooms>();
        rooms->west = GameObject::Create("West", rooms->gameObject());
        rooms->east = GameObject::Create("East", rooms->gameObject());
        guards = GameObject::Create("Guards", layerObject);
        lamp = GameObject::Create("Lamp", layerObject);
    }
    // A guard at (x, 0) facing left (-1) or right (+1), with a skeleton and, when given, a sense
    // box (default size) centred at senseAt; a walking one has a turn and a path from -8 to -2.
    template <class G>
    G* Guard(float x, float facing, bool discoversInRoom = true, std::optional<Vector3> senseAt = std::nullopt)
    {
        GameObject* o = GameObject::Create("Guard", guards);
        o->transform().SetPosition({x, 0.0f, 0.0f});
        o->transform().SetLocalScale({facing, 1.0f, 1.0f});
        skeleton = o->AddComponent<StubSkeleton>();
        if (senseAt) {
            GameObject* sense = GameObject::Create("Sense", o);
            sense->transform().SetPosition(*senseAt);
            sense->AddComponent<GuardSenseBox>();
        }
        G* g = o->AddComponent<G>();
        g->discoversInRoom = discoversInRoom;
        g->deactivateOnRestart.push_back(lamp);
        if constexpr (std::is_same_v<G, GuardWalking>) {
            sequence = GameObject::Create("Turn", o)->AddComponent<StubSequence>();
            g->turn = sequence;
            GuardPathScript* path = GameObject::Create("Path", guards)->AddComponent<GuardPathScript>();
            path->left = GameObject::Create("Left", path->gameObject());
            path->left->transform().SetPosition({-8.0f, 0.0f, 0.0f});
            path->right = GameObject::Create("Right", path->gameObject());
            path->right->transform().SetPosition({-2.0f, 0.0f, 0.0f});
            g->path = path;
        }
        return g;
    }
    // She stands at x on the floor (y 0) in the room.
    void Place(float x, GameObject* room)
    {
        heroine->position = {x, 0.0f, 0.0f};
        rooms->heroineRoom = room;
    }

    Engine engine;
    LogCapture log;
    FakeDiscoveredHandler* discovered = nullptr;
    WatchedHeroine* heroine = nullptr;
    FakeRooms* rooms = nullptr;
    GameObject* layerObject = nullptr;
    GameObject* guards = nullptr;
    GameObject* lamp = nullptr;
    StubSkeleton* skeleton = nullptr;
    StubSequence* sequence = nullptr;
};

TEST_F(GuardWatch, AGuardSeesHerOnlyInItsRoomStrictlyOnTheSideItFaces)
{
    struct Case {
        float facing;
        float x;
        bool sameRoom;
        bool discoversInRoom;
        bool seen;
    };
    const Case cases[] = {
        {-1, -7.0f, true, true, true},   // left of a guard facing left
        {-1, -3.0f, true, true, false},  // behind it
        {1, -3.0f, true, true, true},    // right of a guard facing right
        {1, -5.0f, true, true, false},   // exactly at its x
        {-1, -5.0f, true, true, false},
        {-1, -7.0f, false, true, false}, // in the other room
        {-1, -7.0f, true, false, false}, // a guard that does not watch its room
    };
    for (const Case& c : cases) {
        GuardBase* guard = Guard<GuardBase>(-5.0f, c.facing, c.discoversInRoom);
        engine.Frame();
        Place(c.x, c.sameRoom ? rooms->west : rooms->east);
        EXPECT_EQ(guard->IsMCSeen(), c.seen) << "facing " << c.facing << " x " << c.x;
        Engine::Current()->DestroyImmediate(guard->gameObject());
    }
}

TEST_F(GuardWatch, SeeingHerDiscoversAndRestartsThePlaceAtItsRestartPositionFacingItsWay)
{
    GuardBase* guard = Guard<GuardBase>(-5.0f, -1.0f);
    GameObject* back = GameObject::Create("Back", guards);
    back->transform().SetPosition({-6.0f, 0.5f, 3.0f});
    guard->restartPosition = back; // faces right (positive scale)
    guard->transform().SetPosition({-5.0f, 0.0f, 0.25f});
    engine.Frame();
    EXPECT_EQ(guard->guardState, GuardBase::GuardState::Guarding);
    Place(-7.0f, rooms->west);
    engine.Frame();
    // Without a cover the restart follows at once: she is put back, the lists are reset and the
    // guard guards again from its restart position, facing as it faces, its depth kept.
    EXPECT_EQ(discovered->started, 1);
    ASSERT_EQ(discovered->restarts.size(), 1u);
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_EQ(guard->guardState, GuardBase::GuardState::Guarding);
    EXPECT_EQ(guard->transform().position(), Vector3(-6.0f, 0.5f, 0.25f));
    EXPECT_GT(guard->transform().localScale().x, 0.0f);
    EXPECT_GE(skeleton->idles, 2);
    EXPECT_EQ(skeleton->tints, 1);
}

TEST_F(GuardWatch, TheSenseBoxAlwaysCoversAndRestartsEvenWithATimelineAndUnlocksTheGuardsAchievement)
{
    GuardBase* guard = Guard<GuardBase>(-5.0f, -1.0f, false, Vector3(-4.5f, 1.1f, 0.0f));
    guard->director = GameObject::Create("Caught")->AddComponent<TimelinePlayer>();
    ActionToolAchievementUnlocker* unlocker = guard->gameObject()->AddComponent<ActionToolAchievementUnlocker>();
    unlocker->achievementID = "caught";
    // The box is 1 x 1 around (-4.5, 1.1): her camera point (1.1 above her feet) is in it from x -5 to -4.
    engine.Frame();
    ASSERT_NE(guard->senseBox.Get(), nullptr);

    // On the box's edge nothing happens: the box is strict.
    Place(-4.0f, rooms->west);
    engine.Frame();
    EXPECT_TRUE(discovered->restarts.empty());

    Place(-4.3f, rooms->west);
    engine.Frame();
    EXPECT_EQ(heroine->discovered, 1);
    EXPECT_EQ(discovered->counted, 1);
    EXPECT_EQ(discovered->restarts.size(), 1u); // covered and restarted; the timeline is not played
    EXPECT_FALSE(guard->playable->isPlaying());
    EXPECT_TRUE(log.Contains("GuardBase UpdateGuarding: MC is in sense box Guard"));
    EXPECT_TRUE(log.Contains("MakeChanges Unlocking achievement: caught"));
}

TEST_F(GuardWatch, AHidingHeroineIsNeverDiscoveredButStaysHiddenWhileTheGuardFacesHerSide)
{
    Guard<GuardBase>(-5.0f, -1.0f, true, Vector3(-5.0f, 1.1f, 0.0f));
    GuardBase* guard = guards->GetComponentInChildren<GuardBase>();
    engine.Frame();
    heroine->hidden = true;
    Place(-7.0f, rooms->west);
    engine.Frame();
    Place(-5.0f, rooms->west); // in the sense box
    engine.Frame();
    Place(-3.0f, rooms->west); // behind the guard
    engine.Frame();
    EXPECT_EQ(heroine->stayHidden, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(heroine->discovered, 0);
    EXPECT_EQ(discovered->started, 0);
    EXPECT_TRUE(discovered->restarts.empty());
    EXPECT_EQ(guard->guardState, GuardBase::GuardState::Guarding);
}

TEST_F(GuardWatch, ComingTowardsItsDiscoveredAreaSheIsWalkedToItsEdgeAndDiscoveredThere)
{
    GuardBase* guard = Guard<GuardBase>(-5.0f, -1.0f);
    // The area: x -7 .. -3, y -1 .. 3, in the West room; the guard's point (-5, 1.2) is inside.
    GameObject* areaObject = GameObject::Create("Area", guards);
    areaObject->transform().SetPosition({-5.0f, 1.0f, 0.0f});
    areaObject->AddComponent<BoxCollider2D>()->size = {4.0f, 4.0f};
    areaObject->AddComponent<DiscoveredArea>()->room = rooms->west;
    engine.Frame();
    ASSERT_NE(guard->DiscoveredArea(), nullptr);

    // Outside the area on its watched side, walking away: nothing.
    heroine->towards = [](Vector3) { return false; };
    Place(-7.6f, rooms->west);
    engine.Frame();
    EXPECT_TRUE(heroine->stops.empty());
    EXPECT_EQ(guard->guardState, GuardBase::GuardState::Guarding);

    // Standing still (which counts as coming towards it): the discovery starts and she is walked
    // to the nearest point of the area, unable to leave.
    heroine->towards = nullptr;
    engine.Frame();
    EXPECT_EQ(discovered->started, 1);
    EXPECT_EQ(guard->guardState, GuardBase::GuardState::WalkingToDiscoveredArea);
    ASSERT_EQ(heroine->stops.size(), 1u);
    EXPECT_EQ(heroine->stops[0].first, Vector3(-7.0f, 1.1f, 0.0f));
    EXPECT_FALSE(heroine->stops[0].second);
    EXPECT_TRUE(discovered->restarts.empty());

    // On arrival she is discovered and the place restarts; a late second arrival does nothing.
    ASSERT_TRUE(heroine->onStopped);
    heroine->onStopped();
    EXPECT_EQ(discovered->restarts.size(), 1u);
    heroine->onStopped();
    EXPECT_EQ(discovered->restarts.size(), 1u);
}

TEST_F(GuardWatch, AnAreaThatDoesNotHoldTheGuardsPointLetsItSeeNobodyButItsSenseBoxStillWorks)
{
    Guard<GuardBase>(-5.0f, -1.0f, true, Vector3(-5.0f, 1.1f, 0.0f));
    GameObject* areaObject = GameObject::Create("Area", guards);
    areaObject->transform().SetPosition({-7.0f, 4.0f, 0.0f});
    areaObject->AddComponent<BoxCollider2D>()->size = {2.0f, 2.0f};
    areaObject->AddComponent<DiscoveredArea>()->room = rooms->west;
    engine.Frame();
    Place(-7.0f, rooms->west);
    for (int i = 0; i < 3; ++i) engine.Frame();
    EXPECT_TRUE(heroine->stops.empty());
    EXPECT_EQ(discovered->started, 0);
    EXPECT_TRUE(discovered->restarts.empty());
    Place(-5.0f, rooms->west);
    engine.Frame();
    EXPECT_EQ(discovered->restarts.size(), 1u);
}

TEST_F(GuardWatch, AWalkingGuardTurnsAtTheEndsOfItsPathStopsWhenItDiscoversAndWalksOnAfterARestart)
{
    GuardWalking* guard = Guard<GuardWalking>(-3.0f, 1.0f);
    Place(5.0f, rooms->east);
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(guard->moveState, GuardWalking::GuardMoveState::Walking);
    EXPECT_TRUE(skeleton->walking);

    // Past the right end it stops for its turn and walks back once the turn is done.
    for (int i = 0; i < 20 && guard->moveState == GuardWalking::GuardMoveState::Walking; ++i) engine.Frame();
    EXPECT_EQ(guard->moveState, GuardWalking::GuardMoveState::Turn);
    EXPECT_GT(guard->transform().position().x, -2.0f);
    EXPECT_EQ(sequence->starts, 1);
    EXPECT_FALSE(skeleton->walking);
    sequence->Finish(guard->transform());
    EXPECT_EQ(guard->moveState, GuardWalking::GuardMoveState::Walking);
    EXPECT_TRUE(skeleton->walking);
    EXPECT_LT(guard->transform().localScale().x, 0.0f);

    // Facing left now, it sees her on its left: it stops while the discovery runs.
    GameObject* cover = GameObject::Create("Covered");
    guard->playable = cover->AddComponent<TimelinePlayer>();
    guard->director = guard->playable;
    engine.Frame();
    Place(-7.0f, rooms->west);
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(guard->guardState, GuardBase::GuardState::Discovered);
    EXPECT_EQ(guard->moveState, GuardWalking::GuardMoveState::Discover);
    EXPECT_FALSE(skeleton->walking);

    // The discovery timeline's restart: NotStated, then walking on the next frame.
    Place(5.0f, rooms->east);
    guard->Restart(true);
    EXPECT_EQ(guard->moveState, GuardWalking::GuardMoveState::NotStated);
    engine.Frame();
    EXPECT_EQ(guard->moveState, GuardWalking::GuardMoveState::Walking);
    EXPECT_TRUE(skeleton->walking);
}

TEST_F(GuardWatch, AfterALayerChangeAWalkingGuardWalksOnUnlessItIsStopped)
{
    GuardWalking* guard = Guard<GuardWalking>(-5.0f, 1.0f);
    Place(5.0f, rooms->east);
    engine.Frame();
    guard->DoAnimationSequence(sequence);
    EXPECT_EQ(guard->moveState, GuardWalking::GuardMoveState::Stop);
    EXPECT_FALSE(skeleton->walking);
    guard->GameLayerChangeDone();
    EXPECT_FALSE(skeleton->walking);
    sequence->Finish(guard->transform());
    EXPECT_EQ(guard->moveState, GuardWalking::GuardMoveState::Walking);
    skeleton->GoToIdle();
    guard->GameLayerChangeDone();
    EXPECT_TRUE(skeleton->walking);
}

TEST_F(GuardWatch, TheSenseBoxGrowsToTheRightAndTheAreaGivesItsNearestPoint)
{
    GuardBase* guard = Guard<GuardBase>(-5.0f, -1.0f, true, Vector3(-5.0f, 1.0f, 0.0f));
    GuardSenseBox* box = guard->senseBox.Get();
    ASSERT_NE(box, nullptr);
    guard->AdjustSenseBoxLength(3);
    EXPECT_EQ(box->boxSize, Vector2(3.0f, 1.0f));
    EXPECT_EQ(box->transform().position(), Vector3(-4.0f, 1.0f, 0.0f));
    EXPECT_TRUE(box->IsWorldPointInsideBox({-5.4f, 1.0f, 0.0f}));
    EXPECT_FALSE(box->IsWorldPointInsideBox({-5.5f, 1.0f, 0.0f}));

    GameObject* areaObject = GameObject::Create("Area", guards);
    areaObject->AddComponent<BoxCollider2D>()->size = {2.0f, 2.0f};
    DiscoveredArea* area = areaObject->AddComponent<DiscoveredArea>();
    EXPECT_EQ(area->GetNearestPoint({0.5f, 0.5f}), Vector2(0.5f, 0.5f));
    EXPECT_EQ(area->GetNearestPoint({3.0f, -4.0f}), Vector2(1.0f, -1.0f));
}

} // namespace

namespace {

TEST_F(GuardWatch, ARestartSwitchesTheActionsAndItemsOfItsListsBackOnAndRestartsThem)
{
    GuardBase* guard = Guard<GuardBase>(-5.0f, -1.0f);
    GameObject* crate = GameObject::Create("Crate", layerObject);
    SceneItem* item = crate->AddComponent<SceneItem>();
    GameObject* lever = GameObject::Create("Lever", layerObject);
    SceneAction* action = lever->AddComponent<SceneAction>();
    guard->restartSceneItems = {nullptr, item};
    guard->restartSceneActions = {action};
    guard->activateOnRestart = {lamp};
    engine.Frame();
    crate->SetActive(false);
    lever->SetActive(false);
    lamp->SetActive(false);
    guard->deactivateOnRestart.clear();

    guard->Restart(true);
    EXPECT_TRUE(crate->activeSelf());
    EXPECT_TRUE(lever->activeSelf());
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_TRUE(log.Contains("Reset SceneItem Crate"));
    EXPECT_EQ(discovered->restarts.size(), 1u);
}

} // namespace
