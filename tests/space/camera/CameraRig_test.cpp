/*
 * Runs the camera controller together with what surrounds it: the level's zoom count, the distance
 * to the game layer, the confiners' damping blend, camera areas, the background colour and the
 * state dump. A switch sets priorities and distances at once, while the main camera and running
 * blends move on with each frame. Frames last a quarter second here, so values in the middle of a
 * blend can be worked out by hand. The fixture's fakes let a test mark a layer change as running
 * and read back what was asked of the room manager.
 */
#include "CameraWorld.h"

#include "core/game/GameManager.h"
#include "core/game/LevelData.h"
#include "flow/dumps/CameraStateDump.h"
#include "platform/engine/StateDump.h"
#include "platform/camera/CameraConfiner.h"
#include "platform/log/Console.h"
#include "space/camera/CameraConfinerBlend.h"

namespace {

class CameraRigTest : public CameraWorld {};

TEST_F(CameraRigTest, ASwitchRaisesTheNewCameraFramesItInFrontOfTheLayerAndZoomOutCountsOnce)
{
    GameObject* managerObject = GameObject::Create("GameManager");
    GameManager* gm = managerObject->AddComponent<GameManager>();
    LevelData* level = GameObject::Create("Level0", managerObject)->AddComponent<LevelData>();
    // Zoom-outs are counted on the game manager's current level, so the test gives it one.
    gm->SetCurrentLevel(level);

    VirtualCamera* in = View("In", 4.0f);
    VirtualCamera* out = View("Out", 7.0f);
    in->follow = target; // z 1.03
    out->follow = target;
    target->transform().SetLocalPosition(Vector3(0.0f, 1.1f, 0.5f)); // target z 1.53
    controller->SwitchCameras(in, out);
    EXPECT_EQ(in->priority, 11);
    // The distance is measured from the target, which stands 0.5 behind the layer: 10 - 1.03 +
    // 1.53 = 10.5. From z 1.53 this puts the camera at -8.97, which is 10 in front of the layer.
    EXPECT_FLOAT_EQ(in->cameraDistance, 10.0f - 1.03f + 1.53f);
    engine.Frame();
    EXPECT_FLOAT_EQ(camera->transform().position().z, 1.03f - 10.0f); // 10 in front of the layer's plane

    layerController->shifting = true; // during a layer change the distance stays
    out->cameraDistance = 3.0f;
    controller->ZoomOut();
    // The second call finds the view already zoomed out, so the count stays at 1.
    controller->ZoomOut();
    EXPECT_EQ(level->ZoomOutCount(), 1);
    EXPECT_EQ(out->priority, 11);
    EXPECT_EQ(in->priority, 10);
    EXPECT_FLOAT_EQ(out->cameraDistance, 3.0f);

    layerController->shifting = false;
    // A wrong value on purpose: with the layer change over, the next switch has to work the
    // distance out again.
    in->cameraDistance = 0.0f;
    controller->ZoomIn();
    EXPECT_FLOAT_EQ(in->cameraDistance, 10.0f - 1.03f + 1.53f);
}

TEST_F(CameraRigTest, TheConfinerBlendStartsFromTheSecondSwitchWaitsForTheCutAndEasesBack)
{
    auto withBlend = [](VirtualCamera* v) {
        auto* confiner = v->gameObject()->AddComponent<CameraConfiner>();
        confiner->damping = 0.5f;
        auto* blend = v->gameObject()->AddComponent<CameraConfinerBlend>();
        blend->blendDamping = 25.0f; // as authored: used as 10
        blend->blendTime = 1.0f;
        // Run after the fields are set, so that it sees the authored damping of 25 and cuts it to
        // 10.
        blend->Awake();
        return std::pair(confiner, blend);
    };
    VirtualCamera* a = View("A", 4.0f);
    VirtualCamera* b = View("B", 6.0f);
    auto [confinerA, blendA] = withBlend(a);
    auto [confinerB, blendB] = withBlend(b);
    EXPECT_EQ(blendA->blendDamping, 10.0f);

    controller->SwitchCameras(a, b); // the first switch: no old camera, no blend
    EXPECT_FALSE(blendA->IsRunning());
    engine.Frame();
    controller->ZoomOut();
    EXPECT_TRUE(blendA->IsRunning());
    EXPECT_TRUE(blendB->IsRunning());
    EXPECT_EQ(confinerB->damping, 10.0f);

    // The brain cuts (its default): it reports blending in the next frame, when the ease begins.
    const float s = 3 * 0.25f * 0.25f - 2 * 0.25f * 0.25f * 0.25f;
    // Two frames stay at 10: one waits for the brain's report and one is the ease at time 0. Then
    // the smooth step gives 0.15625 at a quarter of the second, so the damping is about 8.52, and
    // 0.5 at the half, which gives 5.25.
    const float expected[] = {10.0f, 10.0f, s * 0.5f + (1 - s) * 10.0f, 0.5f * 0.5f + 0.5f * 10.0f};
    for (float d : expected) {
        engine.Frame();
        EXPECT_NEAR(confinerB->damping, d, 1e-4f);
    }
    // Two more frames take the ease from 0.5 s to its full 1 s, where both confiners have their
    // own damping of 0.5 again.
    Run(0.5f);
    EXPECT_EQ(confinerB->damping, 0.5f);
    EXPECT_EQ(confinerA->damping, 0.5f);
    EXPECT_FALSE(blendB->IsRunning());

    // A blend switched off midway leaves the damping; switched on again it is the confiner's own.
    controller->ZoomIn();
    a->gameObject()->SetActive(false);
    EXPECT_EQ(confinerA->damping, 10.0f);
    a->gameObject()->SetActive(true);
    EXPECT_EQ(confinerA->damping, 0.5f);
}

TEST_F(CameraRigTest, OnlyTheHeroinesBodyEntersACameraAreaAndLeavingHandsTheViewBackToHerRoom)
{
    VirtualCamera* room = View("RoomCamera", 4.0f);
    controller->SwitchCameras(room, nullptr);
    GameObject* areas = GameObject::Create("CameraAreas", layer->gameObject());
    VirtualCamera* areaCamera = View("AreaCamera", 3.0f);
    // The area's camera starts switched off, so entering the area has to switch it on as well as
    // make it live.
    areaCamera->gameObject()->SetActive(false);
    GameObject* areaObject = GameObject::Create("Corner", areas);
    areaObject->transform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    auto* box = areaObject->AddComponent<BoxCollider2D>();
    // Around the centre (5, 0) the box covers x 4 to 6 and y -2 to 2. With her feet at y -1 or 1
    // the heroine's body overlaps it; at x -5 she is well clear.
    box->size = Vector2(2.0f, 4.0f);
    auto* area = areaObject->AddComponent<CameraArea>();
    area->cameraForArea = areaCamera;

    // Another collider of the level (a layer-0 body) in the area changes nothing.
    GameObject* crate = GameObject::Create("Crate");
    crate->transform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    crate->AddComponent<BoxCollider2D>();
    LogCapture log;
    engine.Frame();
    EXPECT_TRUE(controller->IsCurrentCamera(room));

    PlaceHeroine(5.0f, -1.0f);
    engine.Frame();
    EXPECT_TRUE(log.Contains("CameraArea Corner enter collider MainCharacter cameraForArea AreaCamera"));
    EXPECT_TRUE(areaCamera->gameObject()->activeSelf());
    EXPECT_TRUE(controller->IsCurrentCamera(areaCamera));
    EXPECT_EQ(controller->ZoomedInVCamera(), areaCamera);

    PlaceHeroine(-5.0f, -1.0f);
    engine.Frame();
    EXPECT_TRUE(log.Contains("CameraArea Corner exit collider MainCharacter cameraForArea AreaCamera Current Room RoomA"));
    // The area leaves the choice of view to the room manager. The fake only writes the call down,
    // so the test has to switch back to the room's camera itself.
    EXPECT_EQ(rooms->calls, (std::vector<std::string>{"room camera"}));

    // Switched on while she stands inside (no layer change running), the area takes the view.
    controller->SwitchCameras(room, nullptr);
    // From here on no frame runs: the area decides inside SetActive, where it finds her already
    // standing in it. During a layer change it leaves the view alone, and the end of the change
    // does not make up for it, so the area is switched off and on again.
    areaObject->SetActive(false);
    PlaceHeroine(5.0f, 1.0f);
    layerController->shifting = true;
    areaObject->SetActive(true);
    EXPECT_TRUE(controller->IsCurrentCamera(room));
    areaObject->SetActive(false);
    layerController->shifting = false;
    areaObject->SetActive(true);
    EXPECT_TRUE(controller->IsCurrentCamera(areaCamera));
}

TEST_F(CameraRigTest, TheBackgroundBlendSetsAZeroDurationAtOnce)
{
    // No frame runs before the check, so a duration of zero must not go through the timed blend.
    controller->ChangeBackgroundColor(Color(1.0f, 0.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(controller->BackgroundColor(), Color(1.0f, 0.0f, 0.0f, 1.0f));
    controller->ChangeBackgroundColor(Color(0.0f, 0.0f, 1.0f, 1.0f), 1.0f);
    // Two quarter-second frames out of one second: blue has gone from 0 to 0.5.
    Run(0.5f);
    EXPECT_NEAR(controller->BackgroundColor().b, 0.5f, 1e-4f); // half way
    Run(1.0f);
    EXPECT_EQ(controller->BackgroundColor(), Color(0.0f, 0.0f, 1.0f, 1.0f));
}

TEST_F(CameraRigTest, TheDumpNamesTheLiveCameraTheZoomTheBlendAndTheView)
{
    RegisterCameraStateDump();
    auto dump = [] { return StateDump::Build()["camera"]; };
    // The view is taken out here because it is compared separately at the end, so these checks
    // cover just the state of the switch.
    auto state = [&] {
        nlohmann::ordered_json d = dump();
        d.erase("view");
        return d;
    };
    // Before the first switch no camera is live, so the name is empty, and the zoom state starts
    // as zoomed in.
    EXPECT_EQ(state(), nlohmann::ordered_json({{"live", ""}, {"zoomedIn", true}, {"blending", false}}));

    // With the default cut there would be no frame in which a blend could be seen running.
    controller->Brain()->blendStyle = CameraBrain::BlendStyle::EaseInOut;
    VirtualCamera* out = View("Out", 7.0f);
    out->transform().SetPosition(Vector3(1.5f, -2.0f, 0.0f));
    out->follow = out->gameObject(); // it stays where it is placed
    controller->SwitchCameras(View("In", 4.0f), out);
    engine.Frame();
    controller->ZoomOut();
    engine.Frame();
    EXPECT_EQ(state(), nlohmann::ordered_json({{"live", "Out"}, {"zoomedIn", false}, {"blending", true}}));
    Run(2.0f);
    EXPECT_FALSE(dump()["blending"]);
    EXPECT_EQ(dump()["view"], nlohmann::ordered_json({{"size", 7.0f}, {"centre", {1.5f, -2.0f}}})) << "the screen shows the live view";
}

} // namespace
