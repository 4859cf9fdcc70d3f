/*
 * Checks that Engine::ReleaseUnusedAssets lets go of textures, skeletons and clips that nothing
 * uses, and that they come back on the next use. The back end is handed to the engine by each test
 * that needs it, because pictures are released through it, while skeletons and clips live in
 * static caches of their own. Each test loads assets, keeps some in use, releases, and then
 * compares the returned counts with what the back end still holds.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/content/AssetRef.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LifecycleRecorder.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/ui/Image.h"

namespace {

// Pictures of the project's content: two that objects show, one that none does.
constexpr const char* kShownSprite = "images/world/ViewCone.png";
constexpr const char* kShownImage = "images/ui/Achievements.png";
constexpr const char* kUnusedImage = "images/ui/AlertCircle.png";

class ReleaseUnusedAssetsTest : public EngineTest {
protected:
    ReleaseUnusedAssetsTest()
    {
        // The error is not looked at here. A failed Create shows as a null backend, which the
        // tests that draw or load pictures assert on first.
        GameError e;
        backend = HeadlessBackend::Create(64, 64, e);
        // The caches are static and can hold entries from an earlier test, which would spoil the
        // exact release counts.
        AudioClip::ClearCache();
        SkeletonData::ClearCache();
    }
    ~ReleaseUnusedAssetsTest() override
    {
        // backend is destroyed right after this body, before the base fixture, so it is detached
        // first to leave the engine no pointer to a dead back end.
        engine.SetImageBackend(nullptr);
        AudioClip::ClearCache();
        SkeletonData::ClearCache();
    }
    static std::string Full(const char* path)
    {
        // Set gives back an error that tests false on success. A bad path fails the test here but
        // still returns, so the caller carries on.
        SpriteAsset asset;
        EXPECT_FALSE(asset.Set(path));
        return asset.fullPath();
    }
    static std::string Sound(const char* path)
    {
        AudioClipAsset asset;
        EXPECT_FALSE(asset.Set(path));
        return asset.fullPath();
    }
    std::unique_ptr<HeadlessBackend> backend;
};

} // namespace

TEST_F(ReleaseUnusedAssetsTest, WhatALiveObjectUsesStaysAndTheRestGoesToBeReadAgainOnUse)
{
    ASSERT_TRUE(backend);
    engine.SetImageBackend(backend.get());
    // A sprite on a switched-off object still counts as used; so does an interface image.
    GameObject* wall = GameObject::Create("Wall");
    ASSERT_FALSE(wall->AddComponent<SpriteRenderer>()->sprite.Set(kShownSprite));
    wall->SetActive(false);
    ASSERT_FALSE(GameObject::Create("Badge")->AddComponent<Image>()->sprite.Set(kShownImage));
    const ImageId sprite = backend->LoadImage(Full(kShownSprite));
    const ImageId image = backend->LoadImage(Full(kShownImage));
    const ImageId unused = backend->LoadImage(Full(kUnusedImage));
    ASSERT_TRUE(sprite.valid() && image.valid() && unused.valid());

    GameError e;
    // The returned pointer is kept, which is what marks this skeleton as used. The Guard one below
    // is dropped at once and stays in the cache alone.
    const auto heldSkeleton = SkeletonData::Load(std::string("skeletons/Solenne.json"), e);
    ASSERT_TRUE(SkeletonData::Load(std::string("skeletons/Guard.json"), e)) << e.FullText();
    const auto heldClip = AudioClip::Load(Sound("audio/Ambience.wav"));
    // heldClip stays alive to the end of the test, so no other clip can take this address and an
    // equal address later means the same clip.
    const auto* heldClipAddress = heldClip.get();
    AudioClip::Load(Sound("audio/AmbienceDrips.wav"));

    const Engine::ReleasedAssets released = engine.ReleaseUnusedAssets();
    EXPECT_EQ(released.textures, 1);
    EXPECT_EQ(released.skeletons, 1);
    EXPECT_EQ(released.clips, 1);
    EXPECT_EQ(backend->texturesHeld(), 2);
    // The kept ones come from the caches unchanged; the dropped ones are read again.
    EXPECT_EQ(SkeletonData::Load(std::string("skeletons/Solenne.json"), e), heldSkeleton);
    EXPECT_EQ(AudioClip::Load(Sound("audio/Ambience.wav")).get(), heldClipAddress);
    EXPECT_FALSE(AudioClip::Load(Sound("audio/AmbienceDrips.wav"))->empty());
    // The size is asked for before the image is loaded again, so the answer has to outlast the
    // texture.
    const Vector2Int size = backend->ImageSize(unused);
    EXPECT_GT(size.x, 0) << "a let-go image keeps its size";
    EXPECT_EQ(backend->LoadImage(Full(kUnusedImage)), unused) << "and its id";
    EXPECT_EQ(backend->texturesHeld(), 3);

    // A second notice with nothing new to drop drops nothing that is in use.
    EXPECT_EQ(engine.ReleaseUnusedAssets().skeletons, 0);
    // The unused picture was loaded again above, making three; nothing shows it, so it goes once
    // more and two remain.
    EXPECT_EQ(backend->texturesHeld(), 2);
}

TEST_F(ReleaseUnusedAssetsTest, AReleasedPictureDrawsAgainWithoutBeingLoadedAgain)
{
    ASSERT_TRUE(backend);
    engine.SetImageBackend(backend.get());
    const ImageId unused = backend->LoadImage(Full(kUnusedImage));
    EXPECT_EQ(engine.ReleaseUnusedAssets().textures, 1);
    EXPECT_EQ(backend->texturesHeld(), 0);
    // A recorded frame draws by id alone.
    backend->BeginFrame(Color::black());
    // No LoadImage call comes between the release and this draw, so the back end must bring the
    // texture back from the id, at the latest by EndFrame.
    backend->DrawImage(unused, Rect(0, 0, 32, 32), Color::white(), false, 0.0f);
    backend->EndFrame();
    EXPECT_EQ(backend->texturesHeld(), 1);
}

TEST_F(ReleaseUnusedAssetsTest, WithoutABackEndOnlyTheCachesAreReleased)
{
    // The fixture has made a back end, but this test does not pass it to the engine, hence zero
    // textures.
    GameError e;
    ASSERT_TRUE(SkeletonData::Load(std::string("skeletons/Guard.json"), e)) << e.FullText();
    const Engine::ReleasedAssets released = engine.ReleaseUnusedAssets();
    EXPECT_EQ(released.textures, 0);
    EXPECT_EQ(released.skeletons, 1);
}
