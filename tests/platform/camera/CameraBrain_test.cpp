/*
 * Checks how a camera brain picks a virtual camera, cuts or blends to it and follows targets, and
 * how a confiner keeps a view inside a shape. The brain tests change priorities, targets or
 * styles, run a frame and read the result from the real camera. The confiner test calls Confine
 * directly with a view centre, its half size and a time step, without running frames.
 */
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraConfiner.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/Camera.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A main camera with its brain on a 16:9 screen, frames of a quarter second, and two placed views.
class CameraBrainTest : public ::testing::Test {
protected:
    // The engine member is constructed before this body runs, so the objects can be created here.
    // A and B differ in both place and size, which lets position and lens each show which view is
    // live.
    CameraBrainTest()
    {
        engine.screen().SetSize(1600, 900);
        GameObject* main = GameObject::Create("MainCamera");
        main->SetTag("MainCamera");
        camera = main->AddComponent<Camera>();
        brain = main->AddComponent<CameraBrain>();
        a = View("A", {0.0f, 0.0f}, 4.0f);
        b = View("B", {10.0f, 0.0f}, 8.0f);
    }
    static VirtualCamera* View(const char* name, Vector2 at, float size)
    {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(Vector3(at.x, at.y, 0.0f));
        auto* v = o->AddComponent<VirtualCamera>();
        v->orthographicSize = size;
        return v;
    }
    float X() const { return camera->transform().position().x; }

    // With quarter-second frames a one-second blend takes four frames.
    Engine engine{Engine::Options{.step = 0.25f}};
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* a = nullptr;
    VirtualCamera* b = nullptr;
};

TEST_F(CameraBrainTest, TheHighestPriorityIsLiveATieKeepsTheLiveOneAndACutReportsOneFrame)
{
    engine.Frame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), a); // all at 10: the first in order
    EXPECT_EQ(camera->orthographicSize, 4.0f);

    b->priority = 11;
    engine.Frame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_EQ(camera->orthographicSize, 8.0f);
    EXPECT_TRUE(brain->IsBlending()); // the cut, for what waits on a blend
    engine.Frame();
    EXPECT_FALSE(brain->IsBlending());

    // Both are now at 11. A comes first in order, yet B stays because it is already live.
    a->priority = 11;
    engine.Frame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    // Disabling B takes it out of the choice, which leaves A.
    b->SetEnabled(false);
    engine.Frame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    // The switches are none to A, A to B and B to A, so the very first pick counts too.
    EXPECT_EQ(brain->SwitchCount(), 3);
}

TEST_F(CameraBrainTest, AnEaseBlendsPositionAndLensAndANewSwitchBlendsOnFromTheViewReached)
{
    brain->blendStyle = CameraBrain::BlendStyle::EaseInOut;
    brain->blendTime = 1.0f;
    // Makes A live first, so the switch to B has a view to blend from.
    engine.Frame();
    b->priority = 11;
    // The blend already moves on the frame of the switch, so the first value is for 0.25 and not
    // 0. At the middle one X is 5 and the size 4 + 4 * 0.5 = 6.
    const float expected[] = {Mathf::SmoothStep01(0.25f), 0.5f, Mathf::SmoothStep01(0.75f)};
    for (float s : expected) {
        engine.Frame();
        EXPECT_TRUE(brain->IsBlending());
        EXPECT_NEAR(X(), 10.0f * s, 1e-4f);
        EXPECT_NEAR(camera->orthographicSize, 4.0f + 4.0f * s, 1e-4f);
    }
    engine.Frame();
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(X(), 10.0f);

    // Half way back to A, C takes over: the blend starts from the view reached, not from A or B.
    a->priority = 12;
    // Two frames are half of the one-second blend, which brings X from 10 back to 5.
    engine.Frame();
    engine.Frame();
    const float reached = X();
    EXPECT_NEAR(reached, 5.0f, 1e-4f);
    VirtualCamera* c = View("C", {20.0f, 0.0f}, 4.0f);
    c->priority = 13;
    engine.Frame();
    // The new blend has its own full second: one frame in, it has covered the eased quarter of the
    // way from 5 to 20.
    EXPECT_NEAR(X(), reached + (20.0f - reached) * Mathf::SmoothStep01(0.25f), 1e-4f);
}

TEST_F(CameraBrainTest, AFollowTargetIsFramedAtTheCameraDistanceAndTheFallbackTargetServesTheOthers)
{
    GameObject* target = GameObject::Create("Target");
    // The target's z is not 0, so the check can tell a distance measured from the target from a
    // fixed camera depth: 1.03 - 8 = -6.97.
    target->transform().SetPosition(Vector3(3.0f, 2.0f, 1.03f));
    GameObject* other = GameObject::Create("Other");
    other->transform().SetPosition(Vector3(-5.0f, 1.0f, 0.0f));
    a->follow = target;
    a->cameraDistance = 8.0f;
    engine.Frame();
    const Vector3 p = camera->transform().position();
    EXPECT_FLOAT_EQ(p.x, 3.0f);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
    EXPECT_FLOAT_EQ(p.z, 1.03f - 8.0f);

    // A keeps its own follow target, while B has none and so takes this one.
    brain->fallbackFollow = other;
    b->priority = 11;
    b->followDamping = 1.0f;
    engine.Frame(); // the first view of a camera is at once
    EXPECT_FLOAT_EQ(X(), -5.0f);
    other->transform().SetPosition(Vector3(5.0f, 1.0f, 0.0f));
    engine.Frame();
    // The share of the way covered in one frame is 1 - exp(-1.15), about 0.683, which puts X near
    // 1.83 on its way from -5 to 5.
    EXPECT_NEAR(X(), -5.0f + 10.0f * (1.0f - std::exp(-4.6f * 0.25f)), 1e-4f);

    b->body = VirtualCamera::Body::None; // no body: its own place
    engine.Frame();
    EXPECT_FLOAT_EQ(X(), 10.0f);
}

TEST(CameraConfinerTest, TheViewStaysInsideTheShapeAndTheDampingEasesANewCorrection)
{
    Engine engine;
    GameObject* walls = GameObject::Create("Walls");
    auto* box = walls->AddComponent<BoxCollider2D>();
    box->size = Vector2(20.0f, 10.0f); // x -10 to 10, y -5 to 5
    auto* triangle = GameObject::Create("Triangle")->AddComponent<PolygonCollider2D>();
    // The slanted side lies on x + y = 20, so the nearest point to (15, 15) is (10, 10). That
    // expected centre makes no allowance for the view's half size.
    triangle->points = {{0.0f, 0.0f}, {20.0f, 0.0f}, {0.0f, 20.0f}};
    auto* confiner = GameObject::Create("View")->AddComponent<CameraConfiner>();

    // centre and half describe the wanted view, and confined is the centre expected back. With the
    // box, a half width of 3 lets the centre go no further than x = 10 - 3 = 7.
    struct Case {
        Collider2D* shape;
        Vector2 centre;
        Vector2 half;
        Vector2 confined;
    } cases[] = {
        {box, {1.0f, 1.0f}, {3.0f, 2.0f}, {1.0f, 1.0f}},    // inside: untouched
        {box, {9.5f, 0.0f}, {3.0f, 2.0f}, {7.0f, 0.0f}},    // the view's right edge on the wall
        {box, {0.0f, 20.0f}, {3.0f, 2.0f}, {0.0f, 3.0f}},   // far above
        {box, {4.0f, 4.0f}, {3.0f, 6.0f}, {4.0f, 0.0f}},    // taller than the shape: centred on it
        {triangle, {15.0f, 15.0f}, {1.0f, 1.0f}, {10.0f, 10.0f}}, // outside the slant: its nearest point
        {nullptr, {50.0f, 50.0f}, {1.0f, 1.0f}, {50.0f, 50.0f}},  // no shape: as wanted
    };
    for (const Case& c : cases) {
        // A confiner remembers its last correction and eases towards the next, so each case gets a
        // new one and its result comes at once.
        CameraConfiner* fresh = GameObject::Create("Fresh")->AddComponent<CameraConfiner>();
        fresh->boundingShape = c.shape;
        const Vector2 got = fresh->Confine(c.centre, c.half, 0.1f);
        EXPECT_NEAR(got.x, c.confined.x, 1e-4f) << c.centre.x << "," << c.centre.y;
        EXPECT_NEAR(got.y, c.confined.y, 1e-4f) << c.centre.x << "," << c.centre.y;
    }

    confiner->boundingShape = box;
    confiner->damping = 2.0f;
    EXPECT_NEAR(confiner->Confine({9.5f, 0.0f}, {3.0f, 2.0f}, 0.1f).x, 7.0f, 1e-4f); // the first one at once
    walls->transform().SetPosition(Vector3(-4.0f, 0.0f, 0.0f)); // the wall moves to x 6: correction -2.5 -> -6.5
    // Half a second at damping 2 gives k of about 0.683, so x comes to about 4.27. The fully
    // confined place is 6 - 3 = 3, so the view may reach past a moved wall while the correction
    // catches up.
    const float k = 1.0f - std::exp(-4.6f * 0.5f / 2.0f);
    EXPECT_NEAR(confiner->Confine({9.5f, 0.0f}, {3.0f, 2.0f}, 0.5f).x, 9.5f - 2.5f - 4.0f * k, 1e-4f);
}

} // namespace
