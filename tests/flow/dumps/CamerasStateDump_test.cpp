#include "../../items/security/CameraRoom.h"

#include "flow/layer/GameLayerController.h"
#include "platform/engine/StateDump.h"
#include "platform/timeline/TimelinePlayer.h"

namespace {

using namespace camera_room;

using CamerasDump = CameraRoom;

TEST_F(CamerasDump, EachCameraTellsWhetherItWatchesAndWhetherItSeesHer)
{
    GameObject* layers = GameObject::Create("GameLayers");
    layers->AddComponent<GameLayerController>()->layers.push_back(layer);
    // A discovery timeline keeps the place as it is, so that she stays in view after the sighting.
    camera->playable = GameObject::Create("Caught")->AddComponent<TimelinePlayer>();
    engine.Frame();
    Place(kInView, rooms->east);
    auto cameras = StateDump::Build()["cameras"];
    ASSERT_EQ(cameras.size(), 1u);
    EXPECT_EQ(cameras[0]["name"], "Camera");
    EXPECT_EQ(cameras[0]["active"], true);
    EXPECT_EQ(cameras[0]["sees"], false); // in view, but not in its room

    Place(kInView, rooms->west);
    engine.Frame();
    cameras = StateDump::Build()["cameras"];
    EXPECT_EQ(cameras[0]["active"], false);
    EXPECT_EQ(cameras[0]["sees"], true);

    camera->Restart(true);
    camera->gameObject()->SetActive(false);
    cameras = StateDump::Build()["cameras"];
    EXPECT_EQ(cameras[0]["active"], false);
    EXPECT_EQ(cameras[0]["sees"], false);
}

} // namespace
