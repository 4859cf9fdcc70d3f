// The cheat guard: in "SkullRoom" the item's pick-up runs only while the walking guard looks away;
// facing her at the begin, or turning to her while she still walks to the item, gives the
// discovered action and the guard's sequence.

#include "items/CompositeProbe.h"
#include "items/actions/SceneActionCheatGuard.h"
#include "items/actions/SceneActionPickUp.h"
#include "items/security/CameraRoom.h"
#include "items/security/GuardBase.h"
#include "items/security/GuardSeams.h"

#include <functional>

namespace {

using PickUpState = SceneActionPickUp::PickUpState;
// The layer's rooms; only the heroine's room is asked for.
using HeroineRooms = camera_room::FakeRooms;

// The heroine as the guard watches her: where she stands.
class WatchedHeroine : public Behaviour, public IGuardedHeroine {
public:
    // Fixed to yes, so that these tests vary just her room, her x and the guard's facing.
    bool CanBeSensedByGuard() override { return true; }
    void StayHidden(bool) override {}
    Vector3 CameraTargetPos() override { return position + Vector3(0.0f, 1.1f, 0.0f); }
    Vector3 Position() override { return position; }
    bool IsMovingTowardsPos(Vector3) override { return true; }
    void StopAtPoint(Vector3, bool, std::function<void()>) override {}
    void Discovered() override {}
    // Set directly by the tests and kept apart from the object's transform, so moving the
    // heroine's object does not move her for the guard.
    Vector3 position;
};

// The guard's discovered sequence; counts its plays and keeps the last callback.
class SpottedSequence : public Behaviour, public IGuardSequence {
public:
    void StartAnimation(std::function<void()> onDone) override
    {
        ++plays;
        done = std::move(onDone);
    }
    void Stop() override {}
    // Follows the stored callback: calling done leaves it in place and Stop does not clear it, so
    // once a sequence was started with a callback this stays true.
    bool IsInProgress() const override { return static_cast<bool>(done); }
    int plays = 0;
    std::function<void()> done;
};

// The layer holds the rooms, the guard at x 0 facing left and the item "Skull" whose list holds
// the cheat guard with its two actions as children: "Caught" (a probe) and "TakeSkull" (a pick-up).
// She stands in "SkullRoom" at x 3, behind the guard.
class CheatGuards : public CompositeWorld {
protected:
    // Everything is created and wired before the one frame at the end, so that whatever runs in
    // that frame already finds the guard, both actions and the sequence. A test that wants another
    // cheat action sets it afterwards.
    CheatGuards()
    {
        rooms = GameObject::Create("Rooms", layerObject)->AddComponent<HeroineRooms>();
        skullRoom = GameObject::Create("SkullRoom", rooms->gameObject());
        rooms->heroineRoom = skullRoom;
        watched = heroine->gameObject()->AddComponent<WatchedHeroine>();
        watched->position = {3.0f, 0.0f, 0.0f};
        guard = GameObject::Create("Guard", layerObject)->AddComponent<GuardWalking>();
        // With the guard at x 0 facing left and her at x 3, every test starts with her unseen and
        // the pick-up as the action to choose.
        Face(-1.0f);
        spotted = GameObject::Create("Spotted", guard->gameObject())->AddComponent<SpottedSequence>();

        handler = Item("Skull");
        cheatGuard = Action<SceneActionCheatGuard>(handler, "CheatGuard");
        caught = Probe(cheatGuard->gameObject(), "Caught");
        take = GameObject::Create("TakeSkull", cheatGuard->gameObject())->AddComponent<SceneActionPickUp>();
        cheatGuard->discovered = caught;
        cheatGuard->cheat = take;
        cheatGuard->walkingGuard = guard;
        cheatGuard->discoveredSeguernce = spotted;
        engine.RunFrames(1);
    }
    // The sign of the x scale is the guard's facing: negative is left, positive is right. Tests
    // turn him this way at once, without waiting for him to walk.
    void Face(float scaleX) { guard->transform().SetLocalScale({scaleX, 1.0f, 1.0f}); }
    // A tap on the item: focus, then begin, through its handler.
    void TapItem()
    {
        handler->AddFocus();
        handler->ActionBegin();
    }

    HeroineRooms* rooms = nullptr;
    GameObject* skullRoom = nullptr;
    WatchedHeroine* watched = nullptr;
    GuardWalking* guard = nullptr;
    SpottedSequence* spotted = nullptr;
    SceneItemActionHandler* handler = nullptr;
    SceneActionCheatGuard* cheatGuard = nullptr;
    ProbeAction* caught = nullptr;
    SceneActionPickUp* take = nullptr;
};

// Room and side must both fit for the discovered action; in every other row the pick-up is the
// choice. In the first row the scale is -1 and she is at -2 with the guard at 0, so she is on the
// side he faces. With x 0 she is on neither side, which is why equality counts as unseen.
TEST_F(CheatGuards, SheIsSeenOnlyInSkullRoomStrictlyOnTheSideTheGuardFaces)
{
    struct Case {
        const char* what;
        const char* room; // nullptr: she is in no room
        float guardScaleX;
        float heroineX;
        bool seen;
    };
    const Case cases[] = {
        {"facing left, she is left of him", "SkullRoom", -1.0f, -2.0f, true},
        {"facing right, she is right of him", "SkullRoom", 1.0f, 2.0f, true},
        {"facing left, she is behind him", "SkullRoom", -1.0f, 2.0f, false},
        {"facing right, she is behind him", "SkullRoom", 1.0f, -2.0f, false},
        {"at exactly his x", "SkullRoom", -1.0f, 0.0f, false},
        {"an x scale of 0 faces nowhere", "SkullRoom", 0.0f, -2.0f, false},
        {"another room", "Hall", -1.0f, -2.0f, false},
        {"the name must match exactly", "skullroom", -1.0f, -2.0f, false},
        {"in no room", nullptr, -1.0f, -2.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row with a room gets a new object, so "SkullRoom" here is not the object made in
        // the constructor: the room is recognised by its name, not by its identity.
        rooms->heroineRoom = c.room ? GameObject::Create(c.room, rooms->gameObject()) : nullptr;
        Face(c.guardScaleX);
        watched->position = {c.heroineX, 0.0f, 0.0f};
        // The two actions have different pointer types, so one is cast to the common base to let
        // the conditional expression compile.
        EXPECT_EQ(cheatGuard->UpdateCurrentAction(), c.seen ? static_cast<SceneAction*>(caught) : take);
        // Update both stores and returns its choice. Nothing moved since the last call, so
        // choosing again must give the action that Get returns, whichever of the two calls is
        // evaluated first.
        EXPECT_EQ(cheatGuard->GetCurrentAction(), cheatGuard->UpdateCurrentAction());
    }
    EXPECT_TRUE(log.Contains("SceneActionCheatGuard FindCurrentAction Caught"));
    EXPECT_TRUE(log.Contains("SceneActionCheatGuard FindCurrentAction TakeSkull"));
}

// One item is tapped twice with the guard facing left throughout: first from x 3, behind him, then
// from x -3, in front of him. The second tap must choose afresh and not reuse the first choice.
TEST_F(CheatGuards, TheBeginChoosesAndTheDiscoveredActionStopsTheGuardForItsSequence)
{
    // Behind him: the pick-up begins and the guard walks on.
    TapItem();
    EXPECT_TRUE(log.Contains("Cheat guard ActionBegin "));
    EXPECT_EQ(cheatGuard->GetCurrentAction(), take);
    EXPECT_EQ(take->state, PickUpState::WalkToStart);
    // The pick-up's first step is asking the heroine to walk to its stop point, which she notes
    // under the action's name.
    EXPECT_TRUE(Called("stop TakeSkull"));
    EXPECT_EQ(spotted->plays, 0);
    EXPECT_TRUE(Take().empty()) << "no icon and no discovered action";

    // She taps elsewhere, comes back in front of him and taps again.
    handler->RemoveFocus();
    EXPECT_EQ(cheatGuard->GetCurrentAction(), nullptr) << "the choice goes with the focus";
    EXPECT_EQ(take->state, PickUpState::BeforeStart);
    watched->position = {-3.0f, 0.0f, 0.0f};
    TapItem();
    EXPECT_EQ(cheatGuard->GetCurrentAction(), caught);
    EXPECT_EQ(Take(), (std::vector<std::string>{"begin Caught"}));
    EXPECT_EQ(take->state, PickUpState::BeforeStart);
    EXPECT_EQ(spotted->plays, 1);
    EXPECT_EQ(guard->moveState, GuardWalking::GuardMoveState::Stop);
    // Asserted, not expected, because calling an empty function on the next line would throw.
    ASSERT_TRUE(spotted->done);
    spotted->done();
    EXPECT_EQ(guard->moveState, GuardWalking::GuardMoveState::Walking) << "he walks on after the sequence";
}

// Every row starts with the pick-up chosen behind the guard's back, then turns him to her at x 3.
// The switch needs a pick-up that was begun and is still on its way, so WalkToStart is the one
// state that gives it.
TEST_F(CheatGuards, TheGuardTurningToHerWhileSheWalksToTheItemGivesTheDiscoveredAction)
{
    struct Case {
        const char* what;
        bool tapped;
        PickUpState state; // the pick-up's state when the guard turns (set after the tap)
        bool switches;
    };
    const Case cases[] = {
        {"she walks to it", true, PickUpState::WalkToStart, true},
        {"she reaches for it: it can no longer be left", true, PickUpState::MoveToPickUp, false},
        {"picked up", true, PickUpState::MoveFromPickUp, false},
        {"the item screen shows", true, PickUpState::WaitingToItemScreenHide, false},
        {"done", true, PickUpState::Done, false},
        {"never tapped: the item only chose at its start", false, PickUpState::BeforeStart, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one fixture, so focus, pick-up state, facing and play count are put back
        // first; a row after a switch would otherwise start with the discovered action chosen.
        handler->RemoveFocus();
        take->state = PickUpState::BeforeStart;
        Face(-1.0f);
        spotted->plays = 0;
        // The row without a tap gets its choice from this call, since nothing else makes one after
        // the focus was removed.
        cheatGuard->UpdateCurrentAction();
        if (c.tapped) TapItem();
        // Must follow the tap, which itself puts the pick-up into WalkToStart and would overwrite
        // the row's state.
        take->state = c.state;
        engine.RunFrames(1);
        // Take empties the list of noted events, so the later check sees what the turn caused and
        // nothing from the tap.
        Take();
        ASSERT_EQ(cheatGuard->GetCurrentAction(), take) << "behind him nothing changes";

        // She stands at x 3 and he at 0, so a positive scale brings her in front of him. One frame
        // is enough for the watch to notice.
        Face(1.0f);
        engine.RunFrames(1);
        EXPECT_EQ(cheatGuard->GetCurrentAction(), c.switches ? static_cast<SceneAction*>(caught) : take);
        EXPECT_EQ(Take(), c.switches ? std::vector<std::string>{"begin Caught"} : std::vector<std::string>{});
        EXPECT_EQ(spotted->plays, c.switches ? 1 : 0);
        if (c.switches) {
            EXPECT_EQ(take->state, PickUpState::BeforeStart) << "the pick-up is abandoned";
        }
    }
}

// Turning the guard after the begin would abandon a walking pick-up. With a probe as the cheat
// action the same turn changes nothing, because there is no pick-up state that says she is still
// on her way.
TEST_F(CheatGuards, TheWatchLeavesACheatActionThatIsNotAPickUpAlone)
{
    ProbeAction* look = Probe(cheatGuard->gameObject(), "LookAtSkull");
    cheatGuard->cheat = look;
    TapItem();
    EXPECT_EQ(Take(), (std::vector<std::string>{"begin LookAtSkull"}));
    Face(1.0f);
    engine.RunFrames(2);
    EXPECT_EQ(cheatGuard->GetCurrentAction(), look);
    EXPECT_TRUE(Take().empty());
}

TEST_F(CheatGuards, ItsStopPointIsTheGoalAndItSwitchesOffAfterItsAction)
{
    // Clears the choice, so the next checks see how the guard action answers with no action to
    // pass the question to.
    cheatGuard->FinishItemFocus();
    EXPECT_TRUE(cheatGuard->IsDeactivated()) << "none chosen counts as done";
    cheatGuard->transform().SetPosition({7.0f, 1.0f, 0.0f});
    EXPECT_EQ(cheatGuard->StopPoint().x, 7.0f) << "its own position with none chosen";

    // The goal is a child of the chosen action and is set apart from it in x and y, so a stop
    // point taken from anywhere else would show up in the numbers.
    GameObject* goal = GameObject::Create("Goal", caught->gameObject());
    goal->transform().SetPosition({-4.0f, 2.0f, 0.0f});
    watched->position = {-3.0f, 0.0f, 0.0f};
    caught->finishLater = true;
    TapItem();
    EXPECT_EQ(cheatGuard->StopPoint().x, -4.0f) << "the goal, not the action's stop point";
    // The handler passes on the same goal: y 2 comes from the goal object, while the guard action
    // itself is at y 1.
    EXPECT_EQ(handler->GetMoveGoal().y, 2.0f);
    EXPECT_FALSE(cheatGuard->IsDeactivated());
    Take();

    cheatGuard->Restart(true);
    EXPECT_TRUE(log.Contains("SceneActionCheatGuard Restart is not implemented"));
    EXPECT_TRUE(Take().empty()) << "a restart reaches neither action";

    cheatGuard->FinishAction();
    EXPECT_EQ(Take(), (std::vector<std::string>{"finish Caught"}));
    engine.RunFrames(2);
    EXPECT_TRUE(cheatGuard->gameObject()->activeSelf()) << "waits while its action is on";
    // Its own switch-off follows the chosen action's object: while that is active it stays on, and
    // the frame after that goes off turns it off too.
    caught->gameObject()->SetActive(false);
    EXPECT_TRUE(cheatGuard->IsDeactivated());
    engine.RunFrames(1);
    EXPECT_FALSE(cheatGuard->gameObject()->activeSelf());
}

} // namespace
