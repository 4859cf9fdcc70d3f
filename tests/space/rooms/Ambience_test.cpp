// A room's ambience: its sound list, loops locked to the game clock (a clip without length from
// 0), the whole-ambience fades and the single-sound fades of a sound switch, and the records of
// running fades.

#include <gtest/gtest.h>

#include "platform/audio/AudioTestSupport.h"
#include "platform/content/ContentRoot.h"
#include "platform/engine/Time.h"
#include "platform/io/TestFolder.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/timeline/TimelinePlayer.h"
#include "space/rooms/AmbienceHandler.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

class Ambience : public AudioTest {
protected:
    // A looping sound of `seconds` at volume, on a new child of the ambience object.
    AudioSource* Loop(const char* name, float seconds, float volume, GameObject* parent = nullptr)
    {
        GameObject* o = GameObject::Create(name, parent ? parent : ambience);
        auto* s = o->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->loop = true;
        s->volume = volume;
        s->SetClip(AudioClip::Tone(name, seconds, 220.0f));
        return s;
    }
    // The handler, made once the sounds are in place (it lists them when it wakes).
    AmbienceHandler* Handler()
    {
        ambience->SetActive(false);
        AmbienceHandler* h = ambience->AddComponent<AmbienceHandler>();
        ambience->SetActive(true);
        return h;
    }
    void Seconds(float s) { engine.RunFrames(static_cast<int>(std::lround(s * 60.0f))); }

    GameObject* ambience = GameObject::Create("RoomAmbience");
};

TEST_F(Ambience, LoopsPlayAtTheGameTimeModuloTheirLengthAndAClipWithoutLengthFromZero)
{
    AudioSource* short_ = Loop("Short", 1.5f, 0.5f);
    AudioSource* long_ = Loop("Long", 2.5f, 0.5f);
    AudioSource* empty = Loop("Empty", 0.0f, 0.5f);
    AudioSource* off = Loop("Off", 1.0f, 0.5f);
    off->gameObject()->SetActive(false);
    AmbienceHandler* handler = Handler();
    EXPECT_EQ(handler->Sounds().size(), 3u) << "the switched-off child is not listed";

    Seconds(1.9f);
    handler->StartFadeIn(0.0f);
    EXPECT_TRUE(log.Contains("PlayAll"));
    EXPECT_NEAR(short_->time(), std::fmod(Time::time(), 1.5f), 1e-4f);
    EXPECT_NEAR(long_->time(), std::fmod(Time::time(), 2.5f), 1e-4f);
    EXPECT_EQ(empty->time(), 0.0f);
    EXPECT_FALSE(off->isPlaying());

    // Stopped and started again later, each is where it would be had it played all along.
    handler->StopAll();
    Seconds(3.3f);
    AmbienceHandler::PlayAtCalculatedTime(*long_);
    Seconds(0.7f);
    AmbienceHandler::PlayAtCalculatedTime(*short_);
    EXPECT_NEAR(short_->time(), std::fmod(Time::time(), 1.5f), 1e-4f);
    EXPECT_NEAR(long_->time(), std::fmod(Time::time(), 2.5f), 0.02f);
}

TEST_F(Ambience, WholeFadesRiseToTheNormalVolumesAndFallThenStop)
{
    AudioSource* hum = Loop("Hum", 4.0f, 0.6f);
    AudioSource* air = Loop("Air", 3.0f, 0.3f);
    AmbienceHandler* handler = Handler();

    handler->StartFadeIn(2.0f);
    Seconds(1.0f);
    EXPECT_NEAR(hum->volume, 0.3f, 0.02f);
    EXPECT_NEAR(air->volume, 0.15f, 0.02f);
    Seconds(1.1f);
    EXPECT_NEAR(hum->volume, 0.6f, 0.02f);
    EXPECT_FALSE(handler->fadeInCoroutine);

    handler->StartFadeOut(1.0f);
    Seconds(0.5f);
    EXPECT_TRUE(hum->isPlaying());
    EXPECT_NEAR(hum->volume, 0.3f, 0.03f);
    Seconds(0.6f);
    EXPECT_FALSE(hum->isPlaying());
    EXPECT_FALSE(air->isPlaying());
    EXPECT_LT(hum->volume, 0.05f) << "the sounds keep their lowered volumes";
    EXPECT_FALSE(handler->fadeOutCoroutine);

    // A fade-in of no time plays them at the volumes they have.
    const float lowered = hum->volume;
    handler->StartFadeIn(0.0f);
    EXPECT_TRUE(hum->isPlaying());
    EXPECT_EQ(hum->volume, lowered);

    // A fade-out of 0.01 s has no time left and stops everything at its first step.
    handler->StartFadeOut(0.01f);
    EXPECT_FALSE(hum->isPlaying());
    EXPECT_FALSE(handler->fadeOutCoroutine);
}

TEST_F(Ambience, SingleSoundFadesOfListedAndUnlistedSoundsAndStopAllClearsTheirRecords)
{
    // An ambience whose only sound is the switch's.
    AudioSource* buzz = Loop("Buzz", 2.0f, 0.4f);
    AmbienceHandler* handler = Handler();
    AudioSource* stranger = Loop("Stranger", 2.0f, 0.5f);

    handler->StopPlayWithFade(0.5f, buzz);
    EXPECT_TRUE(log.Contains("AmbienceHandler audioSource is already stoppedBuzz"));

    handler->StartPlayWithFade(0.5f, buzz);
    handler->StartPlayWithFade(0.5f, stranger);
    EXPECT_TRUE(log.Contains("audioSource was not added to ambience list Stranger"));
    Seconds(0.25f);
    EXPECT_NEAR(buzz->volume, 0.2f, 0.02f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(buzz->volume, 0.4f);
    EXPECT_FALSE(handler->arrayOffNewFades[0]);
    EXPECT_TRUE(stranger->isPlaying());
    EXPECT_EQ(stranger->volume, 0.0f) << "an unlisted sound plays on silently";

    handler->StopPlayWithFade(0.5f, buzz);
    Seconds(0.6f);
    EXPECT_TRUE(buzz->isPlaying()) << "faded to silence, it plays on";
    EXPECT_EQ(buzz->volume, 0.0f);

    // A fade of no time ends at once; StopAll stops running fades and clears their records.
    handler->StartPlayWithFade(0.0f, buzz);
    EXPECT_FLOAT_EQ(buzz->volume, 0.4f);
    EXPECT_FALSE(handler->arrayOffNewFades[0]);
    handler->StartPlayWithFade(1.0f, buzz);
    EXPECT_TRUE(handler->arrayOffNewFades[0]);
    handler->StopAll();
    EXPECT_FALSE(handler->arrayOffNewFades[0]);
    EXPECT_FALSE(buzz->isPlaying());
    const float stoppedAt = buzz->volume;
    Seconds(0.2f);
    EXPECT_EQ(buzz->volume, stoppedAt) << "the stopped fade raises it no more";
}

} // namespace

TEST_F(Ambience, TheTimelineItPlaysIsTheOneItsPlayerHolds)
{
    // A looping timeline under the ambience, read from a content folder of the test's own.
    const std::string oldRoot = ContentRoot::Get();
    const TestFolder content;
    ContentRoot::Set(content.path());
    std::filesystem::create_directories(std::filesystem::path(content.path()) / "timelines");
    for (const char* name : {"a", "b"})
        std::ofstream(std::filesystem::path(content.path()) / "timelines" / (std::string(name) + ".json")) << R"({"duration": 2, "tracks": []})";
    TimelineAsset::ClearCache();

    AmbienceHandler* bare = Handler();
    EXPECT_FALSE(bare->HasTimeline());
    EXPECT_FALSE(bare->IsTimeLineAssetEqualTo(nullptr));

    GameObject* room = GameObject::Create("Room");
    GameObject* holder = GameObject::Create("Ambience", room);
    auto* player = GameObject::Create("Swing", holder)->AddComponent<TimelinePlayer>();
    ASSERT_FALSE(player->timeline.Set("timelines/a.json"));
    holder->SetActive(false);
    AmbienceHandler* handler = holder->AddComponent<AmbienceHandler>();
    holder->SetActive(true);
    TimelinePlayer other;
    ASSERT_FALSE(other.timeline.Set("timelines/b.json"));
    EXPECT_TRUE(handler->HasTimeline());
    EXPECT_TRUE(handler->IsTimeLineAssetEqualTo(player->asset()));
    EXPECT_FALSE(handler->IsTimeLineAssetEqualTo(other.asset())) << "another timeline";
    EXPECT_FALSE(handler->IsTimeLineAssetEqualTo(nullptr));

    TimelineAsset::ClearCache();
    ContentRoot::Set(oldRoot);
}
