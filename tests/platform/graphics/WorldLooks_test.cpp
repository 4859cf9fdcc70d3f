// Particles and post-processing looks as the render system draws them, on the headless back end
// and through the recorded frames the window uses.

#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/ParticleSystemRenderer.h"
#include "platform/graphics/PostProcessVolume.h"
#include "platform/graphics/RenderWorld.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/render/RecordingBackend.h"

namespace {

class WorldLooks : public RenderWorld {
protected:
    WorldLooks() : RenderWorld(Color(0.5f, 0.5f, 0.5f, 1.0f), "hush-worldlooks") {}
    PngPixels Shot() { return Frame(); }

    // A system of count particles in a box around at, made on an active object.
    ParticleSystem* Particles(Vector3 at, int count, Vector2 velocity, Color material = Color::white())
    {
        GameObject* o = GameObject::Create("Dust");
        o->transform().SetLocalPosition(at);
        auto* renderer = o->AddComponent<ParticleSystemRenderer>();
        renderer->materialColor = material;
        auto* system = o->AddComponent<ParticleSystem>();
        system->maxParticles = count;
        system->velocityMin = system->velocityMax = velocity;
        system->shapeSize = {1.0f, 1.0f};
        system->sizeMin = system->sizeMax = 0.5f;
        system->fadeShare = 0.0f;
        system->Play();
        return system;
    }

};

} // namespace

// The grade moves the whole picture towards its colour by its alpha times the weight; the
// vignette darkens the edges and leaves the centre; a weight of 0 changes nothing.
TEST_F(WorldLooks, TheLookBlendsInByItsWeight)
{
    GameObject* o = GameObject::Create("Look");
    auto* volume = o->AddComponent<PostProcessVolume>();
    volume->colorGrade = Color(1.0f, 0.0f, 0.0f, 0.5f);
    volume->vignetteIntensity = 1.0f;

    const struct {
        float weight;
        Rgba centre;
        bool darkCorner;
    } cases[] = {
        {0.0f, {128, 128, 128, 255}, false},
        {1.0f, {191, 64, 64, 255}, true},
        {0.5f, {160, 96, 96, 255}, true},
    };
    for (const auto& c : cases) {
        volume->weight = c.weight;
        const PngPixels shot = Shot();
        EXPECT_TRUE(Near(shot.At(200, 100), c.centre, 3)) << c.weight << ": " << shot.At(200, 100);
        const Rgba corner = shot.At(1, 1), centre = shot.At(200, 100);
        EXPECT_EQ(corner.r < centre.r - 20, c.darkCorner) << c.weight << ": " << corner;
    }
    volume->SetEnabled(false);
    EXPECT_TRUE(Near(Shot().At(1, 1), Rgba{128, 128, 128, 255})) << "a switched-off volume draws nothing";
}

// Particles draw as squares of their colour times the renderer's colour, with its property
// block's override in place of the material's; without a renderer they do not draw.
TEST_F(WorldLooks, ParticlesDrawInTheRenderersColour)
{
    ParticleSystem* system = Particles({0, 0, 0}, 1, {0, 0}, Color(0.0f, 0.0f, 1.0f, 1.0f));
    system->shapeSize = {0.0f, 0.0f};
    system->Play();
    ASSERT_EQ(system->aliveCount(), 1);
    EXPECT_TRUE(Near(Shot().At(200, 100), Rgba{0, 0, 255, 255}));

    auto* renderer = system->gameObject()->GetComponent<ParticleSystemRenderer>();
    MaterialPropertyBlock block;
    block.SetColor(ParticleSystemRenderer::kColorProperty, Color(0.0f, 1.0f, 0.0f, 1.0f));
    renderer->SetPropertyBlock(block);
    EXPECT_TRUE(Near(Shot().At(200, 100), Rgba{0, 255, 0, 255}));
    EXPECT_TRUE(renderer->materialColor == Color(0.0f, 0.0f, 1.0f, 1.0f)) << "the material keeps its own colour";

    renderer->shader = "Sprites/Default";
    EXPECT_TRUE(Near(Shot().At(200, 100), Rgba{255, 255, 255, 255})) << "a shader without the colour property draws white";
    engine.DestroyImmediate(renderer);
    EXPECT_TRUE(Near(Shot().At(200, 100), Rgba{128, 128, 128, 255}));
}

// The pool stays full while playing, each particle born again in the box when it dies; a stopped
// system lets its particles live out; time scale 0 moves nothing; a replay repeats exactly.
TEST_F(WorldLooks, APlayingSystemKeepsItsPoolFullAndRepeats)
{
    ParticleSystem* system = Particles({10, 0, 0}, 8, {0, 1});
    system->startLifetime = 1.0f;
    system->Play();
    const std::vector<ParticleSystem::Particle> first = system->particles();
    ASSERT_EQ(system->aliveCount(), 8);
    for (const auto& p : first) {
        EXPECT_GE(p.position.x, 9.5f);
        EXPECT_LE(p.position.x, 10.5f);
        EXPECT_NEAR(p.position.y, p.age * 1.0f, 0.5f + 1e-4f) << "moved on by its prewarmed age";
    }
    engine.RunFrames(120);
    EXPECT_EQ(system->aliveCount(), 8);
    for (const auto& p : system->particles()) EXPECT_LT(p.age, 1.0f);

    Time::SetTimeScale(0.0f);
    const auto still = system->particles();
    engine.RunFrames(5);
    for (std::size_t i = 0; i < still.size(); ++i) EXPECT_EQ(system->particles()[i].position, still[i].position);
    Time::SetTimeScale(1.0f);

    system->Play();
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(system->particles()[i].position, first[i].position) << "same seed";

    system->Stop();
    engine.RunFrames(70);
    EXPECT_EQ(system->aliveCount(), 0) << "no births after Stop";
}

// A still room with a still look is not drawn again; moving particles redraw only around
// themselves, not the whole frame.
TEST_F(WorldLooks, StillLooksDrawNothingAndParticlesRedrawInPart)
{
    RecordingBackend recording(*backend);
    RenderSystem renderer(engine, recording);
    GameObject* wall = GameObject::Create("Wall");
    wall->AddComponent<SpriteRenderer>()->size = {30, 20};
    auto* volume = GameObject::Create("Look")->AddComponent<PostProcessVolume>();
    volume->colorGrade = Color(0.2f, 0.3f, 0.8f, 0.3f);
    volume->vignetteIntensity = 0.6f;
    ParticleSystem* system = Particles({-6, 0, 0}, 3, {0.2f, 0});
    system->sizeMin = system->sizeMax = 0.1f;

    Time::SetTimeScale(0.0f);
    engine.RunFrames(2);
    const int drawn = recording.framesDrawn();
    engine.RunFrames(10);
    EXPECT_EQ(recording.framesDrawn(), drawn) << "nothing moved, nothing drawn";

    Time::SetTimeScale(1.0f);
    const int inPart = recording.framesDrawnInPart();
    engine.RunFrames(10);
    EXPECT_EQ(recording.framesDrawn(), drawn + 10);
    EXPECT_EQ(recording.framesDrawnInPart(), inPart + 10) << "every moving frame drawn in part";
}
