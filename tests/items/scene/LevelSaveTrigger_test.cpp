/*
 * Tests a level's save trigger: it switches its object off at start when the level has no saving,
 * and its repeating mode saves only after a strict minimum gap. The second test calls StartTrigger
 * directly and reads TimesStarted around the call, so nobody has to walk.
 */
#include "items/scene/LevelSaveTrigger.h"
#include "items/scene/TriggerWorld.h"
#include "platform/engine/Time.h"

namespace {

class LevelSaveTriggers : public TriggerWorld {
protected:
    void SetUp() override
    {
        LoadWithTriggers([this](GameObject& rooms) { save = MakeTrigger<LevelSaveTrigger>(rooms, "Save_01", T); });
    }
    LevelSaveTrigger* save = nullptr;
};

TEST_F(LevelSaveTriggers, ALevelWithoutLevelSavingLosesItsSaveTriggersAtStart)
{
    Pass(0.1f);
    EXPECT_FALSE(save->gameObject()->activeSelf()) << "no build settings are chosen";
}

TEST_F(LevelSaveTriggers, EveryTimeModeSavesOnlyWhenMoreThanItsMinimumHasPassed)
{
    Pass(0.1f); // its start has removed it (no level saving here); switched on again by hand
    save->gameObject()->SetActive(true);
    const float now = Time::time();
    struct Case {
        float sinceLastSave;
        int fired;
    };
    // The limit itself is too early: a gap of 20.0 s fires nothing, 20.5 s fires once.
    for (const Case c : {Case{20.0f, 0}, Case{20.5f, 1}, Case{5.0f, 0}}) {
        SCOPED_TRACE(c.sinceLastSave);
        const int before = save->TimesStarted();
        // Rewritten for each case, because a save sets it to now.
        save->time = now - c.sinceLastSave;
        save->StartTrigger();
        EXPECT_EQ(save->TimesStarted() - before, c.fired);
        if (c.fired) {
            EXPECT_FLOAT_EQ(save->time, now);
        }
    }
    save->mode = LevelSaveTrigger::RepeatMode::OneTime;
    save->StartTrigger();
    EXPECT_FALSE(save->gameObject()->activeSelf()) << "a one-time save removes its trigger";
}

} // namespace
