#pragma once

// A temporary content root with a fresh engine (ContentTest), a timeline system hooked into it, a
// step of 0.25 s so timeline times stay exact, and a recording track type "TestTrack" whose clip
// behaviours write their notices into a journal and whose mixer keeps the weights it saw.

#include "platform/content/ContentFixture.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/timeline/TimelineSystem.h"

#include <string>
#include <vector>

struct RecordedFrame {
    std::string label;
    FrameInfo info;
    bool hadTarget = false;
};

struct MixerFrame {
    float time = 0.0f;
    std::vector<float> weights;
};

// Filled by the TestTrack behaviours and mixers; cleared by each fixture.
struct TimelineRecord {
    std::vector<std::string> notices; // "<label>.<notice>"
    std::vector<RecordedFrame> frames;
    std::vector<MixerFrame> mixer;
    static TimelineRecord& Get();
};

class TimelineTest : public ContentTest {
protected:
    TimelineTest()
    {
        TimelineAsset::ClearCache();
        TimelineRecord::Get() = {};
        engine.SetStep(0.25f);
    }
    ~TimelineTest() override { TimelineAsset::ClearCache(); }

    // An object holding a player of the timeline file, not playing on awake, bound as given.
    TimelinePlayer* MakePlayer(const std::string& file, TimelineWrapMode wrap = TimelineWrapMode::Hold)
    {
        GameObject* o = GameObject::Create("Director");
        o->SetActive(false);
        auto* p = o->AddComponent<TimelinePlayer>();
        EXPECT_FALSE(p->timeline.Set(file));
        p->playOnAwake = false;
        p->wrapMode = wrap;
        o->SetActive(true);
        return p;
    }

    TimelineSystem system{engine};
};
