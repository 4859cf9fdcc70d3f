// What the window shows of the sample level while she walks, played by taps: she stays in sight
// on the flight and in the side door's doorway, in front of the steps and the opening. Each case
// compares a short row of pixels on her figure, at the moment the dump gives her place, with the
// same row in the picture taken before she set off.

#include "scenarios/LevelRun.h"

#include "platform/render/RenderTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <string>

class PictureScenario : public LevelRun {
protected:
    struct Sight {
        float x = 0.0f, feetY = 0.0f; // her place when she was seen
        int change = 0;               // the largest change of a pixel on the row looked at
        std::string colours;          // the pixels of that row then and before, for the message
    };

    // Takes a picture as she stands at the start, plays walk at that moment and takes the picture
    // and the dump at `at`; then compares the pixels of the two pictures along a short row `lift`
    // above her feet, from `from` to `to` beside her x (her legs swing, her coat does not).
    Sight Watch(const std::string& walk, float at, float lift, float from, float to)
    {
        const float t = kSettled;
        const std::string before = Path("before.png"), seen = Path("seen.png");
        const auto dumps = Play(At(t, "screenshot " + before) + At(t, walk) + At(at, "screenshot " + seen), {at});
        Sight sight;
        if (dumps.empty() || dumps[0].is_null()) return sight;
        sight.x = HeroineX(dumps[0]);
        sight.feetY = HeroineY(dumps[0]);
        const PngPixels a(seen), b(before);
        if (a.width() == 0 || b.width() == 0) return sight;
        const int y = ScreenY(sight.feetY + lift);
        for (int x = ScreenX(sight.x + from); x <= ScreenX(sight.x + to); ++x) {
            const Rgba p = a.At(x, y), q = b.At(x, y);
            sight.change = std::max(sight.change, std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b));
            sight.colours += " " + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "/" +
                             std::to_string(q.r) + "," + std::to_string(q.g) + "," + std::to_string(q.b);
        }
        return sight;
    }
};

TEST_F(PictureScenario, OnTheFlightSheIsDrawnOverItsSteps)
{
    // Up the flight to the upper floor: 1.3 s after the tap she is on its second step.
    const Sight s = Watch(WalkToUpper(9), kSettled + 1.3f, 0.25f, 0.0f, 0.3f);
    ASSERT_GT(s.feetY, kBottomFeetY + 0.6f) << "she is on the flight";
    ASSERT_LT(s.feetY, kUpperFeetY - 0.6f);
    EXPECT_GT(s.change, 40) << "her legs, not the step behind them:" << s.colours;
}

TEST_F(PictureScenario, InTheSideDoorwaySheIsDrawnOverTheOpening)
{
    // Along the bottom floor to the Workshop: 1.5 s after the tap she is in the doorway, still in
    // the Hall (so that no cover changes the picture there).
    const Sight s = Watch(WalkTo(9), kSettled + 1.5f, 1.2f, -0.15f, 0.15f);
    ASSERT_GT(s.x, -0.5f) << "she is in the doorway";
    ASSERT_LT(s.x, 0.0f);
    EXPECT_GT(s.change, 40) << "her coat, not the dark opening:" << s.colours;
}
