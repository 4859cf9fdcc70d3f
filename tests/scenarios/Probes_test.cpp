// The developer probes in content: the skeleton mix test screen with its buttons, the frame-rate
// panel of the builds with a cheat menu, and the platform's low-memory notice in a running level.

#include "scenarios/LevelRun.h"

#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

// A tap on the mix test screen's button of that name: the centre of its rectangle in the scene
// file. The buttons' canvas has the headless screen's size (1280 x 720) as its reference, so its
// units are screen pixels; a button is anchored at one point of the screen.
std::string MixTestButton(const std::string& name)
{
    std::ifstream in(std::string(HUSH_SOURCE_DIR) + "/content/scenes/MixTest.json");
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    if (scene.is_object())
        for (const nlohmann::json& o : scene["objects"]) {
            if (o.value("name", "") != "MixTestButtons") continue;
            for (const nlohmann::json& button : o["children"]) {
                if (button["name"] != name) continue;
                const nlohmann::json& rect = button["components"][0]["fields"];
                const auto at = [&](const char* key, int i) { return rect[key][i].get<float>(); };
                EXPECT_EQ(rect["anchorMin"], rect["anchorMax"]) << name;
                const float x = 1280.0f * at("anchorMin", 0) + at("anchoredPosition", 0) + (0.5f - at("pivot", 0)) * at("sizeDelta", 0);
                const float y = 720.0f * at("anchorMin", 1) + at("anchoredPosition", 1) + (0.5f - at("pivot", 1)) * at("sizeDelta", 1);
                return "tap " + std::to_string(x) + " " + std::to_string(720.0f - y);
            }
        }
    ADD_FAILURE() << "no button " << name << " in the mix test scene";
    return "tap 0 0";
}

class ProbesScenario : public LevelRun {
protected:
    // Adds the dump key "probes": per figure of the mix screen, the animations on its tracks (""
    // for an empty track) with their alphas and the attachment its left hand slot shows; the
    // caption's text and alpha; and the frame-rate panel's state and text.
    void DumpProbes()
    {
        hooks.onStart = [] {
            StateDump::SetProvider("probes", [] {
                nlohmann::ordered_json out = {{"figures", nlohmann::ordered_json::object()}};
                Engine::Current()->ForEachObject(true, [&](GameObject& o) {
                    if (auto* s = o.GetComponent<AnimatedSkeleton>(); s && s->valid() && o.name().ends_with("Figure")) {
                        nlohmann::ordered_json tracks = nlohmann::ordered_json::array();
                        for (const auto& t : s->animationState()->tracks())
                            tracks.push_back({{"animation", t && !t->isEmpty() ? t->animation().name : ""}, {"alpha", t ? t->alpha : 0.0f}});
                        out["figures"][o.name()] = {{"tracks", tracks}, {"hand", s->skeleton()->GetAttachmentName("HandLeft")}};
                    }
                    if (o.name() == "Text" && o.parent() && o.parent()->name() == "MixTestCaption") {
                        out["caption"] = o.GetComponent<Text>()->text;
                        out["captionAlpha"] = o.GetComponent<Text>()->color.a;
                    }
                    if (o.name() == "FrameRateCanvas") out["frameRate"]["shown"] = o.activeInHierarchy();
                    if (o.name() == "FrameRateText") out["frameRate"]["text"] = o.GetComponent<Text>()->text;
                });
                return out;
            });
        };
    }
    // The animation on the figure's first track in a dump ("" for none).
    static std::string Track0(const nlohmann::json& dump, const char* figure)
    {
        const nlohmann::json& tracks = dump["probes"]["figures"][figure]["tracks"];
        return tracks.empty() ? "" : tracks[0]["animation"].get<std::string>();
    }
};

TEST_F(ProbesScenario, TheMixTestScreensButtonsStartTheRoutinesZoomAndFillTheInventory)
{
    DumpProbes();
    // The buttons take taps once the level's cover has lifted (3 s).
    const auto dumps = PlayScript(At(3.5f, MixTestButton("LookButton")) + At(4.0f, MixTestButton("OperateButton")) +
                                      At(6.2f, MixTestButton("MixButton")) + At(8.5f, MixTestButton("ZoomButton")) +
                                      At(9.5f, MixTestButton("FillButton")),
                                  {3.3f, 5.0f, 6.0f, 8.0f, 9.0f, 10.0f}, {"--scene", "MixTest"});
    ASSERT_EQ(dumps.size(), 6u);
    for (const auto& d : dumps) ASSERT_FALSE(d.is_null());
    const auto figure = [&](int i, const char* name) { return Track0(dumps[i], name); };
    // From its start the left figure runs the point blend test: the caption is the tree's text.
    EXPECT_EQ(dumps[0]["activeScene"], "MixTest");
    EXPECT_NE(dumps[0]["probes"]["caption"].get<std::string>().find("point "), std::string::npos) << dumps[0]["probes"];
    // Look: idle for 2 s, then the first look animation, named by the caption.
    EXPECT_EQ(figure(1, "MixFigure"), "Solenne_Idle");
    EXPECT_EQ(figure(2, "MixFigure"), "Solenne_LookDownStandRight");
    EXPECT_EQ(dumps[2]["probes"]["caption"], "Solenne_LookDownStandRight");
    // One-shot mix: the touch once (1 s), the idle for 1 s, then the touch again.
    EXPECT_EQ(figure(3, "MixFigure"), "Solenne_Idle");
    EXPECT_EQ(figure(4, "MixFigure"), "Solenne_Touch_Center_Down");
    // Operate: the first operate animation once (1.5 s), idle for 2 s, then the next.
    EXPECT_EQ(figure(1, "OperateFigure"), "Solenne_Operate_Center_Up");
    EXPECT_EQ(figure(2, "OperateFigure"), "Solenne_Idle");
    EXPECT_EQ(figure(3, "OperateFigure"), "Solenne_Operate_Center_HalfUp");
    // Zoom flips the level camera.
    EXPECT_NE(dumps[4]["camera"]["zoomedIn"], dumps[3]["camera"]["zoomedIn"]);
    // Fill puts the level's objects into the bar, which answers clicks from then on.
    int inBar = 0;
    for (const auto& [name, object] : dumps[5]["inventory"]["objects"].items()) inBar += object["state"] == "InInventory";
    EXPECT_EQ(dumps[4]["inventory"]["state"], "Inactive");
    EXPECT_GT(inBar, 0) << dumps[5]["inventory"];
    EXPECT_EQ(dumps[5]["inventory"]["state"], "Active");
}

// The left figure's blend tree routine aims her reach tree at three goals along the floor in turn:
// each is named by the caption and, 2 s on, played as a blend whose heaviest animation holds track 0
// and whose others lie over it at their weights. The right figure's one-shot mix (tapped once the
// caption has named the last goal, as both figures write to it) plays its pick-up on track 0 with
// two others over it at a quarter. A pick-up on track 0 closes the figure's hand until a track is
// next interrupted.
TEST_F(ProbesScenario, TheBlendTreeAndOperateMixButtonsPlayTheirBlendsAndAPickUpClosesTheHand)
{
    DumpProbes();
    const std::vector<float> times = {3.7f, 5.8f, 6.5f, 7.2f, 9.3f, 10.5f, 11.0f, 11.4f, 11.9f, 12.6f};
    const auto dumps = PlayScript(At(3.5f, MixTestButton("BlendButton")) + At(10.6f, MixTestButton("OperateMixButton")), times,
                                  {"--scene", "MixTest"});
    ASSERT_EQ(dumps.size(), times.size());
    for (const auto& d : dumps) ASSERT_FALSE(d.is_null());
    const auto at = [&](float time) -> const nlohmann::json& {
        return dumps[std::find(times.begin(), times.end(), time) - times.begin()];
    };
    using Tracks = std::vector<std::pair<std::string, float>>;
    const auto expectTracks = [&](float time, const char* figure, const Tracks& expected) {
        SCOPED_TRACE(std::string(figure) + " at " + std::to_string(time));
        const nlohmann::json& tracks = at(time)["probes"]["figures"][figure]["tracks"];
        ASSERT_GE(tracks.size(), expected.size()) << tracks;
        for (size_t i = 0; i < tracks.size(); ++i) {
            const auto [animation, alpha] = i < expected.size() ? expected[i] : std::pair<std::string, float>{"", 0.0f};
            EXPECT_EQ(tracks[i]["animation"], animation.empty() ? "" : "Solenne_" + animation) << i;
            if (!animation.empty()) {
                EXPECT_NEAR(tracks[i]["alpha"].get<float>(), alpha, 0.002f) << i;
            }
        }
    };
    const auto hand = [&](float time, const char* figure) { return at(time)["probes"]["figures"][figure]["hand"]; };
    const auto captionStarts = [&](float time, const std::string& start) {
        EXPECT_EQ(at(time)["probes"]["caption"].get<std::string>().rfind(start, 0), 0u) << at(time)["probes"]["caption"];
    };

    // The blend tree: goal (0, -0.5) falls between the low centre pick-up and the half-up one. Each
    // new caption fades in again.
    captionStarts(3.7f, "point (0, -0.5)");
    EXPECT_LT(at(3.7f)["probes"]["captionAlpha"].get<float>(), 0.9f);
    EXPECT_EQ(at(5.8f)["probes"]["captionAlpha"], 1.0f);
    expectTracks(5.8f, "MixFigure", {{"Pickup_Center_Down", 1.0f}, {"Pickup_Center_HalfUp", 0.385f}});
    // Her hand closes with the pick-up on track 0 and opens when the upper track gives way.
    EXPECT_EQ(hand(5.8f, "MixFigure"), "HandLeft_Open");
    EXPECT_EQ(hand(6.5f, "MixFigure"), "HandLeft_Closed");
    EXPECT_EQ(hand(7.2f, "MixFigure"), "HandLeft_Open");
    // (0.5, -0.5) has an input in every quarter around it; (1, -0.5) lies below the front high one.
    captionStarts(7.2f, "point (0.5, -0.5)");
    expectTracks(9.3f, "MixFigure",
                 {{"Pickup_Center_Down", 1.0f}, {"Pickup_Front_Down", 0.313f}, {"Pickup_Center_HalfUp", 0.234f}, {"Pickup_Front_Up", 0.140f}});
    captionStarts(10.5f, "point (1, -0.5)");
    expectTracks(12.6f, "MixFigure", {{"Pickup_Front_Down", 1.0f}, {"Pickup_Center_HalfUp", 0.227f}, {"Pickup_Front_Up", 0.193f}});

    // The operate figure's one-shot mix: its hand closes with the pick-up and opens as the idle
    // queued after it starts.
    expectTracks(11.0f, "OperateFigure", {{"Pickup_Center_Up", 1.0f}, {"Pickup_Front_Up", 0.25f}, {"Pickup_Center_HalfUp", 0.25f}});
    EXPECT_EQ(at(11.0f)["probes"]["caption"], "Solenne_Pickup_Center_Up");
    EXPECT_EQ(hand(11.0f, "OperateFigure"), "HandLeft_Open");
    EXPECT_EQ(hand(11.4f, "OperateFigure"), "HandLeft_Closed");
    EXPECT_EQ(Track0(at(11.9f), "OperateFigure"), "Solenne_Idle");
    EXPECT_EQ(hand(11.9f, "OperateFigure"), "HandLeft_Open");
}

TEST_F(ProbesScenario, TheFrameRateShowsInTheTestBuildAndNotInTheFullGame)
{
    DumpProbes();
    const auto test = Play("", {kSettled}, {"--build", "Test"});
    ASSERT_EQ(test.size(), 1u);
    ASSERT_FALSE(test[0].is_null());
    EXPECT_EQ(test[0]["probes"]["frameRate"]["shown"], true);
    EXPECT_EQ(test[0]["probes"]["frameRate"]["text"].get<std::string>().rfind("FPS   =   ", 0), 0u) << test[0]["probes"];
    const auto full = Play("", {kSettled});
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0]["probes"]["frameRate"]["shown"], false);
}

TEST_F(ProbesScenario, ALowMemoryNoticeLeavesTheLevelPlayingAndDrawn)
{
    const std::string before = Path("before.png"), after = Path("after.png");
    const auto dumps = Play(At(kSettled, "screenshot " + before) + At(kSettled + 0.05f, "lowmemory") +
                                At(kSettled + 0.1f, "screenshot " + after),
                            {kSettled + 0.1f});
    ASSERT_EQ(dumps.size(), 1u);
    ASSERT_FALSE(dumps[0].is_null());
    EXPECT_EQ(dumps[0]["activeScene"], kLevel);
    // The menu button's picture was let go with the others and is drawn again from its file.
    const PngPixels was(before), is(after);
    ASSERT_GT(was.width(), 0);
    ASSERT_GT(is.width(), 0);
    int same = 0;
    for (int y = 32; y < 72; ++y)
        for (int x = 1208; x < 1248; ++x) {
            const Rgba a = was.At(x, y), b = is.At(x, y);
            same += a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
        }
    EXPECT_EQ(same, 40 * 40);
}

} // namespace
