#include "space/rooms/TimelineFadeTool.h"

#include "core/fade/FadeTool.h"
#include "core/layer/LayerWorld.h"
#include "platform/content/ContentRoot.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/io/TestFolder.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/timeline/TimelinePlayer.h"

#include <fstream>

namespace {

// Each layer's "Rooms" holds an animation: a timeline player of a looping two-second timeline
// (playing) with a faded sprite below it, and the timeline fade tool.
class TimelineFades : public LayerWorld {
protected:
    TimelineFades() : oldRoot(ContentRoot::Get())
    {
        ContentRoot::Set(content.path());
        std::filesystem::create_directories(std::filesystem::path(content.path()) / "timelines");
        std::ofstream(std::filesystem::path(content.path()) / "timelines/loop.json") << R"({"duration": 2, "tracks": []})";
        TimelineAsset::ClearCache();
    }
    ~TimelineFades() override
    {
        TimelineAsset::ClearCache();
        ContentRoot::Set(oldRoot);
    }
    void LoadAnimations()
    {
        Load({0, 1}, {}, [&](int, GameObject& rooms) {
            GameObject* o = GameObject::Create("Animation", &rooms);
            auto* player = Add<TimelinePlayer>(o);
            EXPECT_FALSE(player->timeline.Set("timelines/loop.json"));
            player->wrapMode = TimelineWrapMode::Loop;
            players.push_back(player);
            GameObject* sprite = GameObject::Create("Lamp", o);
            Add<SpriteRenderer>(sprite);
            sprites.push_back(Add<FadeTool>(sprite));
            tools.push_back(Add<TimelineFadeTool>(o));
        });
        inventory->inventoryState = InventoryHandler::InventoryState::Active;
        controller->StartLevelOnLayer(layers[0]);
        engine.RunFrames(2);
    }
    float Alpha(int i) const { return sprites[static_cast<size_t>(i)]->GetComponent<SpriteRenderer>()->color.a; }

    std::string oldRoot;
    TestFolder content;
    std::vector<TimelinePlayer*> players;
    std::vector<FadeTool*> sprites;
    std::vector<TimelineFadeTool*> tools;
};

} // namespace

// Leaving the layer deeper in: its animation fades out, rewinds and pauses; coming back it fades in
// and plays again from the start once the change is done.
TEST_F(TimelineFades, TheAnimationOfTheLayerLeftPausesAndPlaysAgainOnTheWayBack)
{
    LoadAnimations();
    ASSERT_TRUE(players[0]->isPlaying());
    controller->StartChangingGameLayer(1);
    EXPECT_TRUE(tools[0]->startAfterLayerChange);
    EXPECT_FALSE(players[0]->isPlaying());
    EXPECT_FLOAT_EQ(players[0]->time(), 0.0f);
    engine.RunFrames(60);
    EXPECT_LT(Alpha(0), 0.01f) << "faded out with the change";

    controller->StartChangingGameLayer(0);
    EXPECT_FALSE(players[0]->isPlaying()) << "not before the change is done";
    engine.RunFrames(60);
    EXPECT_TRUE(players[0]->isPlaying());
    EXPECT_FALSE(tools[0]->startAfterLayerChange);
    EXPECT_FLOAT_EQ(Alpha(0), 1.0f);
}

// The layer left towards the viewer keeps its sprites but still stops at time 0; coming back to it
// deeper in, a player that is not playing and not marked stays paused. Without a player the tool
// only warns.
TEST_F(TimelineFades, ALayerLeftTowardsTheViewerStaysPausedAtTheStart)
{
    LoadAnimations();
    controller->StartChangingGameLayer(1);
    engine.RunFrames(60);
    ASSERT_EQ(controller->CurrentGameLayer(), layers[1]);
    ASSERT_TRUE(players[1]->isPlaying()) << "the cellar's animation played after the change";

    controller->StartChangingGameLayer(0); // layer 1 is left towards the viewer
    EXPECT_FALSE(tools[1]->startAfterLayerChange);
    EXPECT_FALSE(players[1]->isPlaying());
    EXPECT_FLOAT_EQ(players[1]->time(), 0.0f);
    engine.RunFrames(60);

    controller->StartChangingGameLayer(1);
    engine.RunFrames(60);
    EXPECT_FALSE(players[1]->isPlaying()) << "neither playing nor marked: it stays at the start";

    engine.DestroyImmediate(players[0]);
    controller->StartChangingGameLayer(0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "TimelineFadeTool on Animation needs an active timeline player"));
}
