// The sample level's other characters, driven by the heroine's actions and read from the `npcs`
// dump: the guard in the Hall walks over when she looks at the noticeboard and goes down to the
// cellar when she reads it, where he shows once she follows him; the worker in the Workshop talks
// to her with the head picture of how he looks and takes the wrench at the fuse box; the bell
// ringer in the Loft rings twice when she switches the radio on, then stands at his rope again.

#include "scenarios/LevelRun.h"

#include "platform/render/RenderTestSupport.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kGuardStop = -3.0f; // where he stops by her at the noticeboard

// The dump entry of the NPC of that name; null when the dump lists none.
const nlohmann::json& Npc(const nlohmann::json& dump, const std::string& name)
{
    static const nlohmann::json none;
    for (const nlohmann::json& npc : dump["npcs"])
        if (npc["name"] == name) return npc;
    return none;
}

float X(const nlohmann::json& npc) { return npc["position"][0].get<float>(); }
float Y(const nlohmann::json& npc) { return npc["position"][1].get<float>(); }

} // namespace

class NpcsScenario : public LevelRun {};

TEST_F(NpcsScenario, TheSampleLevelStartsWithNoWarningInItsLog)
{
    Play("", {kSettled + 1.0f});
    std::istringstream log(Read(Data("hush.log")));
    ASSERT_FALSE(log.str().empty());
    std::vector<std::string> warnings;
    for (std::string line; std::getline(log, line);) {
        if (line.rfind("warning: ", 0) == 0 || line.find("] warning: ") != std::string::npos) warnings.push_back(line);
    }
    EXPECT_TRUE(warnings.empty()) << ::testing::PrintToString(warnings);
}

TEST_F(NpcsScenario, TheGuardWalksOverToHerThenGoesDownToTheCellarAndShowsThereWhenSheFollows)
{
    const float t = kSettled;
    const std::string startShot = Path("guard-start.png");
    const std::string alertShot = Path("guard-alert.png");
    const std::string cellarShot = Path("guard-cellar.png");
    const std::string script = At(t - 0.1f, "screenshot " + startShot) + At(t, WalkTo(3)) + At(t + 3.5f, "icon Noticeboard") + At(t + 6.0f, kClose) +
                               At(t + 14.2f, "screenshot " + alertShot) + At(t + 17.0f, "icon Noticeboard") +
                               At(t + 20.0f, kClose) + At(t + 28.0f, WalkTo(1)) + At(t + 31.0f, "icon CellarDoor") +
                               At(t + 37.0f, "screenshot " + cellarShot);
    // The last dump is taken after his yawn by her, before her reading.
    const auto dumps = Play(script, {t - 0.1f, t + 7.5f, t + 10.5f, t + 14.2f, t + 23.5f, t + 28.0f, t + 37.0f, t + 16.5f});
    ASSERT_EQ(dumps.size(), 8u);
    const auto guard = [&](size_t i) -> const nlohmann::json& { return Npc(dumps[i], "Guard"); };
    for (size_t i = 0; i < dumps.size(); ++i) ASSERT_FALSE(guard(i).is_null()) << i;

    // By the cellar door at the start, facing into the Hall.
    EXPECT_NEAR(X(guard(0)), -6.3f, 1e-4f);
    EXPECT_NEAR(Y(guard(0)), kBottomFeetY, 1e-4f);
    EXPECT_EQ(guard(0)["facing"], 1);
    EXPECT_EQ(guard(0)["layer"], 0);
    EXPECT_EQ(guard(0)["animation"], "Guard_Idle");
    EXPECT_EQ(guard(0)["state"], "Idle");

    // Her look at the board: he looks around on the spot, then walks over to his stop point.
    EXPECT_EQ(guard(1)["animation"], "Guard_LookAround");
    EXPECT_NEAR(X(guard(1)), -6.3f, 1e-4f);
    EXPECT_EQ(guard(2)["animation"], "Guard_Walk");
    EXPECT_EQ(guard(2)["state"], "WalkToPoint");
    EXPECT_GT(X(guard(2)), -6.3f);
    EXPECT_LT(X(guard(2)), kGuardStop);
    EXPECT_NEAR(X(guard(3)), kGuardStop, kFrame + 1e-3f) << "within one frame's step of the stop point";
    EXPECT_EQ(guard(3)["animation"], "Guard_Yawn") << "the sequence after the walk";
    EXPECT_EQ(guard(3)["facing"], 1);
    EXPECT_EQ(guard(7)["animation"], "Guard_Idle") << "he stands on his idle again after the yawn";
    EXPECT_EQ(guard(7)["state"], "Idle");

    // Her reading: he turns and walks back to the door ...
    EXPECT_EQ(guard(4)["animation"], "Guard_Walk");
    EXPECT_EQ(guard(4)["facing"], -1) << "turned before the walk";
    EXPECT_GT(X(guard(4)), -6.5f);
    EXPECT_LT(X(guard(4)), kGuardStop);
    // ... and goes through it: he stands in the cellar, on the second layer, switched off with it.
    EXPECT_EQ(guard(5)["layer"], 1);
    EXPECT_NEAR(X(guard(5)), -2.4f, 1e-4f);
    EXPECT_NEAR(Y(guard(5)), kBottomFeetY, 1e-4f);
    EXPECT_EQ(guard(5)["facing"], -1) << "the spot faces the way he already does";
    EXPECT_EQ(guard(5)["active"], false);
    EXPECT_EQ(dumps[5]["layer"]["current"], "Layer0");
    // She follows him down: the cellar's layer fades in with him.
    EXPECT_EQ(dumps[6]["layer"]["current"], "Layer1");
    EXPECT_EQ(guard(6)["active"], true);
    EXPECT_EQ(guard(6)["layer"], 1);

    // The pictures: the alert indicator's eye above his head by her, on the wall where nothing
    // was at the start; him in the cellar.
    const PngPixels start(startShot), alert(alertShot), cellar(cellarShot);
    ASSERT_GT(start.width(), 0);
    ASSERT_GT(alert.width(), 0);
    ASSERT_GT(cellar.width(), 0);
    const int eyeX = ScreenX(kGuardStop) - 10, eyeY = ScreenY(kBottomFeetY + 2.75f); // the eye's white, left of its iris
    EXPECT_GT(BrightnessAround(alert, eyeX, eyeY, 1), BrightnessAround(start, eyeX, eyeY, 1) + 60.0);
    EXPECT_GT(BrightnessAround(cellar, ScreenX(-2.4f), ScreenY(kBottomFeetY + 2.05f), 2), 150.0) << "his face";
}

TEST_F(NpcsScenario, TheWorkerTalksWithTheHeadOfHowHeLooksAndTakesTheWrenchAtTheFuseBox)
{
    const float t = kSettled;
    const std::string script = At(t, WalkTo(10)) + At(t + 3.5f, "icon Worker") + At(t + 6.0f, kClose) +
                               At(t + 7.0f, WalkTo(11)) + At(t + 10.0f, "icon FuseBox") + At(t + 13.0f, kClose) +
                               At(t + 15.0f, WalkTo(10)) + At(t + 18.0f, "icon Worker");
    const auto dumps = Play(script, {t - 0.1f, t + 5.0f, t + 12.0f, t + 14.0f, t + 18.7f});
    ASSERT_EQ(dumps.size(), 5u);
    const auto worker = [&](size_t i) -> const nlohmann::json& { return Npc(dumps[i], "Worker"); };
    for (size_t i = 0; i < dumps.size(); ++i) ASSERT_FALSE(worker(i).is_null()) << i;
    EXPECT_NEAR(X(worker(0)), 4.9f, 1e-4f);
    EXPECT_EQ(worker(0)["facing"], -1) << "he faces the side door she comes in by";
    EXPECT_EQ(worker(0)["layer"], 0);

    // She talks to him: his line, his talk, the head of his overall with the hammer.
    EXPECT_EQ(dumps[1]["dialog"]["text"], "Mind the wires, miss. Half of them still bite.");
    EXPECT_EQ(dumps[1]["dialog"]["head"], "Worker");
    EXPECT_EQ(worker(1)["animation"], "Worker_Talk");
    // The fuse box: its change gives him the wrench, its end makes him look up.
    EXPECT_NE(worker(2)["animation"], "Worker_LookUp");
    EXPECT_EQ(worker(3)["animation"], "Worker_LookUp");
    EXPECT_EQ(worker(3)["state"], "Animation");
    // Talking again: the head now shows the wrench he holds.
    EXPECT_EQ(dumps[4]["dialog"]["head"], "WorkerWrench");
    EXPECT_EQ(worker(4)["animation"], "Worker_Talk");
    EXPECT_NEAR(X(worker(4)), 4.9f, 1e-4f) << "he does it all on the spot";
}

TEST_F(NpcsScenario, TheBellRingerRingsTwiceWhenSheSwitchesTheRadioOnThenStandsAtHisRope)
{
    const float t = kSettled;
    const float done = t + 11.5f; // the radio's line closes: its action is done
    const std::string shot = Path("bell-ringing.png");
    const std::string script = At(t, WalkToUpper(8)) + At(t + 8.5f, "icon Radio") + At(done, kClose) +
                               At(done + 1.4f, "screenshot " + shot);
    // One pull is 1.2 s after a grab of 0.8 s.
    const auto dumps = Play(script, {done - 0.2f, done + 0.4f, done + 1.4f, done + 2.6f, done + 3.8f});
    ASSERT_EQ(dumps.size(), 5u);
    const char* expected[] = {"Bell_Idle", "Bell_GrabRope", "Bell_Ringing", "Bell_Ringing", "Bell_Idle"};
    for (size_t i = 0; i < dumps.size(); ++i) {
        SCOPED_TRACE(i);
        const nlohmann::json& ringer = Npc(dumps[i], "BellRinger");
        ASSERT_FALSE(ringer.is_null());
        EXPECT_EQ(ringer["animation"], expected[i]);
        EXPECT_NEAR(X(ringer), 7.6f, 1e-4f) << "he rings where he stands";
        EXPECT_NEAR(Y(ringer), kUpperFeetY, 1e-4f);
        EXPECT_EQ(ringer["facing"], -1);
    }
    EXPECT_GT(PngPixels(shot).width(), 0);
}

TEST_F(NpcsScenario, TheBellRingerCutShortInAnAddOnByTheRadioGoesOnIdlingWithHisAddOns)
{
    const float t = kSettled;
    const float done = t + 9.6f; // the line closed early: the grab comes while he looks up
    const std::string script = At(t, WalkToUpper(8)) + At(t + 8.5f, "icon Radio") + At(done, kClose);
    std::vector<float> times{done - 0.3f, done + 0.4f, done + 3.6f};
    for (float s = 8.0f; s <= 15.0f; s += 1.0f) times.push_back(done + s); // his next add-on is due 8 to 14 s on
    const auto dumps = Play(script, times);
    ASSERT_EQ(dumps.size(), times.size());
    const auto ringer = [&](size_t i) -> const nlohmann::json& { return Npc(dumps[i], "BellRinger"); };
    for (size_t i = 0; i < dumps.size(); ++i) ASSERT_FALSE(ringer(i).is_null()) << i;

    EXPECT_EQ(ringer(0)["animation"], "Bell_LookUp") << "an add-on plays when the radio goes on";
    EXPECT_EQ(ringer(0)["state"], "Animation");
    EXPECT_EQ(ringer(1)["animation"], "Bell_GrabRope");
    EXPECT_EQ(ringer(2)["animation"], "Bell_Idle");
    EXPECT_EQ(ringer(2)["state"], "Idle") << "the cut add-on does not hold him";
    bool addOn = false;
    for (size_t i = 3; i < dumps.size(); ++i) addOn = addOn || ringer(i)["state"] == "Animation";
    EXPECT_TRUE(addOn) << "his add-ons come again";
}
