// The NPC's dialogue animation track on the NPC fixture: what each kind of clip plays, the NPC
// taken out of timeline control, a clip at the graph's first frame acting one frame later, and a
// changed default idle that outlasts the timeline.

#include "NpcFixture.h"

#include "platform/content/ContentRoot.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/timeline/TimelineSystem.h"

namespace {

using State = NPC_SkeletonController::State;

class NpcDialogTrack : public NpcTest {
protected:
    NpcDialogTrack()
    {
        previousRoot = ContentRoot::Get();
        ContentRoot::Set(dir.File(""));
        TimelineAsset::ClearCache();
    }
    ~NpcDialogTrack() override
    {
        TimelineAsset::ClearCache();
        ContentRoot::Set(previousRoot);
    }
    // A player of a one-clip timeline (2 s from 0) with those params, bound to npc.
    TimelinePlayer* Dialog(const std::string& params, NPC_SkeletonController* npc)
    {
        std::filesystem::create_directories(dir.File("timelines"));
        const std::string file = "timelines/T" + std::to_string(++count) + ".json";
        std::ofstream(dir.File(file)) << R"({"duration": 2, "tracks": [{"type": "OLD_SpineDialogStateTrack", "name": "N",
            "clips": [{"start": 0, "duration": 2, "params": )" + params + "}]}]}";
        GameObject* o = GameObject::Create("Director");
        o->SetActive(false);
        auto* p = o->AddComponent<TimelinePlayer>();
        EXPECT_FALSE(p->timeline.Set(file));
        p->playOnAwake = false;
        p->wrapMode = TimelineWrapMode::None;
        p->SetBinding("N", npc);
        o->SetActive(true);
        return p;
    }

    std::string previousRoot;
    int count = 0;
    TimelineSystem system{engine};
};

} // namespace

TEST_F(NpcDialogTrack, EachClipKindPlaysItsAnimationsOnceOutOfTimelineControl)
{
    struct Case {
        const char* params;
        const char* at01; // playing 0.1 s in
        const char* at1;  // playing 1 s in, after the one-shot
    };
    const Case cases[] = {
        {R"({"animation": "Wave"})", "Wave", "Idle"},
        {R"({"animation": "Wave", "afterLoop": "Nod"})", "Wave", "Nod"},
        {R"({"afterLoop": "Nod"})", "Nod", "Nod"},
        {R"({})", "Idle", "Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params);
        NPC_SkeletonController* npc = Npc("Actor");
        engine.RunFrames(1);
        npc->StartTimelineAnimationControl();
        npc->StartAnimationWithMixTime(Ref("Walk"), true, -1.0f, nullptr);
        TimelinePlayer* p = Dialog(c.params, npc);
        p->Play();
        // The first frame's step is 0: the clip waits for the next one; the mixer has released him.
        EXPECT_EQ(Playing(npc), "Idle");
        EXPECT_EQ(npc->state, State::Idle);
        Run(0.1f);
        EXPECT_EQ(Playing(npc), c.at01);
        Run(0.9f);
        EXPECT_EQ(Playing(npc), c.at1);
        EXPECT_NE(npc->state, State::Timeline);
        Destroy(p->gameObject());
        Destroy(npc->gameObject());
        engine.RunFrames(1);
    }
}

TEST_F(NpcDialogTrack, AnAfterLoopAloneChangesTheDefaultIdleForGood)
{
    NPC_SkeletonController* npc = Npc("Actor");
    engine.RunFrames(1);
    TimelinePlayer* p = Dialog(R"({"afterLoop": "Nod"})", npc);
    p->Play();
    Run(2.5f);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(npc->state, State::Idle);
    npc->StartAnimationThenDefault(Ref("Wave"));
    Run(0.7f);
    EXPECT_EQ(Playing(npc), "Nod") << "after the timeline his idle is still the clip's loop";
}
