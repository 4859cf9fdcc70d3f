/*
 * Counts what a layer's trigger manager does to its triggers as she walks from tile to tile. The
 * manager keeps a list of triggers for each tile and a list of current ones; entering a tile
 * starts the triggers that were not yet current and resets those left behind. Registration fills
 * the tile lists, and a trigger that can no longer run is dropped from a list only when that tile
 * is entered. Walks are ignored while a timeline holds the input.
 */
#include "items/scene/TimelineTrigger.h"
#include "items/scene/TriggerWorld.h"

#include <map>

namespace {

// A trigger that counts its starts, resets and taps.
class CountingTrigger : public TriggerScript {
public:
    // The base runs first and the count is added to it, so the walk test can compare this count
    // with TimesStarted.
    void StartTrigger() override
    {
        TriggerScript::StartTrigger();
        ++started;
    }
    void PrepareForRestart() override
    {
        TriggerScript::PrepareForRestart();
        ++reset;
    }
    void TapOnLayer() override { ++taps; }
    int started = 0;
    int reset = 0;
    int taps = 0;
};

// A trigger object below parent with its "TriggerArea" on tile, width tiles wide.
class Triggers : public TriggerWorld {
protected:
    void SetUp() override
    {
        LoadWithTriggers([this](GameObject& rooms) {
            GameObject* group = GameObject::Create("Hall", &rooms);
            // Wide covers T and T + 1 and so overlaps Narrow on T + 1, which lets one step start
            // two triggers or leave only one of them.
            wide = MakeTrigger<CountingTrigger>(*group, "Wide_01", T, 2);
            narrow = MakeTrigger<CountingTrigger>(rooms, "Narrow_02", T + 1);
            far = MakeTrigger<CountingTrigger>(rooms, "Far_03", T + 3);
            // Inner and Shut share the tile of Far, so their absence from its list comes from the
            // nesting and from the inactive parent, not from their place.
            inner = MakeTrigger<CountingTrigger>(*far->gameObject(), "Inner_04", T + 3);
            GameObject* closed = GameObject::Create("Closed", &rooms);
            shut = MakeTrigger<CountingTrigger>(*closed, "Shut_05", T + 3);
            closed->SetActive(false);
            // Sits on tile 0, to show that a report of 0 is treated like no tile and does not
            // start it.
            corner = MakeTrigger<CountingTrigger>(rooms, "Corner_00", 0);
            later = MakeTrigger<CountingTrigger>(rooms, "Later_06", T + 6);
            later->gameObject()->SetActive(false);
        });
    }

    CountingTrigger *wide = nullptr, *narrow = nullptr, *far = nullptr, *inner = nullptr, *shut = nullptr,
                    *corner = nullptr, *later = nullptr;
};

TEST_F(Triggers, ActiveTriggersAreRegisteredOnEachTileOnceWithoutNestedOrSwitchedOffOnes)
{
    EXPECT_EQ(manager->TriggersOnTile(T), std::vector<TriggerScript*>{wide});
    EXPECT_EQ(manager->TriggersOnTile(T + 1), (std::vector<TriggerScript*>{wide, narrow}));
    EXPECT_EQ(manager->TriggersOnTile(T + 3), std::vector<TriggerScript*>{far}) << "not one below a trigger or an inactive object";
    EXPECT_TRUE(manager->TriggersOnTile(T + 6).empty());

    manager->FindAndInsertAllTriggers(&manager->transform());
    EXPECT_EQ(manager->TriggersOnTile(T + 1).size(), 2u) << "registering again changes nothing";
    EXPECT_TRUE(manager->TriggersOnTile(-1).empty());
    EXPECT_TRUE(manager->TriggersOnTile(100000).empty());
    // This list is wider than the tile lists: it also holds Inner, Shut and Later, which are on no
    // tile.
    EXPECT_EQ(manager->Triggers().size(), 7u) << "every trigger below, inactive ones included";
}

TEST_F(Triggers, WalksStartEnteredTriggersOnceAndResetTheOnesLeftBehind)
{
    struct Counts {
        int started, reset;
    };
    struct Case {
        const char* what;
        std::vector<int> walk;
        std::map<std::string, Counts> expected;
        std::vector<std::string> current;
    };
    // In the back and forth case, T + 1 starts Wide and Narrow, T resets Narrow alone, and T + 1
    // starts Narrow a second time. Wide stays current throughout, hence one start and no reset.
    // Tile 48 * 30 is the first index past the grid.
    const std::vector<Case> cases = {
        {"two tiles of one trigger", {T, T + 1}, {{"Wide_01", {1, 0}}, {"Narrow_02", {1, 0}}}, {"Wide_01", "Narrow_02"}},
        {"the same tile again", {T, T, T}, {{"Wide_01", {1, 0}}}, {"Wide_01"}},
        {"off its tiles onto none", {T, T + 1, T + 5}, {{"Wide_01", {1, 1}}, {"Narrow_02", {1, 1}}}, {}},
        {"back and forth", {T + 1, T, T + 1}, {{"Wide_01", {1, 0}}, {"Narrow_02", {2, 1}}}, {"Wide_01", "Narrow_02"}},
        {"tile 0 and no tile keep the current list", {T, 0, -1}, {{"Wide_01", {1, 0}}, {"Corner_00", {0, 0}}}, {"Wide_01"}},
        {"beyond the grid", {T, 48 * 30, 100000}, {{"Wide_01", {1, 0}}}, {"Wide_01"}},
        {"nested and switched-off triggers never start", {T + 3}, {{"Far_03", {1, 0}}, {"Inner_04", {0, 0}}, {"Shut_05", {0, 0}}}, {"Far_03"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to come before the counters are cleared, because it resets the triggers still
        // current from the previous case and those resets would be counted in this one.
        manager->UnactivateAllTriggers();
        std::map<TriggerScript*, int> firedBefore;
        for (TriggerScript* t : manager->Triggers()) {
            auto* counting = static_cast<CountingTrigger*>(t);
            counting->started = counting->reset = 0;
            // TimesStarted runs on from case to case, so only its growth is compared.
            firedBefore[t] = t->TimesStarted();
        }
        Walk(c.walk);
        for (TriggerScript* t : manager->Triggers()) {
            auto* counting = static_cast<CountingTrigger*>(t);
            const auto it = c.expected.find(t->name());
            // A trigger the case does not mention must not have been started or reset.
            const Counts want = it == c.expected.end() ? Counts{0, 0} : it->second;
            EXPECT_EQ(counting->started, want.started) << t->name();
            EXPECT_EQ(counting->reset, want.reset) << t->name();
            EXPECT_EQ(t->TimesStarted() - firedBefore[t], want.started) << t->name();
        }
        std::vector<std::string> current;
        for (TriggerScript* t : manager->CurrentTriggers()) current.push_back(t->name());
        EXPECT_EQ(current, c.current);
    }
    // Wide starts once in each case but the last, and repeated reports of its tile add no line.
    EXPECT_EQ(log.Count("Trigger started Wide_01"), 6) << "one line per start";
}

TEST_F(Triggers, RemovedAndDisabledTriggersLeaveATileWhenItIsEnteredAndDoNotStart)
{
    wide->RemoveTrigger();
    narrow->SetEnabled(false);
    EXPECT_EQ(manager->TriggersOnTile(T).size(), 1u) << "kept until its tile is entered";
    Walk({T + 1});
    EXPECT_EQ(wide->started + narrow->started, 0);
    EXPECT_TRUE(manager->TriggersOnTile(T + 1).empty());
    EXPECT_TRUE(manager->CurrentTriggers().empty());
    // A tile list can therefore still name a trigger that will not start; being listed does not
    // mean being ready.
    EXPECT_EQ(manager->TriggersOnTile(T).size(), 1u) << "the other tile was not entered";
    EXPECT_TRUE(log.Contains(LogLevel::Log, "RemoveTrigger Wide_01"));
}

TEST_F(Triggers, ATriggerTheGameSwitchesOnIsRegisteredAgainWithoutDuplicates)
{
    // Later was inactive when the layer loaded and is on no tile yet. Switching its object on
    // through an ActivationObject is what registers it.
    ActivationObject* switcher = Add<ActivationObject>(GameObject::Create("Switch", layers[0]->gameObject()));
    switcher->activateObjects = {Handle<GameObject>(later->gameObject())};
    switcher->UpdateGameObjects(switcher->activateObjects, {});
    EXPECT_EQ(manager->TriggersOnTile(T + 6), std::vector<TriggerScript*>{later});
    later->EnabledByGame();
    EXPECT_EQ(manager->TriggersOnTile(T + 6).size(), 1u);
    Walk({T + 6});
    EXPECT_EQ(later->started, 1);
}

TEST_F(Triggers, NothingFiresWhileATimelineHoldsControlAndHerTileFiresWhenItEnds)
{
    Walk({T + 3});
    Level()->state = LevelManager::InputState::TimelineInput;
    Walk({T, T + 1});
    EXPECT_EQ(wide->started + narrow->started, 0);
    EXPECT_EQ(far->reset, 0) << "the current list stays as it was";
    EXPECT_EQ(manager->CurrentTriggers(), std::vector<TriggerScript*>{far});

    Level()->state = LevelManager::InputState::GameUserInput;
    manager->EndTimelineControl();
    // She already stood on T + 1 when the timeline held control. The ignored walk must not count
    // as having entered it, or this same tile would start nothing now.
    Walk({T + 1});
    EXPECT_EQ(wide->started, 1);
    EXPECT_EQ(narrow->started, 1);
    EXPECT_EQ(far->reset, 1);
}

TEST_F(Triggers, ACurrentTimelineTriggerHearsTheEndOfControlEvenWhenNeverStarted)
{
    auto* timeline = MakeTrigger<TimelineTrigger>(*manager->gameObject(), "Scene_07", T + 8);
    timeline->timelineHasControl = false;
    timeline->state = TimelineTrigger::State::WaitForTimeline; // cannot activate
    // The trigger is made after the layer has loaded, so it has to be put on its tile by hand.
    manager->InsertTrigger(timeline);
    Walk({T + 8});
    // Entering the tile made it current without starting it, and being current is enough to hear
    // the end of control.
    EXPECT_EQ(timeline->TimesStarted(), 0);
    manager->EndTimelineControl();
    EXPECT_FALSE(timeline->gameObject()->activeSelf()) << "a one-time trigger is removed at the end of control";
    EXPECT_EQ(timeline->state, TimelineTrigger::State::NotStartet);
}

TEST_F(Triggers, TapsAndTheLayerChangeReachOnlyTheCurrentTriggers)
{
    Walk({T + 1});
    manager->TapOnLayer();
    EXPECT_EQ(wide->taps + narrow->taps, 2);
    EXPECT_EQ(far->taps, 0);
    manager->UnactivateAllTriggers();
    EXPECT_EQ(wide->reset + narrow->reset, 2);
    EXPECT_TRUE(manager->CurrentTriggers().empty());
    Walk({T + 1});
    // The tile is the same as before, but with the current list emptied both triggers count as
    // newly entered.
    EXPECT_EQ(wide->started, 2) << "after the layer change her tile starts afresh";
    EXPECT_FALSE(manager->MC_ShouldStopOnActiveTrigger());
}

TEST_F(Triggers, NameIndexesReadTheNumberAfterTheFirstUnderscore)
{
    // The whole rest after the first underscore must be a number, so 7_b gives -1. Since 00 is a
    // valid 0, only -1 means that there is no index.
    const std::vector<std::pair<std::string, int>> cases = {
        {"Text_07", 7}, {"Text_12", 12}, {"Text_00", 0}, {"Music_7_b", -1}, {"Text", -1}, {"Text_x", -1}};
    for (const auto& [name, index] : cases) EXPECT_EQ(manager->IndexFromName(name), index) << name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, " name Text_x Rooms"));

    manager->CreateIndexesFromButton();
    // The number in the name gives way to the trigger's tile, written with at least two digits: 0
    // becomes 00, and 7 below becomes 07.
    EXPECT_EQ(wide->name(), "Wide_744");
    EXPECT_EQ(corner->name(), "Corner_00");
    // After this renaming no tile has a trigger to start until the triggers are registered again.
    EXPECT_TRUE(manager->TriggersOnTile(T).empty()) << "the lists are emptied";
    manager->NameTrigger(far->gameObject(), 7);
    EXPECT_EQ(far->name(), "Far_07");
}

} // namespace
