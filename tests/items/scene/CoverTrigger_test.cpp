/*
 * Checks how long a cover trigger keeps its object hidden once it has been walked on, by putting
 * one trigger and its veil into a loaded layer and repeating the same walk with different
 * activeSeconds.
 */
#include "items/scene/CoverTrigger.h"
#include "items/scene/TriggerWorld.h"

namespace {

class CoverTriggers : public TriggerWorld {
protected:
    void SetUp() override
    {
        LoadWithTriggers([this](GameObject& rooms) {
            cover = MakeTrigger<CoverTrigger>(rooms, "Cover_01", T);
            veil = GameObject::Create("Veil", &rooms);
            cover->triggerObject = veil;
        });
    }
    CoverTrigger* cover = nullptr;
    GameObject* veil = nullptr;
};

TEST_F(CoverTriggers, TheObjectHidesForGoodOrForItsSecondsAfterWhichTheTriggerIsRemoved)
{
    struct Case {
        float activeSeconds;
        bool shownAgain;
    };
    for (const Case c : {Case{-1.0f, false}, Case{0.0f, false}, Case{1.0f, true}}) {
        SCOPED_TRACE(c.activeSeconds);
        // A timed round switches the trigger off, and every round hides the veil, so both are
        // restored before the next walk.
        cover->gameObject()->SetActive(true);
        veil->SetActive(true);
        manager->UnactivateAllTriggers();
        cover->activeSeconds = c.activeSeconds;
        Walk({T});
        EXPECT_FALSE(veil->activeSelf());
        // 1.2 s outlasts the one-second cover, while 0 and -1 both hide for good.
        Pass(1.2f);
        EXPECT_EQ(veil->activeSelf(), c.shownAgain);
        EXPECT_EQ(cover->gameObject()->activeSelf(), !c.shownAgain) << "removed only after a timed cover";
    }
}

} // namespace
