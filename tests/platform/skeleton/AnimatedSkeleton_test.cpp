/*
 * Runs skeletons as components of a live engine and checks their playback, the pixels they draw
 * and the errors of scenes that name missing parts. The fixture writes a small skeleton file to a
 * scratch folder, and Make turns it into a playing figure. Drawing tests call OpenScreen first,
 * because Pixel renders through the backend it creates. Pixel draws without running an engine
 * frame, so a change to a transform, tint or slot has to show in the very next drawing. Loaded
 * data is cached per file, so the cache is cleared around the tests.
 */
#include <gtest/gtest.h>

#include "platform/content/ContentFixture.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/RenderSystem.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/scene/LifecycleRecorder.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/MeshRenderer.h"

#include <fstream>

namespace {

// One arm bone with a red box half a unit to the right of the skeleton's origin.
const char* kArm = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
  "slots": [{"name": "arm", "bone": "arm", "attachment": "box"}],
  "skins": [{"name": "Red", "attachments": {"arm": {"box": {"size": [0.4, 0.4], "offset": [0.5, 0], "color": [1, 0, 0]}}}}],
  "animations": [{"name": "Swing", "duration": 1, "events": [{"time": 0.5, "name": "StepF"}]}]})";

class AnimatedSkeletonTest : public EngineTest {
protected:
    AnimatedSkeletonTest()
    {
        // The folder has to exist first, since an ofstream does not create directories. The
        // temporary stream is closed at the end of its statement, so the file is complete before
        // anything loads it.
        std::filesystem::create_directories(dir.File("skeletons"));
        std::ofstream(dir.File("skeletons/Arm.json")) << kArm;
        SkeletonData::ClearCache();
        // An eighth of a second is exact in binary, so the sums of frame times below can be
        // compared without a tolerance.
        engine.SetStep(0.125f);
    }
    ~AnimatedSkeletonTest() override { SkeletonData::ClearCache(); }

    AnimatedSkeleton* Make(const char* name)
    {
        GameObject* o = GameObject::Create(name);
        // The object stays inactive until the asset, skin and animation are set, so that
        // activation finds all three in place.
        o->SetActive(false);
        auto* s = o->AddComponent<AnimatedSkeleton>();
        EXPECT_FALSE(s->skeletonDataAsset.Set("skeletons/Arm.json", dir.File("")));
        s->initialSkinName = "Red";
        s->animationName = "Swing";
        o->AddComponent<MeshRenderer>();
        o->SetActive(true);
        return s;
    }

    // A 400 x 200 headless screen under a camera of 20 pixels per unit, the origin at its centre.
    void OpenScreen()
    {
        GameError error;
        backend = CreateRenderBackend(true, 400, 200, error);
        ASSERT_TRUE(backend);
        engine.screen().SetSize(400, 200);
        GameObject* camObject = GameObject::Create("Main Camera");
        camObject->SetTag("MainCamera");
        camObject->transform().SetLocalPosition({0, 0, -10});
        auto* camera = camObject->AddComponent<Camera>();
        // Half the visible height: 10 units over 200 rows give the 20 pixels per unit.
        camera->orthographicSize = 5.0f;
        // On black, a pixel that nothing covers reads 0 in every colour channel.
        camera->backgroundColor = Color::black();
    }

    // The pixel at (x, y) of a newly drawn frame.
    Rgba Pixel(int x, int y)
    {
        RenderSystem renderer(engine, *backend);
        renderer.Render();
        const std::string file = dir.File("frame.png");
        EXPECT_FALSE(backend->SaveScreenshot(file));
        return PngPixels(file).At(x, y);
    }

    ScratchDir dir{"hush-animatedskeleton"};
    std::unique_ptr<RenderBackend> backend;
};

} // namespace

TEST_F(AnimatedSkeletonTest, PlaysByScaledFrameTimeAndNotifiesDuringUpdate)
{
    AnimatedSkeleton* s = Make("Heroine");
    ASSERT_TRUE(s->valid());
    EXPECT_EQ(s->skeleton()->GetSkinName(), "Red");
    s->timeScale = 2.0f;
    std::vector<float> heardAt;
    auto sub = s->animationState()->onEvent.Subscribe([&](TrackEntry& e, const SkeletonEvent&) { heardAt.push_back(e.trackTime); });
    // Each frame advances the track by 0.125 * 2 = 0.25 s, so the second one reaches the event at
    // 0.5 s and the fourth reaches 1.0 s, which wraps to animation time 0.
    engine.RunFrames(2);
    EXPECT_EQ(heardAt, std::vector<float>{0.5f}) << "two frames of 0.125 s at speed 2";
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(s->animationState()->GetCurrent(0)->AnimationTime(), 0.0f) << "looping by default";
    s->timeScale = 0.0f;
    engine.RunFrames(3);
    EXPECT_EQ(heardAt.size(), 1u) << "held at speed 0";
    EXPECT_FLOAT_EQ(s->animationState()->GetCurrent(0)->trackTime, 1.0f);
}

TEST_F(AnimatedSkeletonTest, DrawsBoxesOnBonesMirroredAndTinted)
{
    OpenScreen();
    AnimatedSkeleton* s = Make("Heroine");
    auto shot = [&](int x, int y) { return Pixel(x, y); };
    // Half a unit is 10 pixels from the centre column 200, and the box is 0.4 * 20 = 8 pixels
    // wide, so it covers about 206 to 214. Its mirror image lies around column 190.
    EXPECT_EQ(shot(210, 100).r, 255) << "the box half a unit right of the origin";
    EXPECT_EQ(shot(190, 100).r, 0);
    s->transform().SetLocalScale({-1, 1, 1});
    EXPECT_EQ(shot(190, 100).r, 255) << "a negative x scale faces the figure left";
    PropertyBlock block;
    s->renderer()->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_Color"), Color::white()) << "an unset colour reads white";
    block.SetColor("_Color", Color(0.5f, 1, 1, 1));
    s->renderer()->SetPropertyBlock(block);
    // 255 * 0.5 = 127.5, so the tolerance of 1 takes in either rounding.
    EXPECT_NEAR(shot(190, 100).r, 128, 1) << "the tint multiplies the box colour";
    s->skeleton()->SetAttachment("arm", "");
    EXPECT_EQ(shot(190, 100).r, 0) << "an empty slot draws nothing";
}

// A second skeleton drawn as part of a figure: a blue box over the arm's red one.
const char* kRope = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "rope", "bone": "root", "attachment": "rope"}],
  "skins": [{"name": "default", "attachments": {"rope": {"rope": {"size": [0.4, 0.4], "offset": [0.5, 0], "color": [0, 0, 1]}}}}],
  "animations": [{"name": "Sway", "duration": 1}]})";

TEST_F(AnimatedSkeletonTest, APartDrawsWithItsHostInItsFixedOrderFollowingFlipTintAndVisibility)
{
    OpenScreen();
    auto pixel = [&](int x, int y) { return Pixel(x, y); };
    std::ofstream(dir.File("skeletons/Rope.json")) << kRope;
    AnimatedSkeleton* host = Make("Ringer");
    GameObject* ropeObject = GameObject::Create("Rope", host->gameObject());
    // Nearer than the host: on its own it would cover the host and the sprite between them.
    ropeObject->transform().SetLocalPosition({0, 0, -5});
    ropeObject->SetActive(false);
    auto* rope = ropeObject->AddComponent<AnimatedSkeleton>();
    EXPECT_FALSE(rope->skeletonDataAsset.Set("skeletons/Rope.json", dir.File("")));
    ropeObject->SetActive(true);
    // partOrder places the part relative to its host: -1 draws it behind and 1 in front, although
    // its own depth of -5 would put it nearest.
    rope->drawWithParent = true;
    rope->partOrder = -1;
    GameObject* pillar = GameObject::Create("Pillar");
    // At x = -0.5 the sprite covers column 190, so it stays clear of the checks at 210 and matters
    // only once the host is flipped. Its depth lies between the host's 0 and the rope's -5.
    pillar->transform().SetLocalPosition({-0.5f, 0, -2});
    pillar->AddComponent<SpriteRenderer>()->size = {0.4f, 0.4f};

    EXPECT_TRUE(Near(pixel(210, 100), Rgba{255, 0, 0, 255})) << "behind the host, whatever its own depth";
    rope->partOrder = 1;
    EXPECT_TRUE(Near(pixel(210, 100), Rgba{0, 0, 255, 255})) << "in front of the host";
    host->transform().SetLocalScale({-1, 1, 1});
    EXPECT_TRUE(Near(pixel(190, 100), Rgba{255, 255, 255, 255})) << "the sprite nearer than the host covers the part";
    pillar->SetActive(false);
    EXPECT_TRUE(Near(pixel(190, 100), Rgba{0, 0, 255, 255})) << "the part faces left with its host";
    PropertyBlock block;
    block.SetColor("_Color", Color(1, 1, 0.5f, 1));
    host->renderer()->SetPropertyBlock(block);
    EXPECT_NEAR(pixel(190, 100).b, 128, 1) << "the host's tint reaches the part";
    host->renderer()->SetEnabled(false);
    EXPECT_EQ(pixel(190, 100).b, 0) << "a hidden host hides its parts";
    host->renderer()->SetEnabled(true);
    ropeObject->SetParent(nullptr, true);
    EXPECT_TRUE(Near(pixel(190, 100), Rgba{255, 0, 0, 255})) << "the host still faces left";
    // Full blue at column 210 also shows that the detached rope has lost the host's flip and its
    // half-blue tint.
    EXPECT_TRUE(Near(pixel(210, 100), Rgba{0, 0, 255, 255})) << "without a host above it, the part draws on its own";
}

TEST_F(ContentTest, SceneFieldsNamingMissingSkeletonPartsAreLocatedErrors)
{
    Write("skeletons/Arm.json", kArm);
    Write("skeletons/Bad.json", R"({"bones": []})");
    SkeletonData::ClearCache();
    auto scene = [](const std::string& fields) {
        return R"({"objects": [{"name": "Solenne", "components": [{"type": "AnimatedSkeleton", "fields": )" + fields + "}]}]}";
    };
    // The same fields with correct names pass first, so the errors below come from the changed
    // names alone.
    Write("scenes/Good.json", scene(R"({"skeletonDataAsset": "skeletons/Arm.json", "initialSkinName": "Red", "animationName": "Swing"})"));
    EXPECT_TRUE(SceneErrors("scenes/Good.json").empty());
    // Both names are wrong and both are reported, the skin before the animation, rather than
    // loading stopping at the first.
    Write("scenes/Skin.json", scene(R"({"skeletonDataAsset": "skeletons/Arm.json", "initialSkinName": "Blue", "animationName": "Sway"})"));
    const auto skin = SceneErrors("scenes/Skin.json");
    ASSERT_EQ(skin.size(), 2u);
    EXPECT_NE(skin[0].find("initialSkinName"), std::string::npos) << skin[0];
    EXPECT_NE(skin[0].find("no skin 'Blue'"), std::string::npos) << skin[0];
    EXPECT_NE(skin[1].find("no animation 'Sway'"), std::string::npos) << skin[1];
    Write("scenes/Data.json", scene(R"({"skeletonDataAsset": "skeletons/Bad.json"})"));
    const auto data = SceneErrors("scenes/Data.json");
    ASSERT_EQ(data.size(), 1u);
    EXPECT_NE(data[0].find("bones: at least one bone is required"), std::string::npos) << data[0];
    SkeletonData::ClearCache();
}
