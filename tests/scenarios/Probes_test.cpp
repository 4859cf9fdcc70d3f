// The developer probes in content: the skeleton mix test screen with its buttons, the frame-rate
// panel of the builds with a cheat menu, and the platform's low-memory notice in a running level.

#include "scenarios/LevelRun.h"

#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace {

// The mix test screen's buttons along the bottom (screen pixels, top-left origin).
constexpr const char* kLookButton = "tap 208 672";
constexpr const char* kOperateButton = "tap 640 672";
constexpr const char* kZoomButton = "tap 856 672";
constexpr const char* kFillButton = "tap 1072 672";

class ProbesScenario : public LevelRun {
protected:
    // Adds the dump key "probes": per figure of the mix screen, the animation on its first track;
    // the caption's text; and the frame-rate panel's state and text.
    void DumpProbes()
    {
        hooks.onStart = [] {
            StateDump::SetProvider("probes", [] {
                nlohmann::ordered_json out = {{"figures", nlohmann::ordered_json::object()}};
                Engine::Current()->ForEachObject(true, [&](GameObject& o) {
                    if (auto* s = o.GetComponent<AnimatedSkeleton>(); s && o.name().ends_with("Figure")) {
                        const TrackEntry* t = s->valid() ? s->animationState()->GetCurrent(0) : nullptr;
                        out["figures"][o.name()] = t ? t->animation().name : "";
                    }
                    if (o.name() == "Text" && o.parent() && o.parent()->name() == "MixTestCaption")
                        out["caption"] = o.GetComponent<Text>()->text;
                    if (o.name() == "FrameRateCanvas") out["frameRate"]["shown"] = o.activeInHierarchy();
                    if (o.name() == "FrameRateText") out["frameRate"]["text"] = o.GetComponent<Text>()->text;
                });
                return out;
            });
        };
    }
};

TEST_F(ProbesScenario, TheMixTestScreensButtonsStartTheRoutinesZoomAndFillTheInventory)
{
    DumpProbes();
    // The buttons take taps once the level's cover has lifted (3 s).
    const auto dumps = PlayScript(At(3.5f, kLookButton) + At(4.0f, kOperateButton) + At(8.5f, kZoomButton) +
                                      At(9.5f, kFillButton),
                                  {3.3f, 5.0f, 6.0f, 8.0f, 9.0f, 10.0f}, {"--scene", "MixTest"});
    ASSERT_EQ(dumps.size(), 6u);
    for (const auto& d : dumps) ASSERT_FALSE(d.is_null());
    const auto figure = [&](int i, const char* name) { return dumps[i]["probes"]["figures"][name]; };
    // From its start the left figure runs the point blend test: the caption is the tree's text.
    EXPECT_EQ(dumps[0]["activeScene"], "MixTest");
    EXPECT_NE(dumps[0]["probes"]["caption"].get<std::string>().find("point "), std::string::npos) << dumps[0]["probes"];
    // Look: idle for 2 s, then the first look animation, named by the caption.
    EXPECT_EQ(figure(1, "MixFigure"), "Solenne_Idle");
    EXPECT_EQ(figure(2, "MixFigure"), "Solenne_LookDownStandRight");
    EXPECT_EQ(dumps[2]["probes"]["caption"], "Solenne_LookDownStandRight");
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
