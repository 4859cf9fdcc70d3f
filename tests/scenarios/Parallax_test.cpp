// The sample level's depth, post-processing and particles seen on its screenshots: zoomed out by the
// Z key to the wide view, the far town (seen through the perspective far camera) moves a quarter as
// far as the view when the view moves along; the Hall's look grades the sky; down in the cellar, its
// dust motes are drawn where the particle system holds them. And the cheat panel of the Test build, drawn where
// a release build shows the level.

#include "scenarios/LevelRun.h"

#include "platform/engine/Engine.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/scene/GameObject.h"

#include <cmath>
#include <map>
#include <optional>

namespace {

// The middle of the mast's red light in the top band of the picture, if it shows.
std::optional<Vector2> MastLight(const PngPixels& png)
{
    double sx = 0.0, sy = 0.0;
    int n = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < png.width(); ++x) {
            const Rgba p = png.At(x, y);
            if (p.r > 80 && p.r > 2 * p.g + 20 && p.r > 2 * p.b + 20) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    if (n < 20) return std::nullopt;
    return Vector2(static_cast<float>(sx / n), static_cast<float>(sy / n));
}

// What the test reads of the running game at a screenshot's time: the main camera's x, the far
// camera's background, and the screen points (top-left origin) of the dust motes in full view.
struct Seen {
    float cameraX = 0.0f;
    Color background;
    std::vector<Vector2> motes;
};

} // namespace

class ParallaxScenario : public LevelRun {
protected:
    // Records what is seen at the first frame at or after each of times; from moveAt on, the wide
    // view's object stands moveBy further right (a view moved along, as a timeline moves one).
    void Watch(std::vector<float> times, float moveAt, float moveBy)
    {
        hooks.onFrame = [this, times, moveAt, moveBy](float time) {
            Engine* engine = Engine::Current();
            if (time >= moveAt && !moved) {
                engine->ForEachObject(false, [&](GameObject& o) {
                    if (o.name() != "WideCamera") return;
                    Vector3 p = o.transform().position();
                    p.x += moveBy;
                    o.transform().SetPosition(p);
                    moved = true;
                });
            }
            for (float t : times) {
                if (time < t || seen.count(t)) continue;
                Camera* camera = Camera::main();
                if (!camera) continue;
                Seen s;
                s.cameraX = camera->transform().position().x;
                engine->ForEachObject(false, [&](GameObject& o) {
                    if (o.name() == "FarCamera")
                        if (const auto* far = o.GetComponent<Camera>()) s.background = far->backgroundColor;
                    const auto* dust = o.name() == "Dust" ? o.GetComponent<ParticleSystem>() : nullptr;
                    if (!dust) return;
                    for (const ParticleSystem::Particle& p : dust->particles()) {
                        if (!p.alive || dust->AlphaOf(p) < 0.6f) continue;
                        const Vector3 at = camera->WorldToScreenPoint(Vector3(p.position.x, p.position.y, 0.0f));
                        s.motes.emplace_back(at.x, 720.0f - at.y);
                    }
                });
                seen[t] = s;
            }
        };
    }

    std::map<float, Seen> seen;
    bool moved = false;
};

TEST_F(ParallaxScenario, TheFarTownTheLookAndTheCellarsDustShowOnTheScreenshots)
{
    const float t = kSettled;
    const float firstAt = t + 2.0f, moveAt = t + 2.5f, secondAt = t + 3.5f, cellarAt = t + 16.0f;
    const std::string first = Path("wide.png"), second = Path("moved.png"), cellar = Path("cellar.png");
    Watch({firstAt, secondAt, cellarAt}, moveAt, 3.0f);
    // Zoomed out, a shot, the view moved along, a shot; zoomed in again, down the cellar door.
    const auto dumps = Play(At(t, "key z") + At(firstAt, "screenshot " + first) + At(secondAt, "screenshot " + second) +
                                At(t + 4.0f, "key z") + At(t + 4.5f, WalkTo(1)) + At(t + 9.0f, "icon CellarDoor") +
                                At(cellarAt, "screenshot " + cellar),
                            {firstAt, secondAt, cellarAt});
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["camera"]["live"], "WideCamera");
    EXPECT_EQ(dumps[0]["heroine"]["room"], "Hall");
    EXPECT_EQ(dumps[2]["layer"]["current"], "Layer1");
    ASSERT_TRUE(seen.count(firstAt) && seen.count(secondAt) && seen.count(cellarAt));

    const PngPixels a(first), b(second), c(cellar);
    ASSERT_GT(a.width(), 0);
    ASSERT_GT(b.width(), 0);
    ASSERT_GT(c.width(), 0);

    // The wide view shows 14 units of height: 51.4 pixels a unit on the plane of play. The mast
    // stands 40 units in front of the camera, four times that plane's distance: it moves a quarter
    // as far on the screen (12.9 pixels a unit).
    const auto lightA = MastLight(a), lightB = MastLight(b);
    ASSERT_TRUE(lightA && lightB);
    const float shift = seen[secondAt].cameraX - seen[firstAt].cameraX;
    EXPECT_NEAR(shift, 3.0f, 0.05f);
    EXPECT_NEAR(lightB->x - lightA->x, -shift * 720.0f / 14.0f / 4.0f, 2.5f) << shift;
    EXPECT_NEAR(lightB->y, lightA->y, 0.5f);

    // The Hall's look grades the far camera's sky warmer than its own background colour.
    const Color sky = seen[firstAt].background;
    const Rgba shown = a.At(640, 20);
    EXPECT_GT(shown.r - shown.b, static_cast<int>(std::lround((sky.r - sky.b) * 255.0f)) + 4) << shown;

    // The cellar's dust: most motes in full view are lighter than the room a few pixels beside them.
    const std::vector<Vector2>& motes = seen[cellarAt].motes;
    ASSERT_GE(motes.size(), 5u);
    int shownMotes = 0, inView = 0;
    for (const Vector2& m : motes) {
        const int x = static_cast<int>(m.x), y = static_cast<int>(m.y);
        if (x < 10 || y < 10 || x >= 1270 || y >= 710) continue;
        ++inView;
        const double beside = (BrightnessAround(c, x - 6, y, 0) + BrightnessAround(c, x + 6, y, 0)) * 0.5;
        shownMotes += BrightnessAround(c, x, y, 0) > beside + 6.0;
    }
    EXPECT_GE(shownMotes * 2, inView) << shownMotes << " of " << inView;
}

// The menu button opens the menu; in the Test build the cheat panel shows below it, its framed
// buttons and captions light where the release build shows the dark covered Workshop.
TEST_F(ParallaxScenario, TheTestBuildsCheatPanelShowsBelowTheMenuButton)
{
    const float t = kSettled;
    const std::string shot = Path("menu.png");
    const std::string script = At(t, "tap 1228 52") + At(t + 0.8f, "screenshot " + shot);
    int lit[2] = {0, 0};
    const char* builds[2] = {"Test", "Release"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(builds[i]);
        Play(script, {t + 0.8f}, {"--build", builds[i]});
        const PngPixels png(shot);
        ASSERT_GT(png.width(), 0);
        // The panel's box: 260 x 270 pixels, 20 from the right edge, 104 from the top.
        for (int y = 104; y < 374; ++y)
            for (int x = 1000; x < 1260; ++x) {
                const Rgba p = png.At(x, y);
                lit[i] += (p.r + p.g + p.b) / 3 > 150;
            }
    }
    EXPECT_GT(lit[0], 2000) << "the panel's frames and captions";
    EXPECT_LT(lit[1], 100) << "no panel in the release build";
}
