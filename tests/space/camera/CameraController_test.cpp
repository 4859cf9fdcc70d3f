/*
 * Checks the pair of zoom cameras that the controller holds: which of the two is live, marked by a
 * raised priority, and how the main camera takes its place and lens from it. SwitchCameras sets
 * the pair and ZoomIn and ZoomOut choose between its two members, while the main camera itself
 * moves only when the engine runs a frame.
 */
#include "platform/engine/Engine.h"
#include "platform/graphics/Camera.h"
#include "platform/scene/GameObject.h"
#include "space/camera/CameraController.h"
#include "space/camera/VirtualCamera.h"

#include <gtest/gtest.h>

namespace {

// A main camera with its controller and three virtual cameras; the heroine with her camera target.
class CameraControllerTest : public ::testing::Test {
protected:
    CameraControllerTest()
    {
        GameObject* heroine = GameObject::Create("MainCharacter");
        heroine->SetTag("MainCharacter");
        target = GameObject::Create("CameraTarget", heroine);
        target->transform().SetPosition(Vector3(4.0f, 2.0f, 0.0f));
        a = Make("A", 3.0f);
        b = Make("B", 6.0f);
        wide = Make("Wide", 9.0f);
        GameObject* cameraObject = GameObject::Create("MainCamera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition(Vector3(0.0f, 0.0f, -10.0f));
        camera = cameraObject->AddComponent<Camera>();
        controller = cameraObject->AddComponent<CameraController>();
        controller->maxZoomOutCamera = wide;
        // Called once the widest camera is assigned and the tagged heroine and her target exist,
        // so that Awake finds them all.
        controller->Awake();
    }
    static VirtualCamera* Make(const char* name, float size)
    {
        auto* v = GameObject::Create(name)->AddComponent<VirtualCamera>();
        v->orthographicSize = size;
        return v;
    }

    Engine engine;
    GameObject* target = nullptr;
    VirtualCamera* a = nullptr;
    VirtualCamera* b = nullptr;
    VirtualCamera* wide = nullptr;
    Camera* camera = nullptr;
    CameraController* controller = nullptr;
};

TEST_F(CameraControllerTest, ThePairGoesLiveInTheZoomStateAndTheZoomTogglesBetweenIt)
{
    controller->SwitchCameras(a, nullptr);
    EXPECT_EQ(controller->zoomedOutVCam.Get(), wide); // the default zoom-out view falls back to the widest
    EXPECT_TRUE(controller->IsCurrentCamera(a));
    // The live camera has priority 11 and goes back to 10 when another takes over.
    EXPECT_EQ(a->priority, 11);

    controller->ZoomIn(); // already zoomed in
    EXPECT_TRUE(controller->IsCurrentCamera(a));
    controller->ZoomOut();
    EXPECT_TRUE(controller->IsCurrentCamera(wide));
    EXPECT_EQ(a->priority, 10);

    // A new zoom-in view while zoomed out waits for the next ZoomIn.
    controller->SwitchZoomedInCamera(b);
    EXPECT_TRUE(controller->IsCurrentCamera(wide));
    controller->ZoomIn();
    EXPECT_TRUE(controller->IsCurrentCamera(b));
}

TEST_F(CameraControllerTest, TheMainCameraFollowsTheHeroineWithTheLiveLens)
{
    controller->SwitchCameras(a, b);
    engine.Frame();
    // The test gave this camera no target of its own, so the view goes to the heroine's
    // CameraTarget. Only x and y come from there; z stays 10 in front of it.
    EXPECT_EQ(controller->transform().position(), Vector3(4.0f, 2.0f, -10.0f));
    EXPECT_EQ(camera->orthographicSize, 3.0f);

    GameObject* elsewhere = GameObject::Create("Elsewhere");
    elsewhere->transform().SetPosition(Vector3(-1.0f, 7.0f, 0.0f));
    // A target set on the camera itself wins over the heroine's. One frame is enough for the new
    // place and lens, as the switch is a cut and not a blend.
    b->follow = elsewhere;
    controller->ZoomOut();
    engine.Frame();
    EXPECT_EQ(controller->transform().position(), Vector3(-1.0f, 7.0f, -10.0f));
    EXPECT_EQ(camera->orthographicSize, 6.0f);
}

} // namespace
