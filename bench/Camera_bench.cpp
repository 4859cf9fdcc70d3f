// The camera rig's per-frame cost: the brain on the main camera choosing among 40 virtual cameras
// (a level's room, area and default views), blending without pause between two of them that follow
// a moving target inside polygon confiners (a new switch as soon as a blend ends, 0.25 s blends);
// and the trigger contacts of 40 camera-area triggers against the heroine's body walking across
// them, entering and leaving every few frames. Timed: one brain step; one contact step.

#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraConfiner.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/Camera.h"
#include "platform/log/Console.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kCameras = 40;
constexpr int kAreas = 40;

void BM_CameraBrainBlending(benchmark::State& state)
{
    Console::SetEnabled(false);
    Engine engine;
    GameObject* main = GameObject::Create("MainCamera");
    main->SetTag("MainCamera");
    main->AddComponent<Camera>();
    auto* brain = main->AddComponent<CameraBrain>();
    brain->blendStyle = CameraBrain::BlendStyle::EaseInOut;
    brain->blendTime = 0.25f;
    GameObject* target = GameObject::Create("Target");
    auto* shape = GameObject::Create("Walls")->AddComponent<PolygonCollider2D>();
    shape->points = {{-20, -6}, {20, -6}, {24, 0}, {20, 6}, {-20, 6}, {-24, 0}};
    VirtualCamera* views[kCameras] = {};
    for (int i = 0; i < kCameras; ++i) {
        GameObject* o = GameObject::Create("View");
        o->transform().SetPosition(Vector3(static_cast<float>(i), 0.0f, 0.0f));
        views[i] = o->AddComponent<VirtualCamera>();
        views[i]->follow = target;
        views[i]->followDamping = 0.3f;
        auto* confiner = o->AddComponent<CameraConfiner>();
        confiner->boundingShape = shape;
        confiner->damping = 0.5f;
    }
    int live = 0;
    float x = 0.0f;
    for (auto _ : state) {
        if (!brain->IsBlending()) {
            views[live]->priority = 10;
            live = (live + 1) % 2;
            views[live]->priority = 11;
        }
        x = x > 30.0f ? -30.0f : x + 0.05f;
        target->transform().SetPosition(Vector3(x, 0.3f * x, 0.0f));
        engine.time().deltaTime = 1.0f / 60.0f;
        brain->Step();
        benchmark::DoNotOptimize(brain->Output());
    }
    Console::SetEnabled(true);
}
BENCHMARK(BM_CameraBrainBlending);

void BM_TriggerContacts(benchmark::State& state)
{
    Console::SetEnabled(false);
    Engine engine;
    ContactSystem contacts(engine);
    for (int i = 0; i < kAreas; ++i) {
        GameObject* o = GameObject::Create("Area");
        o->transform().SetPosition(Vector3(static_cast<float>(i) * 3.0f, 0.0f, 0.0f));
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = Vector2(2.0f, 4.0f);
        box->isTrigger = true;
        box->contactMask = 1 << 8;
    }
    GameObject* heroine = GameObject::Create("MainCharacter");
    auto* body = heroine->AddComponent<BoxCollider2D>();
    body->size = Vector2(0.6f, 2.2f);
    body->contactLayer = 8;
    float x = 0.0f;
    for (auto _ : state) {
        x = x > kAreas * 3.0f ? 0.0f : x + 0.5f;
        heroine->transform().SetPosition(Vector3(x, 0.0f, 0.0f));
        contacts.Step();
        benchmark::DoNotOptimize(contacts.ContactCount());
    }
    Console::SetEnabled(true);
}
BENCHMARK(BM_TriggerContacts);

} // namespace
