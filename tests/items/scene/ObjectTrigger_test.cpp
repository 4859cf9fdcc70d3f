/*
 * Tests a trigger that shows one object and switches off those in a list when the heroine steps on
 * it. The first test runs a table of repeat modes and time limits, looking once right after the
 * entry and once after the limit has passed. The second enters twice within one limit to show that
 * the clock runs from the first entry.
 */
#include "items/scene/ObjectTrigger.h"
#include "items/scene/TriggerWorld.h"

namespace {

class ObjectTriggers : public TriggerWorld {
protected:
    void SetUp() override
    {
        LoadWithTriggers([this](GameObject& rooms) {
            trigger = MakeTrigger<ObjectTrigger>(rooms, "Sign_01", T);
            sign = GameObject::Create("Sign", &rooms);
            sign->SetActive(false);
            gone = GameObject::Create("Gone", &rooms);
            trigger->objectToActivate = sign;
            trigger->deactivateObjects = {Handle<GameObject>(gone)};
        });
    }
    // She steps off the trigger's tile and back on.
    void Enter() { Walk({T + 5, T}); }

    ObjectTrigger* trigger = nullptr;
    GameObject* sign = nullptr;
    GameObject* gone = nullptr;
};

TEST_F(ObjectTriggers, TheObjectShowsForItsTimeAndOneTimeTriggersGoOnceItIsShownOrHiddenAgain)
{
    using Mode = ObjectTrigger::RepeatMode;
    struct Case {
        const char* what;
        Mode mode;
        bool hasTimelimit;
        float seconds;
        bool shownAfter, removedAtOnce, removedAfter;
    };
    // The last three flags are shownAfter, removedAtOnce and removedAfter: the middle one is read
    // right after she enters, the others 1.2 s later. With a limit of 0 s even a one-time trigger
    // stays on.
    const Case cases[] = {
        {"one time, no limit", Mode::OneTime, false, 0, true, true, true},
        {"every time, no limit", Mode::EveryTime, false, 0, true, false, false},
        {"one time, 1 s", Mode::OneTime, true, 1, false, false, true},
        {"every time, 1 s", Mode::EveryTime, true, 1, false, false, false},
        {"a limit of 0 s shows it for good", Mode::OneTime, true, 0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one trigger, and an earlier one may have switched it off, left the sign
        // showing and hidden the other object.
        trigger->gameObject()->SetActive(true);
        sign->SetActive(false);
        gone->SetActive(true);
        trigger->mode = c.mode;
        trigger->hasTimelimit = c.hasTimelimit;
        trigger->activeSeconds = c.seconds;
        Enter();
        EXPECT_TRUE(sign->activeSelf());
        EXPECT_FALSE(gone->activeSelf()) << "its lists are switched";
        EXPECT_EQ(!trigger->gameObject()->activeSelf(), c.removedAtOnce);
        Pass(1.2f);
        EXPECT_EQ(sign->activeSelf(), c.shownAfter);
        EXPECT_EQ(!trigger->gameObject()->activeSelf(), c.removedAfter);
    }
}

TEST_F(ObjectTriggers, ComingBackWhileTheObjectStillShowsDoesNotExtendItsTime)
{
    trigger->mode = ObjectTrigger::RepeatMode::EveryTime;
    trigger->hasTimelimit = true;
    trigger->activeSeconds = 1.0f;
    Enter();
    Pass(0.6f);
    Enter();
    EXPECT_EQ(trigger->TimesStarted(), 2);
    // This makes 1.2 s of waiting since the first start but only 0.6 s since the second, so a sign
    // whose time had been restarted would still show here.
    Pass(0.6f);
    EXPECT_FALSE(sign->activeSelf()) << "hidden 1 s after the first start";
}

} // namespace
