#include "core/fade/ParticleFadeTool.h"

#include "core/layer/LayerWorld.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/ParticleSystemRenderer.h"
#include "platform/scene/LifecycleRecorder.h"

namespace {

// A particle system whose material has the given alpha, with its fader.
struct Dust {
    explicit Dust(float materialAlpha, const char* shader = ParticleSystemRenderer::kUnlitParticleShader, GameObject* parent = nullptr)
    {
        GameObject* o = parent ? GameObject::Create("Dust", parent) : GameObject::Create("Dust");
        renderer = o->AddComponent<ParticleSystemRenderer>();
        renderer->shader = shader;
        renderer->materialColor = Color(0.8f, 0.7f, 0.6f, materialAlpha);
        o->AddComponent<ParticleSystem>();
        tool = o->AddComponent<ParticleFadeTool>();
    }
    // The alpha the renderer draws with.
    float Drawn() const { return renderer->DrawColor().a; }

    ParticleSystemRenderer* renderer = nullptr;
    ParticleFadeTool* tool = nullptr;
};

using ParticleFades = EngineTest;

} // namespace

// A fade in from nothing follows the smoothstep to the material's alpha and calls back once; the
// material keeps its own colour, only the renderer's block changes.
TEST_F(ParticleFades, AFadeInFollowsTheSmoothstepAndCallsBackOnce)
{
    Dust dust(0.8f);
    EXPECT_FLOAT_EQ(dust.tool->_originalAlpha, 0.8f) << "read at creation";
    dust.tool->StartAsFadedOut();
    EXPECT_FLOAT_EQ(dust.Drawn(), 0.0f);

    int done = 0;
    dust.tool->StartFadeIn(1.0f, [&] { ++done; });
    engine.RunFrames(30); // half of the second
    EXPECT_NEAR(dust.Drawn(), 0.4f, 0.03f);
    EXPECT_EQ(done, 0);
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(dust.Drawn(), 0.8f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(dust.tool->fadeInCoroutine.IsRunning());
    EXPECT_FLOAT_EQ(dust.renderer->materialColor.a, 0.8f);

    // Already at its full alpha: nothing happens and nothing calls back.
    dust.tool->StartFadeIn(1.0f, [&] { ++done; });
    dust.tool->StartFadeIn(0.0f, [&] { ++done; });
    EXPECT_EQ(done, 1);
}

// A fade out always starts from the material's alpha, even after the particles were set to 0;
// a material of alpha 0 never fades out nor calls back, and the faded-in and faded-out starts
// leave it alone.
TEST_F(ParticleFades, AFadeOutStartsFromTheMaterialsAlpha)
{
    Dust dust(0.8f);
    dust.tool->StartAsFadedOut();
    int done = 0;
    dust.tool->StartFadeOut(1.0f, [&] { ++done; });
    EXPECT_FLOAT_EQ(dust.tool->CurrentColor().a, 0.8f) << "back to the material's alpha";
    engine.RunFrames(2);
    EXPECT_GT(dust.Drawn(), 0.75f) << "jumped back, then fading";
    engine.RunFrames(70);
    EXPECT_FLOAT_EQ(dust.Drawn(), 0.0f);
    EXPECT_EQ(done, 1);

    Dust clear(0.0f);
    clear.tool->StartFadeOut(1.0f, [&] { ++done; });
    clear.tool->StartFadeOut(0.0f, [&] { ++done; });
    clear.tool->StartAsFadedIn();
    clear.tool->StartAsFadedOut();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(clear.renderer->PropertyBlock().empty()) << "nothing written";
}

// A material without the colour property is reported at creation and at every start, which then
// does nothing; a switched-off system with a proper material is left alone without a word.
TEST_F(ParticleFades, AWrongShaderIsReportedAndAnInactiveSystemLeftAlone)
{
    LogCapture log;
    Dust wrong(1.0f, "Sprites/Default");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Wrong shader on particlesystem Dust"));
    EXPECT_FLOAT_EQ(wrong.tool->_originalAlpha, -1.0f);
    int done = 0;
    wrong.tool->StartFadeIn(0.0f, [&] { ++done; });
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Wrong shader on Dust"));
    wrong.tool->StartFadeOut(0.0f, [&] { ++done; });
    EXPECT_EQ(log.Count("Wrong shader on Dust"), 2);
    EXPECT_EQ(done, 0);

    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    Dust idle(0.8f, ParticleSystemRenderer::kUnlitParticleShader, off);
    idle.tool->StartAsFadedOut();
    const int lines = log.Count("");
    idle.tool->StartFadeIn(0.0f, [&] { ++done; });
    EXPECT_EQ(done, 0);
    EXPECT_FLOAT_EQ(idle.Drawn(), 0.0f);
    EXPECT_EQ(log.Count(""), lines);
}

using LayerParticles = LayerWorld;

// The layer fades the particles of its active objects with its own fades, and sets them at once
// when it is set faded out or in.
TEST_F(LayerParticles, TheLayerFadesItsParticlesWithItsArt)
{
    std::vector<Dust> dust;
    Load({0, 1}, {}, [&](int i, GameObject& rooms) {
        if (i == 0) dust.emplace_back(0.6f, ParticleSystemRenderer::kUnlitParticleShader, &rooms);
    });
    ASSERT_EQ(dust.size(), 1u);
    GameLayer& layer = *layers[0];

    layer.SetLayerToFadedOut();
    EXPECT_FLOAT_EQ(dust[0].Drawn(), 0.0f);
    layer.SetLayerToFadedIn(false);
    EXPECT_FLOAT_EQ(dust[0].Drawn(), 0.6f);
    layer.SetLayerToFadedIn(true);
    EXPECT_FLOAT_EQ(dust[0].Drawn(), 0.6f) << "covers only";

    layer.ExitToLayerBelow(0.5f);
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(dust[0].Drawn(), 0.0f);
    layer.EnterFromLayerBelow(0.5f);
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(dust[0].Drawn(), 0.6f);
}
