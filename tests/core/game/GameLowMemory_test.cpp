/*
 * Checks that a low memory notice drops the clips only the cache still owns, while a clip held
 * elsewhere stays the cached one.
 */
#include "core/game/GameWorld.h"

#include "platform/audio/AudioClip.h"

TEST_F(GameWorld, TheLowMemoryNoticeReleasesTheSoundsNoOneHolds)
{
    BootToFirstScene();
    AudioClip::ClearCache();
    const std::string held = std::filesystem::absolute("content/audio/Ambience.wav").string();
    const std::string dropped = std::filesystem::absolute("content/audio/AmbienceDrips.wav").string();
    const auto kept = AudioClip::Load(held);
    // The strong reference ends with this statement, so the cache is the clip's only owner.
    const std::weak_ptr<const AudioClip> gone = AudioClip::Load(dropped);
    ASSERT_FALSE(kept->empty());
    ASSERT_FALSE(gone.expired()) << "the cache holds it";

    engine.lowMemory.Raise();
    EXPECT_EQ(log.Count("GameManager OnLowMemory"), 1);
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(AudioClip::Load(held), kept);
    AudioClip::ClearCache();
}
