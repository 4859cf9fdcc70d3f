// The prologue's closing cutscene, played through by taps as a player meets it: the chat item
// (column 4, where she lands) plays it. The worker walks over from the Workshop and she steps
// toward him; each of the four lines holds at its end until a tap, with its speaker's head and
// talk animation; the last one shows the cancel button. After the last tap the screen covers and
// a 2 s EndScene clip ends the scene: the sounds fade over 1.8 s and the first level's scene
// loads 1.9 s after the clip's start.

#include "scenarios/LevelRun.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "characters/skeleton/MC_SkeletonController.h"
#include "platform/engine/StateDump.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kEndClipStart = 7.4f; // the cover and the EndScene clip, on the timeline


float TimelineTime(const nlohmann::json& dump)
{
    return dump["timelines"].empty() ? -1.0f : dump["timelines"][0]["time"].get<float>();
}

} // namespace

class DialogueScenario : public LevelRun {
protected:
    DialogueScenario()
    {
        hooks.onStart = [] {
            StateDump::SetProvider("gameVolume", [] {
                AudioSystem* audio = AudioSystem::Current();
                AudioMixer* mixer = audio ? audio->Mixer(std::string("mixers/Game.json")) : nullptr;
                float dB = 0.0f;
                if (!mixer || !mixer->GetFloat("GameVolume", dB)) return nlohmann::ordered_json(nullptr);
                return nlohmann::ordered_json(dB);
            });
            // Her skeleton's animation on its first track.
            StateDump::SetProvider("heroineAnimation", [] {
                LevelContext* level = LevelContext::Current();
                MC_Script* heroine = level ? level->Heroine<MC_Script>() : nullptr;
                MC_SkeletonController* skeleton = heroine ? heroine->Skeleton() : nullptr;
                AnimatedSkeleton* animated = skeleton ? skeleton->SkeletonAnimation() : nullptr;
                const TrackEntry* entry = animated ? animated->animationState()->GetCurrent(0) : nullptr;
                return entry ? nlohmann::ordered_json(entry->animation().name) : nlohmann::ordered_json(nullptr);
            });
        };
    }
};

TEST_F(DialogueScenario, TheClosingCutsceneHoldsEachLineUntilATapThenCoversAndEndsTheScene)
{
    // The timeline starts at about 3.5 s; its lines end (and hold) at 4.2, 5.2, 6.2 and 7.2 s of it.
    const std::string script = At(kSettled, "icon Chat") + At(7.95f, "screenshot " + Path("line1.png")) + At(8.0f, "tap 640 300") +
                               At(9.25f, "screenshot " + Path("line2.png")) + At(9.3f, "tap 640 300") + At(10.6f, "tap 640 300") +
                               At(11.9f, "tap 640 300") + At(12.9f, "screenshot " + Path("cover.png"));
    std::vector<float> times = {5.0f, 7.8f, 7.95f, 8.5f, 9.25f, 11.8f, 7.2f};
    for (float t = 12.0f; t < 14.6f; t += 0.05f) times.push_back(t);
    constexpr size_t kHerLine = 6; // inside her first line
    const std::vector<nlohmann::json> dumps = Play(script, times);
    ASSERT_EQ(dumps.size(), times.size());
    for (const auto& d : dumps) ASSERT_FALSE(d.is_null());

    // The walk: the timeline has the game; the worker walks toward her.
    EXPECT_EQ(dumps[0]["inputState"], "TimelineInput");
    EXPECT_EQ(Worker(dumps[0])["animation"], "Worker_Walk");
    EXPECT_LT(Worker(dumps[0])["position"][0].get<float>(), 4.0f);

    // Her first line holds at its end until the tap, with her head and the continue button.
    struct Line {
        int dump;
        const char* text;
        const char* head;
        const char* button;
    };
    const Line lines[] = {{1, "Are you the one who keeps the lights on here?", "Solenne", "Continue"},
                          {2, "Are you the one who keeps the lights on here?", "Solenne", "Continue"},
                          {3, "When the fuses let me, miss.", "Worker", "Continue"},
                          {5, "Then walk softly. Go on, I have work to do.", "Worker", "Cancel"}};
    for (const Line& l : lines) {
        SCOPED_TRACE(l.text);
        const nlohmann::json& dialog = dumps[static_cast<size_t>(l.dump)]["dialog"];
        EXPECT_EQ(dialog["text"], l.text);
        EXPECT_EQ(dialog["head"], l.head);
        EXPECT_EQ(dialog["button"], l.button);
    }
    EXPECT_FLOAT_EQ(TimelineTime(dumps[1]), 4.2f);
    EXPECT_FLOAT_EQ(TimelineTime(dumps[2]), 4.2f) << "held until the tap";
    EXPECT_FLOAT_EQ(TimelineTime(dumps[5]), 7.2f) << "the last line is held too";
    EXPECT_EQ(Worker(dumps[3])["animation"], "Worker_Talk") << "he talks through his line";
    EXPECT_EQ(dumps[kHerLine]["heroineAnimation"], "Solenne_LookRightStandRight_Subtle") << "she looks at him as she speaks";
    EXPECT_EQ(dumps[3]["heroineAnimation"], "Solenne_Idle") << "then her idle again";
    EXPECT_LT(std::abs(HeroineX(dumps[3]) - Worker(dumps[3])["position"][0].get<float>()), 2.0f) << "they stand together";

    // After the last tap: the EndScene clip's start on the game clock, from the first dump in it.
    size_t first = 7;
    while (first < dumps.size() && TimelineTime(dumps[first]) < kEndClipStart) ++first;
    ASSERT_LT(first, dumps.size());
    const float clipStart = dumps[first]["time"].get<float>() - (TimelineTime(dumps[first]) - kEndClipStart);
    size_t next = first;
    while (next < dumps.size() && dumps[next]["activeScene"] == "0_b_Prologue") ++next;
    ASSERT_LT(next, dumps.size()) << "the next scene loads";
    EXPECT_EQ(dumps[next]["activeScene"], "1_a_Arrival");
    EXPECT_NEAR(dumps[next]["time"].get<float>() - clipStart, 1.9f, 0.08f);
    // The game volume fades from 0 dB down to silence over 1.8 s; the cover comes up.
    float previous = 1.0f;
    for (size_t i = first + 2; i < next; ++i) {
        SCOPED_TRACE(dumps[i]["time"].dump());
        const float elapsed = dumps[i]["time"].get<float>() - clipStart;
        const float volume = dumps[i]["gameVolume"].get<float>();
        EXPECT_TRUE(volume < previous || volume <= -80.0f) << volume << " after " << previous;
        if (elapsed > 1.85f) {
            EXPECT_LT(volume, -70.0f) << "silent by 1.8 s";
        } else if (elapsed < 1.7f) {
            EXPECT_GT(volume, -70.0f) << "still fading";
        }
        previous = volume;
        if (elapsed > 1.55f) {
            EXPECT_EQ(dumps[i]["covered"], true);
        }
    }

    // The pictures: her line with her head, the cover coming up over the Hall.
    const PngPixels line(Path("line2.png"));
    const PngPixels cover(Path("cover.png"));
    ASSERT_GT(line.width(), 0);
    ASSERT_GT(cover.width(), 0);
    EXPECT_GT(BrightnessAround(line, 95, 95, 30), 60.0) << "the head picture at the box's left";
    EXPECT_LT(BrightnessAround(cover, 320, 400, 200), BrightnessAround(line, 320, 400, 200) * 0.7);
}
