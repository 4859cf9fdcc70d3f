/*
 * Tests the state controller's protocol: who is asked, left, begun and told, and in which order.
 * Journal states and the change event write into one shared list, so a single comparison covers
 * calls and events together. A change asks the target first, then leaves the old state, begins the
 * new one and raises the event. The start state is entered by a frame and not when it is set,
 * which is why those tests run the engine.
 */
#include "characters/MC_State.h"
#include "characters/MC_StateController.h"
#include "characters/MC_StateParameters.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A state that writes every call it gets into a shared journal and can refuse, or chain, requests.
class JournalState : public MC_State {
public:
    // The journal is borrowed from the test class, and all states append to the same one.
    JournalState(std::string label, std::vector<std::string>* journal) : label_(std::move(label)), journal_(journal) {}

    bool CanChangeToState(MC_StateType oldState, const MC_StateParametersPtr& p) override
    {
        // Written before the answer is given, so a refused request still leaves a trace in the
        // journal.
        journal_->push_back(label_ + ".Can(" + MC_StateTypeName(oldState) + ")");
        lastParameters = p;
        return refuseFrom != static_cast<int>(oldState);
    }
    void StateBegin(const MC_StateParametersPtr& p) override
    {
        journal_->push_back(label_ + ".Begin");
        begunWith = p;
        // Runs after the journal entry and the stored request, so whatever a chained change writes
        // comes after this state's Begin.
        if (onBegin) onBegin();
    }
    void LeaveState(MC_StateType newState) override { journal_->push_back(label_ + ".Leave(" + MC_StateTypeName(newState) + ")"); }
    void UpdateFromController() override { journal_->push_back(label_ + ".Update"); }
    void TabPointFromUser(Vector2 p, bool doubleTap, bool tileCenter) override
    {
        // Writes x alone, cut to a whole number, then d or s for double or single and c or p for
        // centre or point. The tap (3, 4) with true, false becomes "Tap(3,dp)".
        journal_->push_back(label_ + ".Tap(" + std::to_string(static_cast<int>(p.x)) + "," + (doubleTap ? "d" : "s") +
                            (tileCenter ? "c" : "p") + ")");
    }
    void AnimDone() override { journal_->push_back(label_ + ".AnimDone"); }
    void AnimMakeActionChanges() override { journal_->push_back(label_ + ".ActionChange"); }

    // A request coming from this state is refused; -1 refuses none.
    int refuseFrom = -1;
    std::function<void()> onBegin;
    MC_StateParametersPtr lastParameters;
    MC_StateParametersPtr begunWith;

private:
    std::string label_;
    std::vector<std::string>* journal_;
};

class StateMachine : public ::testing::Test {
protected:
    StateMachine()
    {
        heroine = GameObject::Create("MainCharacter");
        idle = Add("Idle", MC_StateType::StandIdle);
        move = Add("Move", MC_StateType::StandMove);
        reach = Add("Reach", MC_StateType::ItemReach);
        hide = Add("Hide", MC_StateType::ItemHide);
        discovered = Add("Discovered", MC_StateType::Discovered);
        controller = heroine->AddComponent<MC_StateController>();
        // A component serves a state type once it is put in that type's slot; adding it to the
        // object is not enough to tell which type it answers for.
        for (auto& [type, state] : slots) controller->SetStateSlot(type, state);
        // The reach component serves ItemOperate too.
        controller->SetStateSlot(MC_StateType::ItemOperate, reach);
        // Events go into the same journal as the calls, which makes their relative order visible.
        events = controller->MC_OnStateChanged.Subscribe([this](MC_StateType from, MC_StateType to) {
            journal.push_back("event " + MC_StateTypeName(from) + "->" + MC_StateTypeName(to));
        });
    }

    JournalState* Add(const std::string& label, MC_StateType type)
    {
        auto* s = heroine->AddComponent<JournalState>(label, &journal);
        slots.emplace_back(type, s);
        return s;
    }

    // Enters a state and forgets what that wrote.
    void Enter(MC_StateType type)
    {
        controller->ChangeStateTo(type);
        // A failed ASSERT returns from this helper alone, so the calling test would still go on.
        ASSERT_EQ(controller->CurrentStateType(), type);
        journal.clear();
    }

    // Declared before the engine, so it is constructed first and destroyed last, and messages from
    // the engine's whole life fall within its own.
    LogCapture log;
    Engine engine;
    GameObject* heroine = nullptr;
    std::vector<std::pair<MC_StateType, JournalState*>> slots;
    JournalState *idle, *move, *reach, *hide, *discovered;
    MC_StateController* controller = nullptr;
    std::vector<std::string> journal;
    // Holds the subscription open; resetting it ends the delivery of events.
    Subscription events;
};

using Journal = std::vector<std::string>;

TEST_F(StateMachine, NoStateBeforeTheFirstFrameThenTheStartState)
{
    // The count value doubles as "no state", and GetCurrentState gives null to match.
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::_stateCount);
    EXPECT_EQ(controller->GetCurrentState(), nullptr);
    // Taps and animation events find no state to receive them.
    controller->TapPointFromUser({1, 1}, false, true);
    controller->AnimationDone();
    controller->MakeActionChanges();
    EXPECT_TRUE(journal.empty());

    controller->SetStartState(MC_StateType::StandMove);
    engine.Frame();
    // One frame does all of it: ask, begin, raise and update. There is no Leave entry, as no state
    // was current before.
    EXPECT_EQ(journal, (Journal{"Move.Can(_stateCount)", "Move.Begin", "event _stateCount->StandMove", "Move.Update"}));
    EXPECT_EQ(controller->GetCurrentState(), move);
    // The start state is entered without a request, so a StateBegin has to cope with null
    // parameters.
    EXPECT_EQ(move->begunWith, nullptr);
}

TEST_F(StateMachine, AnAcceptedChangeLeavesBeginsThenRaisesWithTheRequest)
{
    Enter(MC_StateType::StandIdle);
    auto request = std::make_shared<MC_ParametersStandMove>(MC_MoveSpeedType::run);
    controller->ChangeStateTo(MC_StateType::StandMove, request);
    EXPECT_EQ(journal, (Journal{"Move.Can(StandIdle)", "Idle.Leave(StandMove)", "Move.Begin", "event StandIdle->StandMove"}));
    // The very same request object arrives, not a copy of it.
    EXPECT_EQ(move->begunWith, request);
    EXPECT_EQ(log.Count("StateController ChangeStateTo StandMove currentState StandIdle"), 1);
}

TEST_F(StateMachine, RefusedAndRepeatedRequestsChangeNothing)
{
    struct Case {
        const char* what;
        MC_StateType from, request;
        bool logged;
    };
    // The logged column shows where a request stops. Repeating the current state ends before the
    // log line, while a missing component or a refusal is found after it.
    const Case cases[] = {
        {"the current state again", MC_StateType::StandIdle, MC_StateType::StandIdle, false},
        {"a state whose component is missing", MC_StateType::StandIdle, MC_StateType::Falling, true},
        {"hiding while discovered", MC_StateType::Discovered, MC_StateType::ItemHide, true},
    };
    // Hide refuses just this one origin, so the final part can show that it accepts another.
    hide->refuseFrom = static_cast<int>(MC_StateType::Discovered);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enter(c.from);
        // Enter logs its own state change, which would otherwise be counted below.
        log.Clear();
        controller->ChangeStateTo(c.request);
        EXPECT_EQ(controller->CurrentStateType(), c.from);
        // A Can entry is allowed here, since the refusing state has to be asked. Leave, Begin and
        // the event must not appear.
        for (const std::string& line : journal) {
            EXPECT_EQ(line.find(".Leave"), std::string::npos) << line;
            EXPECT_EQ(line.find(".Begin"), std::string::npos) << line;
            EXPECT_EQ(line.find("event"), std::string::npos) << line;
        }
        EXPECT_EQ(log.Count("StateController ChangeStateTo"), c.logged ? 1 : 0);
    }
    // Hiding from any other state is accepted.
    Enter(MC_StateType::StandIdle);
    controller->ChangeStateTo(MC_StateType::ItemHide);
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::ItemHide);
}

TEST_F(StateMachine, OperateRunsTheReachComponentUnderItsOwnNumber)
{
    Enter(MC_StateType::StandIdle);
    controller->ChangeStateTo(MC_StateType::ItemOperate);
    // The reach component is called, but the type in Leave, in the event and in CurrentStateType
    // is the requested one. Code that tells the two apart has to look at the type, as the
    // component is the same.
    EXPECT_EQ(journal, (Journal{"Reach.Can(StandIdle)", "Idle.Leave(ItemOperate)", "Reach.Begin", "event StandIdle->ItemOperate"}));
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::ItemOperate);
    EXPECT_EQ(controller->GetCurrentState(), reach);
}

TEST_F(StateMachine, ANestedChangeInsideBeginRaisesItsEventFirst)
{
    Enter(MC_StateType::StandIdle);
    move->onBegin = [this] {
        // The controller already counts the new state as current.
        journal.push_back("current " + MC_StateTypeName(controller->CurrentStateType()));
        controller->ChangeStateTo(MC_StateType::ItemReach);
    };
    controller->ChangeStateTo(MC_StateType::StandMove);
    // The outer event is raised after StateBegin returns, by which time the inner change is
    // complete. Listeners therefore hear StandMove->ItemReach first and StandIdle->StandMove last,
    // though ItemReach is current. The target of the latest event is no proof of the current
    // state.
    EXPECT_EQ(journal, (Journal{"Move.Can(StandIdle)", "Idle.Leave(StandMove)", "Move.Begin", "current StandMove",
                                "Reach.Can(StandMove)", "Move.Leave(ItemReach)", "Reach.Begin",
                                "event StandMove->ItemReach", "event StandIdle->StandMove"}));
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::ItemReach);
}

TEST_F(StateMachine, TapsAndAnimationEventsReachTheCurrentState)
{
    Enter(MC_StateType::StandMove);
    controller->TapPointFromUser({3, 4}, true, false);
    controller->AnimationDone();
    controller->MakeActionChanges();
    EXPECT_EQ(journal, (Journal{"Move.Tap(3,dp)", "Move.AnimDone", "Move.ActionChange"}));
}

TEST_F(StateMachine, ResetEntersTheStartStateAgainOnTheNextFrame)
{
    controller->SetStartState(MC_StateType::StandIdle);
    engine.Frame();
    controller->ChangeStateTo(MC_StateType::StandMove);
    journal.clear();
    controller->Reset();
    engine.Frame();
    // Reset does not drop the running state: the start state is asked with StandMove as its
    // origin, and Move is left in the normal way.
    EXPECT_EQ(journal, (Journal{"Idle.Can(StandMove)", "Move.Leave(StandIdle)", "Idle.Begin", "event StandMove->StandIdle",
                                "Idle.Update"}));
    // When the start state is already current nothing but the update happens.
    journal.clear();
    controller->Reset();
    engine.Frame();
    // The start state is not begun again, so anything it set up in its first StateBegin is not
    // renewed by a Reset.
    EXPECT_EQ(journal, (Journal{"Idle.Update"}));
}

TEST_F(StateMachine, ASubscriberThatLeavesStopsHearing)
{
    Enter(MC_StateType::StandIdle);
    events.Reset();
    controller->ChangeStateTo(MC_StateType::StandMove);
    // The change itself runs as before; just the event entry is gone.
    EXPECT_EQ(journal, (Journal{"Move.Can(StandIdle)", "Idle.Leave(StandMove)", "Move.Begin"}));
}

} // namespace
