// The general action's course with the heroine as a stand-in: she is sent to the stop point, her
// arrival starts the run, her change moment makes the changes; the action finishes after its sound
// and hands over to the item's next action.

#include "items/ActionWorld.h"

#include "core/layer/GameLayerSeams.h"
#include "items/actions/ActionTool.h"
#include "items/inventory/InventoryObject.h"
#include "items/actions/SceneActionMulti.h"
#include "items/inventory/SceneItemInventoryHandler.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ContentFixture.h"
#include "space/gates/RoomGate.h"
#include "space/rooms/RoomScript.h"
#include "space/tiles/StairGroupScript.h"

namespace {

// A tool that counts its runs.
class CountingTool : public ActionTool {
public:
    // Counting instead of changing anything lets a test tell a single run from a repeated one.
    void MakeChanges() override { ++runs; }
    int runs = 0;
};

// One lamp item with two actions, Look before Operate, so a test can follow a run of the first and
// see the second take over. Tests drive the steps by hand: the heroine's arrival, her change
// moment and the end of her animation are separate calls, which leaves the state between them open
// to checks.
class GeneralAction : public ActionWorld {
protected:
    GeneralAction()
    {
        handler = Item("Lamp");
        look = Action<SceneActionMulti>(handler, "Look");
        operate = Action<SceneActionMulti>(handler, "Operate");
        engine.Frame();
    }
    // A sound of seconds on the action's own object, playing.
    AudioSource* Sound(SceneActionMulti* action, float seconds)
    {
        // The source has to sit on the action's own object, since the finish waits for sounds
        // playing there. It is started by hand once the clip is set, and must be playing before
        // the changes are made.
        AudioSource* source = action->gameObject()->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->SetClip(AudioClip::Silence("knock", seconds));
        source->Play();
        return source;
    }
    // Focus, press and her arrival: the run has reached her animation.
    void RunToAnimation()
    {
        // The press sends her to the stop point and Arrive reports her there. With an animation
        // the run then waits in BeforeActionChanges until the test calls MakeActionChanges; with
        // ActionAnim::None the arrival itself makes the changes.
        handler->AddFocus();
        handler->ActionBegin();
        heroine->Arrive();
    }

    SceneItemActionHandler* handler = nullptr;
    SceneActionMulti* look = nullptr;
    SceneActionMulti* operate = nullptr;
};

TEST_F(GeneralAction, ALookWithoutTextIsReadyToLeaveAtItsChangeMomentAndHandsOverAtTheNextFocus)
{
    RunToAnimation();
    EXPECT_TRUE(Called("stop Look"));
    EXPECT_TRUE(Called("action Look 0")) << "her look-at is asked for";
    // Arrival alone changes nothing yet: the action stays locked to her until the change moment.
    EXPECT_EQ(look->state, SceneActionMulti::State::BeforeActionChanges);
    EXPECT_FALSE(look->CanLeaveAction());

    look->MakeActionChanges();
    // The whole flag value is compared, so this also shows that the Animation bit is still
    // missing: the action may be left before her animation has ended.
    EXPECT_EQ(look->tasksDoneFlags, SceneActionMulti::ReadyToLeave);
    EXPECT_EQ(look->state, SceneActionMulti::State::ReadyToLeave);
    EXPECT_FALSE(look->gameObject()->activeSelf()) << "without a sound it is off at once";
    EXPECT_EQ(events, (std::vector<std::string>{"control taken", "control back"}));

    // Her animation ends after the action has finished and gone off. The late report must not
    // finish it a second time, which would give control back twice.
    look->MC_AnimationDone(MC_StateType::ItemLookAt);
    EXPECT_EQ(look->tasksDoneFlags, SceneActionMulti::ReadyToLeave | SceneActionMulti::Animation) << "her end only adds its bit";
    EXPECT_EQ(Count("control back"), 1);

    // The finished action is off, so a new focus makes the handler look again and choose the next
    // one that is on.
    handler->AddFocus();
    EXPECT_EQ(handler->GetCurrentAction(), operate);
}

TEST_F(GeneralAction, WhileItsOwnSoundPlaysItStaysOnNoLongerLocksAndASecondPressIsDropped)
{
    AudioSource* sound = Sound(look, 0.5f);
    RunToAnimation();
    look->MakeActionChanges();
    EXPECT_EQ(look->state, SceneActionMulti::State::WaitingToFinsh);
    EXPECT_TRUE(look->gameObject()->activeSelf());
    EXPECT_FALSE(look->IsLocked()) << "it has begun to finish";

    // The action is still on while its sound plays, so the handler's press reaches it again. It
    // has to refuse, or she would be sent to the stop point a second time.
    handler->ActionBegin();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ActionBeginNextEvent Lamp Look"));
    EXPECT_EQ(std::count(heroine->calls.begin(), heroine->calls.end(), "stop Look"), 1) << "no second run";

    int frames = 0;
    // Half a second is about 30 frames at 60 a second. The cap of 120 ends the loop if the sound
    // never stops, and the assertion after it then fails the test.
    while (sound->isPlaying() && frames < 120) {
        EXPECT_TRUE(look->gameObject()->activeSelf());
        engine.Frame();
        ++frames;
    }
    ASSERT_FALSE(sound->isPlaying());
    EXPECT_TRUE(look->gameObject()->activeSelf()) << "the sound ended after this frame's look";
    // The action checks its sound before the sound's time moves on in a frame. It still saw the
    // sound playing in the last one, so the switch-off comes one frame later.
    engine.Frame();
    EXPECT_FALSE(look->gameObject()->activeSelf()) << "off in the first frame in which nothing on it plays";
}

TEST_F(GeneralAction, ALineShownWhenHerAnimationIsDoneIsAwaitedUntilTheBoxStartsToHide)
{
    look->dialogText = "A lamp.";
    // OnActionDone holds the line back until her animation ends, so the change moment leaves the
    // box hidden. The tool is tied to the hiding of that line, which makes it the last step of the
    // run.
    look->textStart = SceneAction::StartEvent::OnActionDone;
    auto* tool = look->gameObject()->AddComponent<CountingTool>();
    tool->changeEvent = ActionTool::ChangeOnEvent::OnDialogHide;
    RunToAnimation();
    look->MakeActionChanges();
    EXPECT_EQ(look->state, SceneActionMulti::State::AfterActionChanges);
    EXPECT_FALSE(box->IsVisible());

    // The end of her animation opens the box. Being ready to leave now depends on the line, so
    // neither the state nor the tool's count moves until the box starts to hide.
    look->MC_AnimationDone(MC_StateType::ItemLookAt);
    EXPECT_TRUE(box->IsVisible());
    EXPECT_EQ(look->state, SceneActionMulti::State::AfterActionChanges) << "the line is not seen yet";
    EXPECT_EQ(tool->runs, 0);

    // The line has only just appeared, so the request to hide takes effect once its least show
    // time is over. The loop stops at the first sign of hiding, before the box need be gone, and
    // gives up after 180 frames, or 3 seconds.
    box->HideDialog();
    for (int i = 0; i < 180 && !box->IsHiding(); ++i) engine.Frame(); // past the line's least show time
    // The mask is needed because the Animation bit is set by now as well, so comparing the whole
    // value with ReadyToLeave would fail.
    EXPECT_EQ(look->tasksDoneFlags & SceneActionMulti::ReadyToLeave, SceneActionMulti::ReadyToLeave);
    EXPECT_EQ(look->state, SceneActionMulti::State::ReadyToLeave);
    EXPECT_EQ(tool->runs, 1) << "the tools of the line's hiding run once";
}

TEST_F(GeneralAction, ARestartStopsTheFinishThatWaitsForItsSound)
{
    // The sound lasts about 18 frames at 60 a second. The 40 frames after the restart run well
    // past its end, so a finish that was still waiting would have switched the action off by then.
    Sound(look, 0.3f);
    RunToAnimation();
    look->MakeActionChanges();
    ASSERT_EQ(look->state, SceneActionMulti::State::WaitingToFinsh);
    look->Restart(false);
    engine.RunFrames(40);
    EXPECT_TRUE(look->gameObject()->activeSelf()) << "the old finish does not undo the restart";
    EXPECT_EQ(look->state, SceneActionMulti::State::NotStarted);
}

// An inventory branch of the item: the key's handler with its use action.
class InventoryUse : public ActionWorld {
protected:
    // Builds the branch as the item expects it: the inventory handler lies under the door's
    // object, and under it a branch with its own action handler, a holder that names the key, and
    // the action that uses it. The key itself is a separate object outside the door.
    InventoryUse()
    {
        SceneItemActionHandler* h = Item("Door");
        GameObject* branchesObject = GameObject::Create("InventoryHandler", h->gameObject()->parent());
        branches = branchesObject->AddComponent<SceneItemInventoryHandler>();
        GameObject* branch = GameObject::Create("Key", branchesObject);
        SceneItemActionHandler* keyHandler = branch->AddComponent<SceneItemActionHandler>();
        key = GameObject::Create("KeyObject")->AddComponent<InventoryObject>();
        branch->AddComponent<InventoryObjectHolder>()->SetInventoryObject(key);
        use = Action<SceneActionMulti>(keyHandler, "Unlock");
        use->useInventoryObject = true;
        // Without an animation her arrival makes the changes at once, so in the test below Arrive
        // stands for the whole run.
        use->actionAnim = ActionAnim::None;
        engine.Frame();
    }
    SceneItemInventoryHandler* branches = nullptr;
    InventoryObject* key = nullptr;
    SceneActionMulti* use = nullptr;
};

TEST_F(InventoryUse, ARestartGivesTheObjectBackAndWantedAgainOnlyWhenThisRunEvaluatedIt)
{
    struct Case {
        const char* what;
        bool run;
        bool finishAtOnce;
        bool reusable; // the door takes the key again and again instead of wanting it once
        InventoryObject::State after;
        int wantedAfter; // times the branch lists the key as wanted
    };
    // The first row takes the key from the wanted list and uses it up, so the restart has to undo
    // both. In the second the key was in the reusable list and must not turn up as wanted: 0. In
    // the last two the expected count is 1 and not 2, so a restart must not add a second entry for
    // a key that is already listed.
    const Case cases[] = {
        {"a run that used it", true, false, false, InventoryObject::State::InInventory, 1},
        {"a run that reused it", true, false, true, InventoryObject::State::InInventory, 0},
        {"begun, not yet at its changes", false, false, false, InventoryObject::State::InInventory, 1},
        {"finished at once", false, true, false, InventoryObject::State::InInventory, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one key and one branch, so each starts with the key switched on and in
        // the inventory, and with both lists emptied before the key goes into one of them.
        key->gameObject()->SetActive(true);
        key->state = InventoryObject::State::InInventory;
        branches->desiredObjects.clear();
        branches->reusableObjects.clear();
        (c.reusable ? branches->reusableObjects : branches->desiredObjects).emplace_back(key);
        use->ActionBegin();
        if (c.run) heroine->Arrive();
        if (c.finishAtOnce) use->FinishImmediately();
        // A reusable key is left out, because it is not expected to be used up.
        if (c.run && !c.reusable) {
            ASSERT_EQ(key->state, InventoryObject::State::Used) << "used up on the door";
        }
        use->Restart(true);
        EXPECT_EQ(key->state, c.after);
        EXPECT_TRUE(key->gameObject()->activeSelf());
        EXPECT_EQ(std::count(branches->desiredObjects.begin(), branches->desiredObjects.end(), key), c.wantedAfter);
        EXPECT_TRUE(use->gameObject()->activeSelf());
        EXPECT_EQ(use->state, SceneActionMulti::State::NotStarted);
    }
}

// Her side as the layer sees her: counts the refreshes of her directions.
class RefreshCounter : public Behaviour, public ILayerHeroine {
public:
    void InsertIntoNewLayer() override {}
    void ResetMoveGoal() override {}
    int GetCurrentTileIndex() override { return -1; }
    bool ReadyForSceneAction() override { return true; }
    void TapPointFromUser(Vector2, bool, bool) override {}
    void RefreshDirectionsForNewTiles() override { ++refreshes; }
    int refreshes = 0;
};

TEST_F(GeneralAction, SwitchingATileGroupOnMakesHerLookAtHerDirectionsAgain)
{
    auto* counter = heroine->gameObject()->AddComponent<RefreshCounter>();
    GameObject* stairs = GameObject::Create("HiddenStairs", layerObject);
    stairs->AddComponent<StairGroupScript>();
    // Both objects are off beforehand, so the update really switches them on.
    stairs->SetActive(false);
    GameObject* holder = GameObject::Create("Holder", layerObject);
    // The group sits on a child, so switching the holder on brings a tile group into play without
    // the holder being one itself.
    GameObject::Create("Floor", holder)->AddComponent<GroundGroupScript>();
    holder->SetActive(false);
    look->activate = {stairs, holder};
    // Called directly, without a run, so that nothing but the switching can add to the count.
    look->UpdateObjectsAndImages();
    EXPECT_TRUE(stairs->activeSelf());
    EXPECT_EQ(counter->refreshes, 1) << "a flight is a tile group too; an object holding a group is not one";
}

// The gates between the Hall and the Workshop, both closed: a side door and a passage.
class GatesToOpen : public GeneralAction {
protected:
    GatesToOpen()
    {
        hall = GameObject::Create("Hall", layerObject)->AddComponent<RoomScript>();
        workshop = GameObject::Create("Workshop", layerObject)->AddComponent<RoomScript>();
        door = Gate<HorizontalGate>("Door");
        passage = Gate<VerticalGate>("Passage");
        engine.Frame();
    }
    template <class G>
    G* Gate(const char* name)
    {
        GameObject* o = GameObject::Create(name, layerObject);
        // The object stays off until both rooms are set, so the gate does not wake with its sides
        // still empty.
        o->SetActive(false);
        G* gate = o->AddComponent<G>();
        gate->roomLeft = hall;
        gate->roomRight = workshop;
        o->SetActive(true);
        return gate;
    }
    RoomScript* hall = nullptr;
    RoomScript* workshop = nullptr;
    HorizontalGate* door = nullptr;
    VerticalGate* passage = nullptr;
};

TEST_F(GatesToOpen, ItsChangesOpenItsRoomGates)
{
    ASSERT_FALSE(door->IsOpen());
    ASSERT_FALSE(passage->IsOpen());
    // With no animation the arrival in RunToAnimation is enough to make the changes, and
    // MakeActionChanges need not be called.
    look->actionAnim = ActionAnim::None;
    look->roomGate = door;
    // The action can name one gate in roomGate and more in roomGates, and opens those from both.
    // The empty handle is passed over with a warning while the others still open.
    look->roomGates = {Handle<IActionRoomGate>(passage), Handle<IActionRoomGate>()};
    RunToAnimation();
    EXPECT_TRUE(door->IsOpen());
    EXPECT_TRUE(passage->IsOpen());
    // Access is checked in both directions: an open gate must connect its two rooms whichever one
    // she starts from.
    EXPECT_TRUE(hall->HasAccessToRoom(workshop));
    EXPECT_TRUE(workshop->HasAccessToRoom(hall));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "There is a null gate on action LookPlease remove it."));
}

class GateContent : public ContentTest {};

TEST_F(GateContent, AGeneralActionNamesTheRoomGatesItOpens)
{
    // The same two fields as they are written in a scene. The single gate gives its component type
    // with the reference, while the entry in the list gives just the id; both forms must resolve
    // to a gate, and neither may be reported as an error.
    Write("scenes/Gates.json", R"({"objects": [
        {"id": "hall", "name": "Hall", "components": [{"type": "RoomScript"}]},
        {"id": "workshop", "name": "Workshop", "components": [{"type": "RoomScript"}]},
        {"id": "door", "name": "Door", "components": [{"type": "HorizontalGate", "fields": {
            "roomLeft": {"ref": "hall", "type": "RoomScript"}, "roomRight": {"ref": "workshop", "type": "RoomScript"}}}]},
        {"id": "passage", "name": "Passage", "components": [{"type": "VerticalGate", "fields": {
            "roomLeft": {"ref": "hall", "type": "RoomScript"}, "roomRight": {"ref": "workshop", "type": "RoomScript"}}}]},
        {"name": "Unbolt", "components": [{"type": "SceneActionMulti", "fields": {
            "roomGate": {"ref": "door", "type": "HorizontalGate"}, "roomGates": [{"ref": "passage"}]}}]}]})");
    EXPECT_EQ(SceneErrors("scenes/Gates.json"), std::vector<std::string>{});
}

} // namespace
