// The cellar's booth, an inner room entered by its door item: inside, the icons of the shelf and
// the matchbox show and work, also when she crosses the booth to reach one; she leaves by the door
// and the icons inside hide again. The screenshots show the booth's front outside and its back wall inside.
// Inside, the booth's walls hold her: a tap beyond them takes her only to the wall; once out she
// walks past the booth again.

#include "scenarios/LevelRun.h"

#include "platform/render/RenderTestSupport.h"

class BoothScenario : public LevelRun {
protected:
    // One dump of a walk in the cellar: what she has done, the cell she stands in, and whether she
    // is inside the booth.
    struct Step {
        const char* what;
        int column;
        bool inside;
    };
    // Each dump against its step: on the cellar's layer, in the step's cell; then the test's own
    // checks, more(dump, step, index).
    template <class More>
    static void ExpectSteps(const std::vector<nlohmann::json>& dumps, const std::vector<Step>& steps, More more)
    {
        ASSERT_EQ(dumps.size(), steps.size());
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(steps[i].what);
            const nlohmann::json& d = dumps[i];
            ASSERT_FALSE(d.is_null());
            EXPECT_EQ(d["layer"]["current"], "Layer1");
            EXPECT_EQ(d["heroine"]["tile"], TileIndex(1, steps[i].column));
            more(d, steps[i], i);
        }
    }
};

TEST_F(BoothScenario, TheItemsInsideShowAndWorkOnlyWhileSheIsInTheBooth)
{
    const float t = kSettled;
    const std::string outsideShot = Path("outside.png");
    const std::string insideShot = Path("inside.png");
    // Down to the cellar and onto the booth's door; in; the shelf, and while her line shows the
    // matchbox across the booth with its two screens; out by the door; away to the right.
    const std::string script = At(t, WalkTo(1)) + At(t + 5.0f, "icon CellarDoor") + At(t + 10.0f, WalkTo(7)) +
                               At(t + 14.9f, "screenshot " + outsideShot) + At(t + 15.0f, "icon BoothDoor") +
                               At(t + 16.4f, "screenshot " + insideShot) + At(t + 16.5f, "icon BoothShelf") +
                               At(t + 19.0f, "icon Matchbox") + At(t + 23.5f, "tap 640 300") + At(t + 25.0f, "tap 640 300") +
                               At(t + 27.0f, "icon BoothDoor") + At(t + 30.0f, WalkTo(12));
    const auto dumps = Play(script, {t + 14.9f, t + 16.4f, t + 18.0f, t + 26.5f, t + 29.5f, t + 36.0f});
    // Inside, the icons of the shelf and the matchbox show and take presses.
    ExpectSteps(dumps,
                {{"on the door's tiles", 7, false}, {"in", 7, true}, {"at the shelf", 6, true},
                 {"took the matchbox", 8, true}, {"out", 7, false}, {"away", 12, false}},
                [](const nlohmann::json& d, const Step& step, size_t i) {
                    EXPECT_EQ(d["heroine"]["room"], "Cellar");
                    EXPECT_EQ(d["rooms"]["Cellar"]["covered"], false);
                    const nlohmann::json& matchbox = d["items"]["Matchbox"];
                    const bool taken = i >= 3;
                    EXPECT_EQ(matchbox["iconAlpha"] == 1.0, step.inside && !taken);
                    EXPECT_EQ(matchbox["interactable"], step.inside && !taken);
                    if (i != 2) { // while she looks, the shelf's icon is down
                        EXPECT_EQ(d["items"]["BoothShelf"]["iconAlpha"] == 1.0, step.inside);
                        EXPECT_EQ(d["items"]["BoothShelf"]["interactable"], step.inside);
                    }
                });
    const auto& door = [&](int i) -> const nlohmann::json& { return dumps[static_cast<size_t>(i)]["items"]["BoothDoor"]; };
    EXPECT_EQ(door(0)["iconAlpha"], 1.0) << "its icon shows on its tiles";
    EXPECT_EQ(door(1)["iconAlpha"], 1.0) << "and again inside, to leave by";
    EXPECT_EQ(dumps[1]["selectedItem"], nullptr) << "going in dropped the selection";
    EXPECT_EQ(dumps[2]["selectedItem"], "BoothShelf");
    EXPECT_EQ(dumps[2]["items"]["BoothShelf"]["focused"], true);
    EXPECT_EQ(dumps[2]["dialog"]["text"], "Jars of screws. Someone sorted them by size.");
    EXPECT_EQ(dumps[3]["inventory"]["objects"]["Matchbox"]["state"], "InInventory") << "taken across the booth";
    EXPECT_EQ(dumps[3]["inventory"]["objects"]["Matchbox"]["slot"], 0);
    EXPECT_EQ(dumps[3]["dialog"]["text"], "A matchbox. It rattles.");
    EXPECT_EQ(dumps[4]["selectedItem"], "BoothDoor");
    EXPECT_EQ(door(4)["iconAlpha"], 1.0) << "she stands on its tiles";
    EXPECT_EQ(door(5)["iconAlpha"], 0.0);

    // Inside, the booth's lit back wall stands where its dark front stood.
    const PngPixels outside(outsideShot), inside(insideShot);
    ASSERT_GT(outside.width(), 0);
    ASSERT_GT(inside.width(), 0);
    const int bx = 600, by = 590 - kViewLiftPixels; // the booth's left part, below the shelf
    EXPECT_GT(BrightnessAround(inside, bx, by, 4), BrightnessAround(outside, bx, by, 4) + 20.0);
}

TEST_F(BoothScenario, InsideATapBeyondItsWallsTakesHerOnlyToTheWallAndOutsideSheWalksPastIt)
{
    const float t = kSettled;
    // In by the door; a tap far right, then far left, each beyond a wall; out by the door while she
    // stands on its tiles; the tap far right again.
    const std::string script = At(t, WalkTo(1)) + At(t + 5.0f, "icon CellarDoor") + At(t + 10.0f, WalkTo(7)) +
                               At(t + 15.0f, "icon BoothDoor") + At(t + 17.0f, WalkTo(12)) + At(t + 20.1f, WalkTo(2)) +
                               At(t + 24.0f, "icon BoothDoor") + At(t + 27.0f, WalkTo(12));
    const auto dumps = Play(script, {t + 16.9f, t + 20.0f, t + 23.9f, t + 26.9f, t + 33.0f});
    ExpectSteps(dumps,
                {{"in", 7, true}, {"at the right wall", 8, true}, {"at the left wall", 6, true},
                 {"out by the door", 7, false}, {"past the booth", 12, false}},
                [](const nlohmann::json& d, const Step& step, size_t) {
                    EXPECT_EQ(d["heroine"]["state"], "StandIdle");
                    EXPECT_EQ(d["items"]["BoothShelf"]["interactable"], step.inside) << "the shelf is there only inside";
                });
}
