// The action switch: the first choice whose condition object is on gives the action every request
// goes to; the choice holds while that action cannot be left.

#include "items/CompositeProbe.h"
#include "items/actions/SceneActionSwitch.h"

namespace {

// Builds switches over probe actions, which record the calls forwarded to them, and compares those
// records after each request. A choice pairs a condition object with an action; the switch
// searches its queue in order and passes focus, begin, restart and finish on to what it chose.
// Tests change the conditions between requests to show when the switch chooses again and when it
// must hold. The last test builds composites through the handler instead.
class Switches : public CompositeWorld {
protected:
    // An item "Portrait" whose list holds one switch; its actions are children of the switch.
    SceneActionSwitch* MakeSwitch()
    {
        // Each call makes a new item and replaces this pointer, so the handler belongs to the
        // switch made last.
        handler = Item("Portrait");
        return Action<SceneActionSwitch>(handler, "ActionSwitch");
    }
    void AddChoice(SceneActionSwitch* s, GameObject* condition, SceneAction* action)
    {
        // The order of the calls is the order of the search, so a choice without a condition must
        // be added after those it is the fallback for.
        SceneActionSwitch::ActionChooser c;
        c.activeObject = condition;
        c.action = action;
        s->actionQueue.push_back(c);
    }

    SceneItemActionHandler* handler = nullptr;
};

TEST_F(Switches, TheFirstChoiceWhoseConditionHoldsIsChosen)
{
    struct Case {
        const char* what;
        bool lampOn, lampParentOn;
        bool secondHasAction;
        const char* expected; // "" for none
    };
    const Case cases[] = {
        {"condition on", true, true, true, "Lit"},
        {"condition off: the last choice without a condition is the fallback", false, true, true, "Dark"},
        {"a condition on under a switched-off parent still holds", true, false, true, "Lit"},
        {"the first choice that holds has no action: none, later ones not tried", false, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneActionSwitch* s = MakeSwitch();
        // The marker sits under a parent so that its own flag and the parent's can differ. In the
        // third case the marker is on and the parent off, and Lit is still expected: only the
        // object's own flag counts.
        GameObject* parent = GameObject::Create("Lamp", layerObject);
        GameObject* lit = GameObject::Create("LitMarker", parent);
        lit->SetActive(c.lampOn);
        parent->SetActive(c.lampParentOn);
        AddChoice(s, lit, Probe(s->gameObject(), "Lit"));
        ProbeAction* dark = Probe(s->gameObject(), "Dark");
        // In the last case the lamp is off, this choice holds with no action, and the search ends
        // there although the third choice offers Dark.
        AddChoice(s, nullptr, c.secondHasAction ? dark : nullptr);
        AddChoice(s, nullptr, dark);

        SceneAction* chosen = s->UpdateCurrentAction();
        EXPECT_EQ(chosen ? chosen->name() : std::string(), c.expected);
        EXPECT_EQ(handler->UpdateActionsAndFindCurrent() == s, chosen != nullptr) << "with none chosen the handler passes over it";
        EXPECT_EQ(s->ShouldBeSkipped(), chosen == nullptr);
    }
}

TEST_F(Switches, WithNothingToChooseFocusIsLoggedAndTheSwitchCountsAsDone)
{
    SceneActionSwitch* empty = MakeSwitch();
    empty->AddFocus();
    EXPECT_TRUE(log.Contains("SceneActionSwitch Could not choose an action ActionSwitch"));
    EXPECT_TRUE(empty->IsDeactivated());
    EXPECT_TRUE(empty->IsWaitingToBeDeactivated());
    EXPECT_TRUE(empty->CanLeaveAction());
    EXPECT_FALSE(empty->ShouldShowIcon());
    // With no action to ask, the stop point falls back to the switch's own position.
    EXPECT_EQ(empty->StopPoint().x, empty->transform().position().x);
    SceneActionSwitch::ActionChooser none;
    EXPECT_EQ(none.ToString(), "ActionChooser left null right null");
}

TEST_F(Switches, TheChoiceHoldsWhileTheActionRunsAndMovesWithTheConditionBetweenFocusAndBegin)
{
    SceneActionSwitch* s = MakeSwitch();
    GameObject* lamp = GameObject::Create("LampOn", layerObject);
    ProbeAction* lit = Probe(s->gameObject(), "Lit");
    ProbeAction* dark = Probe(s->gameObject(), "Dark");
    AddChoice(s, lamp, lit);
    AddChoice(s, nullptr, dark);

    // Focus chooses Lit while the lamp is on. The begin chooses again, finds the lamp off, and
    // moves the focus to Dark before beginning it.
    s->AddFocus();
    lamp->SetActive(false);
    s->ActionBegin();
    EXPECT_EQ(Take(), (std::vector<std::string>{"focus Lit", "unfocus Lit", "focus Dark", "begin Dark"}))
        << "the icon moves to the new choice before it begins";

    // The lamp now speaks for Lit, but Dark cannot be left, so the next begin goes to Dark again,
    // without a new focus call. Once Dark can be left, the next update moves to Lit.
    dark->canLeave = false;
    lamp->SetActive(true);
    EXPECT_EQ(s->UpdateCurrentAction(), dark) << "a running action keeps the choice";
    s->ActionBegin();
    EXPECT_EQ(Take(), (std::vector<std::string>{"begin Dark"}));
    dark->canLeave = true;
    EXPECT_EQ(s->UpdateCurrentAction(), lit);

    // Both entries get the restart, the one not chosen too, and the flag for "all" is passed on.
    s->Restart(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"restart all Lit", "restart all Dark"}));
    EXPECT_EQ(s->GetCurrentAction(), lit) << "a restart keeps the choice";
}

TEST_F(Switches, AfterTheChosenActionIsOffTheSwitchSwitchesItselfOff)
{
    SceneActionSwitch* s = MakeSwitch();
    ProbeAction* at = Probe(s->gameObject(), "AtOnce");
    AddChoice(s, nullptr, at);
    // A choice has to be made before the finish, so that there is an action to pass it to.
    s->UpdateCurrentAction();
    s->FinishAction();
    EXPECT_FALSE(s->gameObject()->activeSelf()) << "in the same call when the action is already off";
    EXPECT_TRUE(log.Contains("DisableWhenActionIsDisabled done AtOnce False"));

    SceneActionSwitch* later = MakeSwitch();
    ProbeAction* slow = Probe(later->gameObject(), "Slow");
    // This probe stays on after its finish, so the switch has to keep looking at it frame by
    // frame. The test turns it off by hand, and one frame later the switch follows.
    slow->finishLater = true;
    AddChoice(later, nullptr, slow);
    later->UpdateCurrentAction();
    later->FinishAction();
    engine.RunFrames(2);
    EXPECT_TRUE(later->gameObject()->activeSelf()) << "waits while the action is on";
    slow->gameObject()->SetActive(false);
    engine.RunFrames(1);
    EXPECT_FALSE(later->gameObject()->activeSelf());
}

TEST_F(Switches, TheHandlerAddsTheCompositeKinds)
{
    handler = Item("Cupboard");
    struct Case {
        ActionSubType kind;
        const char* child;
    };
    for (const Case& c : {Case{ActionSubType::ActionSwitch, "ActionSwitch"}, Case{ActionSubType::ActionToggle, "ActionToggle"},
                          Case{ActionSubType::ActionSideSelector, "SideSelector"}}) {
        SCOPED_TRACE(c.child);
        GameObject* added = handler->AddAction(c.kind);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->name(), c.child);
        IActionSubHandler* entry = added->GetComponent<IActionSubHandler>();
        ASSERT_NE(entry, nullptr);
        // All three kinds answer ActionSwitch here, so this value cannot tell a toggle or a side
        // selector from a switch.
        EXPECT_EQ(entry->GetActionType(), ActionSubType::ActionSwitch);
        EXPECT_GE(added->childCount(), 1) << "its editor set-up adds the looks it forwards to";
    }
}

} // namespace
