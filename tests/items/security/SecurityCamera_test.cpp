#include "items/security/CameraRoom.h"

#include "core/shared/Shared.h"
#include "items/security/GuardViewCone.h"
#include "items/security/RespawnHandler.h"
#include "platform/timeline/TimelinePlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace camera_room;

class ViewCone : public ::testing::Test {
protected:
    Engine engine;
    LogCapture log;
    GuardViewCone* cone = GameObject::Create("Cone")->AddComponent<GuardViewCone>();
};

TEST_F(ViewCone, TheDefaultTriangleSeesInsideWithItsOneTolerantEdge)
{
    struct Case {
        Vector3 point;
        bool seen;
    };
    const Case cases[] = {
        {{2.0f, 0.0f, 0.0f}, true},    // inside
        {{2.0f, 0.0f, 7.0f}, true},    // depth does not count
        {{3.0f, 0.0f, 0.0f}, false},   // on the far edge
        {{-0.1f, 0.0f, 0.0f}, false},  // behind the apex
        {{1.5f, 0.5f, 0.0f}, false},   // on the upper edge, strict
        {{1.5f, -0.5f, 0.0f}, true},   // on the lower edge, which is tolerant
        {{1.5f, -0.51f, 0.0f}, true},  // just beyond the lower edge, the apex's side of the tolerance
        {{1.5f, -0.53f, 0.0f}, false}, // past the tolerance
        {{2.9f, 0.96f, 0.0f}, true},   // near the upper far corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(cone->CanSeeLocalPoint(c.point), c.seen);
    }
}

TEST_F(ViewCone, ItsObjectPlacesAimsAndScalesTheTriangle)
{
    GameObject* camera = GameObject::Create("Camera");
    camera->transform().SetPosition({10.0f, 5.0f, 0.0f});
    cone->gameObject()->SetParent(camera);
    cone->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    // Turned to look straight down, twice as long.
    cone->transform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    cone->transform().SetLocalScale({2.0f, 1.0f, 1.0f});
    EXPECT_TRUE(cone->CanSeePoint({10.0f, 0.5f, 0.0f}));   // 4.5 below: local x 2.25
    EXPECT_FALSE(cone->CanSeePoint({14.5f, 5.0f, 0.0f})); // where the unturned cone would look
    EXPECT_FALSE(cone->CanSeePoint({10.0f, -1.5f, 0.0f})); // beyond its doubled length of 6
}

TEST_F(ViewCone, CrossingsAreFoundOnlyWithinBothSegments)
{
    const Vector2 none = Shared::Vector2UnDefined();
    EXPECT_EQ(GuardViewCone::CalcIntersections({0, -1}, {0, 1}, {-1, 0}, {1, 0}), Vector2(0, 0));
    EXPECT_EQ(GuardViewCone::CalcIntersections({0, 0}, {1, 0}, {0, 1}, {1, 1}), none);  // parallel
    EXPECT_EQ(GuardViewCone::CalcIntersections({0, 1}, {0, 2}, {-1, 0}, {1, 0}), none);  // beyond a segment
    EXPECT_TRUE(GuardViewCone::OnSegment({1, 1}, {0, 0}, {1, 0}));                       // borders count
    EXPECT_FALSE(GuardViewCone::OnSegment({1, 1}, {0, 0}, {1.01f, 0}));
}

TEST_F(ViewCone, APolygonHidesItsShareOfTheFarEdge)
{
    // Wholly outside, with no edge crossing the triangle.
    EXPECT_FLOAT_EQ(cone->PercentCoveredByPolygon({{5, 5}, {6, 5}, {6, 6}, {5, 6}}), 0.0f);
    EXPECT_FLOAT_EQ(cone->PercentCoveredByPolygon({}), 0.0f);
    // A box over the upper half of the triangle beyond x 1.5 hides the upper half of the far edge.
    EXPECT_NEAR(cone->PercentCoveredByPolygon({{1.5f, 0.0f}, {4, 0.0f}, {4, 2}, {1.5f, 2}}), 0.5f, 1e-5f);
    // A wedge from the apex: its crossings at the apex are left out, not divided by.
    const float share = cone->PercentCoveredByPolygon({{0, 0}, {3, 0.5f}, {3, -0.5f}});
    EXPECT_TRUE(std::isfinite(share));
    EXPECT_NEAR(share, 0.5f, 1e-5f);
    // The cone's placement counts: moved away, the same box hides nothing.
    cone->transform().SetPosition({20.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(cone->PercentCoveredByPolygon({{1.5f, 0.0f}, {4, 0.0f}, {4, 2}, {1.5f, 2}}), 0.0f);
}

TEST_F(ViewCone, ANonPositiveSizeIsReportedAndSeesNothing)
{
    GameObject* o = GameObject::Create("Flat");
    o->SetActive(false);
    GuardViewCone* flat = o->AddComponent<GuardViewCone>();
    flat->viewWidth = 0.0f;
    o->SetActive(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GuardViewCone Flat"));
    EXPECT_FALSE(flat->CanSeeLocalPoint({1.0f, 0.0f, 0.0f}));
}

TEST_F(CameraRoom, ACameraDiscoversHerInItsRoomOnlyAndRestartsThePlace)
{
    engine.Frame();
    EXPECT_EQ(camera->room.Get(), rooms->west);

    // In view but counted in the other room, or in the room but out of view: nothing.
    Place(kInView, rooms->east);
    engine.Frame();
    Place({-5.0f, 0.0f, 0.0f}, rooms->west);
    engine.Frame();
    EXPECT_EQ(heroine->discovered, 0);
    EXPECT_TRUE(discovered->restarts.empty());
    EXPECT_TRUE(lamp->activeSelf());

    // In view in its room: without a cover the place restarts at once and she is told, and the
    // camera does not go through the handler's discovery start.
    Place(kInView, rooms->west);
    engine.Frame();
    EXPECT_EQ(heroine->discovered, 1);
    EXPECT_EQ(discovered->started, 0);
    EXPECT_EQ(discovered->counted, 1); // the level counts it all the same
    ASSERT_EQ(discovered->restarts.size(), 1u);
    EXPECT_EQ(discovered->restarts[0], Vector3::zero());
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_EQ(camera->state, SecurityCamera::State::Discovered);
}

TEST_F(CameraRoom, ARestartSendsHerToTheRespawnPointOfTheNearestHandlerAboveTheCamera)
{
    RespawnHandler* respawn = layerObject->AddComponent<RespawnHandler>();
    engine.Frame();
    respawn->respawnPoint = {-7.0f, 1.0f, 0.0f};
    Place(kInView, rooms->west);
    engine.Frame();
    ASSERT_EQ(discovered->restarts.size(), 1u);
    EXPECT_EQ(discovered->restarts[0], Vector3(-7.0f, 1.0f, 0.0f));
}

TEST_F(CameraRoom, AfterOneSightingTheCameraIsInertUntilItsRestart)
{
    TimelinePlayer* timeline = GameObject::Create("Caught")->AddComponent<TimelinePlayer>();
    camera->playable = timeline;
    engine.Frame();
    Place(kInView, rooms->west);
    engine.Frame();
    EXPECT_EQ(heroine->discovered, 1);
    EXPECT_TRUE(discovered->restarts.empty()); // the timeline's own signals restart the place
    for (int i = 0; i < 3; ++i) engine.Frame();
    EXPECT_EQ(heroine->discovered, 1);

    camera->Restart(true);
    EXPECT_EQ(camera->state, SecurityCamera::State::Undiscovered);
    EXPECT_EQ(discovered->restarts.size(), 1u);
    engine.Frame();
    EXPECT_EQ(heroine->discovered, 2);
}

} // namespace
