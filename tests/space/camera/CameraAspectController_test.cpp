/*
 * Checks how a virtual camera takes its position and lens from records made for different screen
 * shapes, and how the lift is applied on top. The first test needs only the static ratio lookup.
 * The others use CameraWorld with a camera that picks the nearest record when it starts and again
 * when the screen's aspect changes. Records hold positions without lift; applying one lowers the
 * camera by lift times lens size. Both changes are announced by the rig's CameraController, so a
 * camera has to give up its subscriptions when it is destroyed.
 */
#include "CameraWorld.h"

#include "platform/camera/CameraConfiner.h"
#include "platform/log/Console.h"
#include "space/camera/CameraAspectController.h"

namespace {

using Ratio = CameraSettings::AspectRatio;

TEST(CameraAspectRatioTest, TheNearestSupportedRatioWinsAndATieGoesToTheLowerOne)
{
    const float halfway = (CameraAspectController::validAspectRatios[0] + CameraAspectController::validAspectRatios[1]) * 0.5f;
    // 2.0 is 0.22 from 16:9 (1.78) but only 0.11 from 19:9 (2.11), so it takes the latter. 0.5 and
    // 5.0 lie outside the supported range and take the ratio at its end.
    const struct {
        float aspect;
        Ratio ratio;
    } cases[] = {{1.5f, Ratio::R_4_3}, {2.0f, Ratio::R_19_9}, {16.0f / 9.0f, Ratio::R_16_9}, {halfway, Ratio::R_4_3},
                 {0.5f, Ratio::R_4_3}, {5.0f, Ratio::R_19_9}};
    for (const auto& c : cases) EXPECT_EQ(CameraAspectController::FindClosestAspectRatio(c.aspect), c.ratio) << c.aspect;
    EXPECT_FLOAT_EQ(CameraAspectController::AspectRatioToFloat(Ratio::R_19_9), 19.0f / 9.0f);
}

// A virtual camera of lens 5 with records for 16:9 and 19:9, made switched off so that its
// records are in place when it wakes.
class CameraAspectTest : public CameraWorld {
protected:
    CameraAspectTest()
    {
        // Set before the camera wakes, and to a shape that has no record, so the start has to fall
        // back on the nearest one.
        engine.screen().SetSize(1200, 900); // 4:3
        GameObject* o = GameObject::Create("RoomCamera");
        o->SetActive(false);
        view = o->AddComponent<VirtualCamera>();
        view->orthographicSize = 5.0f;
        aspects = o->AddComponent<CameraAspectController>();
        aspects->settingsForAspects = {Record(Ratio::R_16_9, 5.0f, {1.0f, 2.0f}), Record(Ratio::R_19_9, 6.0f, {3.0f, 4.0f})};
    }
    CameraSettings Record(Ratio ratio, float size, Vector2 at)
    {
        CameraSettings s;
        s.aspect = ratio;
        s.orthoSize = size;
        s.position = at;
        s.vCamera = view;
        return s;
    }
    Vector3 Place() const { return view->transform().position(); }

    VirtualCamera* view = nullptr;
    CameraAspectController* aspects = nullptr;
};

TEST_F(CameraAspectTest, TheNearestRecordIsAppliedAtStartAndOnAnAspectChangeWithTheLiftInForce)
{
    view->gameObject()->SetActive(true);
    engine.Frame();
    EXPECT_EQ(aspects->CurrentSettings(), &aspects->settingsForAspects[0]); // 4:3 takes the 16:9 record
    EXPECT_EQ(Place(), Vector3(1.0f, 2.0f, 0.0f));

    // Lift 0.1 on lens 5 moves the camera 0.5 down; going back moves it up again.
    LogCapture log;
    controller->UpdateLift(0.1f);
    EXPECT_EQ(Place(), Vector3(1.0f, 1.5f, 0.0f));
    // The log gives the lift in world units, 0.1 x 5, and not the fraction that was passed in.
    EXPECT_TRUE(log.Contains("UpdateLift RoomCamera newLift 0.5 old 0"));
    controller->UpdateLift(0.0f);
    EXPECT_EQ(Place(), Vector3(1.0f, 2.0f, 0.0f));

    controller->UpdateLift(0.1f);
    // 1900 by 900 is exactly 19:9. The lift stays 0.1 but is worked out anew with the new lens: 4
    // - 6 x 0.1 = 3.4, where keeping the old offset of 0.5 would give 3.5.
    engine.screen().SetSize(1900, 900);
    engine.Frame();
    EXPECT_EQ(aspects->CurrentSettings(), &aspects->settingsForAspects[1]);
    EXPECT_EQ(view->orthographicSize, 6.0f);
    EXPECT_EQ(Place(), Vector3(3.0f, 4.0f - 6.0f * 0.1f, 0.0f));
}

TEST_F(CameraAspectTest, TwoRecordsAsNearWarnAndTheFirstIsUsedAndTheListenersEndWithTheCamera)
{
    // A second record for 16:9 with other values, placed after the first. The index 0 returned
    // below shows that the order of the list decides.
    aspects->settingsForAspects.push_back(Record(Ratio::R_16_9, 7.0f, {9.0f, 9.0f}));
    LogCapture log;
    EXPECT_EQ(aspects->FindSettingsFromAspect(16.0f / 9.0f), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Camera has more settings for a  ratio RoomCamera"));

    view->gameObject()->SetActive(true);
    // The count of 1 shows that the camera did subscribe, so the zero after its destruction is a
    // real removal.
    EXPECT_EQ(controller->onCameraLiftChanged.subscriberCount(), 1u);
    engine.DestroyImmediate(view->gameObject());
    EXPECT_EQ(controller->onCameraLiftChanged.subscriberCount(), 0u);
    EXPECT_EQ(controller->onCameraAspectChanged.subscriberCount(), 0u);
    controller->UpdateLift(0.2f); // nobody left to move
}

TEST_F(CameraAspectTest, ASnapshotTakesTheCameraWithoutItsLiftAndItsConfinersShape)
{
    auto* shape = GameObject::Create("Bounds")->AddComponent<BoxCollider2D>();
    view->gameObject()->AddComponent<CameraConfiner>()->boundingShape = shape;
    view->transform().SetPosition(Vector3(2.0f, 1.0f, 0.0f));
    // The inverse of applying a record: the lift is added back, so that the stored height can be
    // used later under a different lift.
    const CameraSettings s(Ratio::R_4_3, view, 0.2f);
    EXPECT_EQ(s.position, Vector2(2.0f, 2.0f)); // 1 + 5 x 0.2
    EXPECT_EQ(s.confiner.Get(), shape);
    EXPECT_TRUE(s.ConfinerExist());
    EXPECT_EQ(s.ToString(), "CameraSettings AspectRatio R_4_3 orthoSize 5 position (2, 2)");
}

} // namespace
