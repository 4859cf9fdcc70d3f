/*
 * Checks how an item's action handler walks its list of entries: which one is current, when one is
 * finished, skipped, focused, begun or restarted, and when the handler reports that nothing is
 * left. The entries are recording doubles that count calls and answer from plain fields, so a test
 * sets the answers, calls the handler and reads the counts. A finished entry is recognised by its
 * object being switched off. Tests that step through the list first ask for an update or a focus,
 * which picks the current entry that the later calls act on.
 */
#include "core/layer/LayerWorld.h"
#include "items/actions/SceneAction.h"
#include "items/actions/SceneActionMulti.h"
#include "items/actions/SceneActionStop.h"
#include "items/scene/SceneItem.h"
#include "items/actions/SceneItemActionHandler.h"
#include "items/inventory/SceneItemInventoryHandler.h"

namespace {

// An entry that records what the handler asks of it.
class Entry : public SceneAction {
public:
    void AddFocus() override { ++focused; }
    // A begin that arrives after the entry has finished raises both counters, so begunWhenFinished
    // is a part of begun and tells a late request from a timely one.
    void ActionBegin() override
    {
        ++begun;
        if (IsDeactivated()) ++begunWhenFinished;
    }
    // Keeps the flags in the order they came, so a test sees both how often the entry was made
    // current and with which flag.
    void SetToCurrent(bool itemIsActivated) override { setToCurrent.push_back(itemIsActivated); }
    bool ShouldBeSkipped() override { return skip; }
    bool IsWaitingToBeDeactivated() override { return waiting; }
    void UpdateIcon() override { ++iconUpdates; }

    int focused = 0;
    int begun = 0;
    int begunWhenFinished = 0;
    int iconUpdates = 0;
    std::vector<bool> setToCurrent;
    bool skip = false;
    bool waiting = false;
};

// Stand-ins named like the kinds the handler tells apart by class name.
class SceneActionRemove : public Entry {};
class SceneActionRestart : public Entry {};
class SceneActionInactive : public Entry {};

enum class Kind { Plain, Remove, Restart, Inactive };

struct EntryPlan {
    std::string name;
    Kind kind = Kind::Plain;
};

// The class created is what matters, since the handler goes by class name. The null return is
// reached only with a value outside the four kinds.
Entry* AddEntry(GameObject* handler, const EntryPlan& plan)
{
    GameObject* o = GameObject::Create(plan.name, handler);
    switch (plan.kind) {
    case Kind::Plain: return Add<Entry>(o);
    case Kind::Remove: return Add<SceneActionRemove>(o);
    case Kind::Restart: return Add<SceneActionRestart>(o);
    case Kind::Inactive: return Add<SceneActionInactive>(o);
    }
    return nullptr;
}

// One item "Lamp_01" on the first layer with an "ActionHandler" holding the given entries.
class ActionHandlers : public LayerWorld {
protected:
    // The item component is added last, after the handler, its entries and whatever more puts
    // below the object, so the children are in place when it arrives. With no plans the handler
    // starts empty.
    void Build(const std::vector<EntryPlan>& plans, std::function<void(GameObject& item)> more = {})
    {
        Load({0}, {}, [&](int, GameObject& rooms) {
            GameObject* object = GameObject::Create("Lamp_01", &rooms);
            GameObject* h = GameObject::Create("ActionHandler", object);
            handler = Add<SceneItemActionHandler>(h);
            for (const EntryPlan& plan : plans) entries.push_back(AddEntry(h, plan));
            if (more) more(*object);
            item = Add<SceneItem>(object);
        });
    }
    // Compares by identity with the entries the test made. The result -1 stands for no current
    // entry, and equally for a current one that is not in the list.
    int CurrentIndex()
    {
        IActionSubHandler* current = handler->CurrentSubHandler();
        for (size_t i = 0; i < entries.size(); ++i)
            if (current == entries[i]) return static_cast<int>(i);
        return -1;
    }
    bool Off(int i) { return !entries[static_cast<size_t>(i)]->gameObject()->activeSelf(); }

    SceneItem* item = nullptr;
    SceneItemActionHandler* handler = nullptr;
    std::vector<Entry*> entries;
};

TEST_F(ActionHandlers, TheCurrentEntryIsTheFirstThatCanStillRun)
{
    struct Case {
        const char* what;
        std::vector<bool> active, skip, waiting;
        int expected; // -1: none
    };
    // In the second case entry 0 is skipped and switched off, so the choice falls on entry 1. In
    // the third the only entry is still on but waiting to be switched off, which rules it out and
    // leaves none.
    const Case cases[] = {
        {"finished first entry", {false, true, true}, {false, false, false}, {false, false, false}, 1},
        {"skippable first entry", {true, true}, {true, false}, {false, false}, 1},
        {"only entry finishing", {true}, {false}, {true}, -1},
        {"every entry skipped", {true, true}, {true, true}, {false, false}, -1},
    };
    // Only the item is wanted here, as the parent of the handlers made below.
    Build({});
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh handler below the same item per case.
        GameObject* h = GameObject::Create("Handler" + std::to_string(n++), item->gameObject());
        // The handler and entries members are pointed at this case's objects, because CurrentIndex
        // and Off read them.
        handler = h->AddComponent<SceneItemActionHandler>();
        entries.clear();
        for (size_t i = 0; i < c.active.size(); ++i) {
            Entry* e = GameObject::Create("Entry" + std::to_string(i), h)->AddComponent<Entry>();
            e->gameObject()->SetActive(c.active[i]);
            e->skip = c.skip[i];
            e->waiting = c.waiting[i];
            entries.push_back(e);
        }
        handler->UpdateActionsAndFindCurrent();
        EXPECT_EQ(CurrentIndex(), c.expected);
        // An entry is expected off if it started off or was skipped. One that is waiting keeps its
        // object on, although it cannot be current.
        for (size_t i = 0; i < entries.size(); ++i)
            EXPECT_EQ(Off(static_cast<int>(i)), !c.active[i] || c.skip[i]) << "a skipped entry finishes at once";
    }
}

TEST_F(ActionHandlers, ASkippedEntryFinishesAtOnceAndIsLogged)
{
    Build({{"SkippedState"}, {"LookAtState"}});
    entries[0]->skip = true;
    handler->UpdateActionsAndFindCurrent();
    EXPECT_TRUE(Off(0));
    EXPECT_EQ(CurrentIndex(), 1);
    EXPECT_TRUE(log.Contains("Lamp_01 SkippedState SceneItemActionHandlerIs Skipping Action "));
}

TEST_F(ActionHandlers, EntriesRunOneAfterTheOtherAndTheLastIsKept)
{
    Build({{"LookAtState"}, {"OperateState"}});
    Entry* look = entries[0];
    Entry* operate = entries[1];
    // The doubles only count, so nothing finishes by itself: after this begin the first entry
    // stays current until the test finishes it.
    handler->AddFocus();
    handler->ActionBegin();
    EXPECT_EQ(look->begun, 1);
    EXPECT_EQ(operate->begun, 0);

    // A finished action switches its own object off; the next begin runs the next entry.
    look->FinishAction();
    handler->ActionBegin();
    EXPECT_EQ(look->begun, 1);
    EXPECT_EQ(operate->begun, 1);
    EXPECT_EQ(CurrentIndex(), 1);

    // With every entry finished the last one stays current: the begin reaches it (the kinds drop
    // such a request) and nothing else begins.
    operate->FinishAction();
    handler->ActionBegin();
    EXPECT_EQ(CurrentIndex(), 1);
    EXPECT_EQ(look->begun, 1);
    EXPECT_EQ(operate->begunWhenFinished, 1);
}

TEST_F(ActionHandlers, GoToNextActionFinishesTheCurrentAndFocusesTheNext)
{
    Build({{"LookAtState"}, {"OperateState"}});
    handler->AddFocus();
    // One call does the whole step: it finishes LookAtState, makes OperateState current with the
    // focus the handler already has, and begins it.
    handler->BeginNextAction();
    EXPECT_TRUE(Off(0));
    EXPECT_EQ(CurrentIndex(), 1);
    EXPECT_EQ(entries[1]->focused, 1);
    EXPECT_EQ(entries[1]->setToCurrent, std::vector<bool>{true}) << "the handler's focus is passed on";
    EXPECT_EQ(entries[1]->begun, 1);
    EXPECT_TRUE(log.Contains("GotoNextAction currentAction LookAtState"));

    handler->GoToNextAction(false);
    EXPECT_TRUE(log.Contains("No more actions on actionHandler ActionHandler"));
    EXPECT_EQ(entries[1]->begun, 1);
    EXPECT_EQ(CurrentIndex(), 1) << "a finished last entry stays current";
}

TEST_F(ActionHandlers, ARemoveEntryStaysAndAsksForRemoval)
{
    Build({{"RemoveState", Kind::Remove}, {"LookAtState"}});
    handler->UpdateActionsAndFindCurrent();
    EXPECT_TRUE(handler->ShouldRemoveItem());
    // Moving on does not finish a remove entry: it stays on and current, and LookAtState behind it
    // gets no turn. The request for removal lasts while the entry's object is on, and is gone
    // after the update that follows switching it off.
    handler->BeginNextAction();
    EXPECT_FALSE(Off(0));
    EXPECT_EQ(CurrentIndex(), 0);
    EXPECT_EQ(entries[1]->begun, 0);

    entries[0]->gameObject()->SetActive(false);
    handler->UpdateActionsAndFindCurrent();
    EXPECT_FALSE(handler->ShouldRemoveItem());
}

TEST_F(ActionHandlers, AnInactiveMarkerBeginsAndRefreshesNothing)
{
    Build({{"InactiveState", Kind::Inactive}, {"LookAtState"}});
    handler->UpdateActionsAndFindCurrent();
    // The marker stands first in the list, and neither the begin nor the refresh is passed on to
    // it. A restart entry in the same place does get its icon refreshed.
    handler->ActionBegin();
    handler->UpdateActionsAndIcons();
    EXPECT_EQ(entries[0]->begun, 0);
    EXPECT_EQ(entries[0]->iconUpdates, 0);
}

TEST_F(ActionHandlers, ARestartEntryIsFocusedOnRefreshAndARestartLoopIsAbandoned)
{
    Build({{"RestartState", Kind::Restart}, {"LookAtState"}});
    handler->UpdateActionsAndFindCurrent();
    handler->UpdateActionsAndIcons();
    EXPECT_EQ(entries[0]->focused, 1);
    EXPECT_EQ(entries[0]->iconUpdates, 1);

    entries[1]->gameObject()->SetActive(false);
    // LookAtState was switched off above to show that the restart turns it on again. The restart
    // entry is first in the list, so starting over leads straight back to it; the handler logs two
    // errors and gives up instead of going round without end.
    handler->RestartAllActions(true);
    EXPECT_FALSE(Off(1)) << "every entry is switched on";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Restart loop RestartState"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Restart loop SceneActionRestart RestartState scene Level"));
}

TEST_F(ActionHandlers, TheWatchCallsBackOnceNoPlainEntryIsLeft)
{
    Build({{"LookAtState"}, {"RemoveState", Kind::Remove}});
    int done = 0;
    handler->CallBackWhenActionsAreDone([&] { ++done; });
    // The second request is refused while the first watch runs. Its callback would add 100, so the
    // later check for exactly 1 also proves that it was dropped and not queued.
    handler->CallBackWhenActionsAreDone([&] { done += 100; });
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "RunUntilAllActionsAreDone is already started"));
    engine.RunFrames(2);
    EXPECT_EQ(done, 0);

    entries[0]->FinishAction();
    // One frame is enough for the watch to notice. RemoveState is still on at this point, but a
    // remove entry does not hold the watch up.
    engine.RunFrames(1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(handler->IsWatchingActions());

    // Only a remove entry left: called back at once.
    handler->CallBackWhenActionsAreDone([&] { ++done; });
    EXPECT_EQ(done, 2);
    // An empty callback is accepted: with no plain entry left the watch ends at once and there is
    // nothing to call.
    handler->CallBackWhenActionsAreDone({});
    EXPECT_FALSE(handler->IsWatchingActions());
}

TEST_F(ActionHandlers, FinishActionsBeforeSkipsTheEarlierEntries)
{
    Build({{"LookAtState"}, {"TouchState"}, {"ExitState"}, {"AfterState"}});
    // An unknown name must change nothing. A walk that finished entries until it met the name
    // would switch off all four here.
    handler->FinishActionsBefore("Missing");
    EXPECT_FALSE(Off(0));
    handler->FinishActionsBefore("ExitState");
    EXPECT_TRUE(Off(0));
    EXPECT_TRUE(Off(1));
    EXPECT_FALSE(Off(2));
    EXPECT_FALSE(Off(3));
}

TEST_F(ActionHandlers, TheLastEntryOfAnInventoryBranchDropsTheSelection)
{
    SceneItemActionHandler* branch = nullptr;
    Entry* branchEntry = nullptr;
    Build({{"LookAtState"}}, [&](GameObject& object) {
        GameObject* branches = GameObject::Create("InventoryHandler", &object);
        Add<SceneItemInventoryHandler>(branches);
        GameObject* b = GameObject::Create("Key", branches);
        branch = Add<SceneItemActionHandler>(b);
        Add<InventoryObjectHolder>(b)->obj = key;
        // This entry is kept apart from the entries list, so CurrentIndex and Off do not see it
        // and the test asks its object directly.
        branchEntry = AddEntry(b, {"UseKeyState"});
    });
    inventory->SelectObject(key);
    ASSERT_TRUE(inventory->ObjectIsSelected());
    // The update gives the branch its current entry, which the next call finishes. It is also the
    // branch's last, and here that clears the selected object where an ordinary handler would log
    // that no actions are left.
    branch->UpdateActionsAndFindCurrent();
    branch->GoToNextAction(false);
    EXPECT_FALSE(inventory->ObjectIsSelected());
    EXPECT_FALSE(branchEntry->gameObject()->activeSelf());
    EXPECT_FALSE(log.Contains("No more actions on actionHandler"));
}

TEST_F(ActionHandlers, AddActionMakesTheNamedChildOfEachKind)
{
    Build({});
    struct Case {
        ActionSubType kind;
        const char* child;
        ActionSubType made;
    };
    // The column made holds the type the new action reports for itself. It differs from the
    // requested kind in the last two rows, where the child's name follows the request but the
    // action is of another type.
    const Case cases[] = {
        {ActionSubType::LookAt, "LookAtState", ActionSubType::LookAt},
        {ActionSubType::Touch, "TouchState", ActionSubType::Touch},
        {ActionSubType::Operate, "OperateState", ActionSubType::Operate},
        {ActionSubType::Stop, "StopState", ActionSubType::Stop},
        {ActionSubType::Hide, "HideState", ActionSubType::Hide},
        {ActionSubType::Remove, "RemoveState", ActionSubType::Remove},
        {ActionSubType::Inactivate, "InactiveState", ActionSubType::Inactivate},
        {ActionSubType::Timer, "TimerState", ActionSubType::Timer},
        {ActionSubType::HorizontalRoomGate, "EnterRoomState", ActionSubType::Stop}, // a side door's walk is a stop
        {ActionSubType::Locked, "LockState", ActionSubType::LookAt}, // a locked action answers its animation
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.child);
        GameObject* child = handler->AddAction(c.kind);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->name(), c.child);
        EXPECT_EQ(child->parent(), handler->gameObject());
        ASSERT_NE(child->GetComponent<SceneAction>(), nullptr);
        EXPECT_EQ(child->GetComponent<SceneAction>()->GetActionType(), c.made);
    }
    // AddNewAction takes its kind from newType. A kind it cannot make gives null and a log line,
    // so callers have to check the result.
    handler->newType = ActionSubType::Dialog;
    EXPECT_EQ(handler->AddNewAction(), nullptr);
    EXPECT_TRUE(log.Contains("Not implemented Dialog"));
}

} // namespace
