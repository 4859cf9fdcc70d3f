// The level frame with 50 NPCs on one game layer, nothing drawn: half of them idle with two idle
// add-ons drawn every 0.5..1.5 s, the other half walk to and fro between two points with their
// footsteps, through a room whose colour box tints them every step. Every NPC has the heroine's
// skeleton (10 bones, 11 slots), a renderer and a fade tool. Timed: one whole engine frame
// (updates, routines, posing), after two seconds of warm-up so that every kind of frame occurs.

#include "characters/npc/NPC_SkeletonController.h"
#include "core/audio/FootstepController.h"
#include "core/fade/FadeTool.h"
#include "core/layer/GameLayer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/MeshRenderer.h"
#include "space/rooms/ColorBox.h"
#include "space/rooms/RoomManager.h"
#include "space/rooms/RoomScript.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kLeft = -12.0f;
constexpr float kRight = 12.0f;

template <class T>
T* Add(GameObject* object)
{
    return static_cast<T*>(object->AttachComponent(std::make_unique<T>(), false));
}

// Walks the NPC to the far end, then back, for ever.
void Patrol(NPC_SkeletonController* npc, bool right)
{
    npc->WalkToPoint(nullptr, right ? kRight : kLeft, nullptr, false, true, [npc, right] { Patrol(npc, !right); });
}

void BuildLayer(Engine& engine, int count, SkeletonDataAsset skeleton, std::vector<NPC_SkeletonController*>& walkers)
{
    engine.scenes().AddBuiltScene("NpcLevel", [&, count, skeleton](const BuildScene&, LoadedScene& scene) {
        auto level = std::make_unique<GameObject>("MainGameObject");
        level->SetTag("MainGameObject");
        auto root = std::make_unique<GameObject>("GameLayers");
        GameObject* layerObject = GameObject::Create("Layer0", root.get());
        Add<GameLayer>(layerObject);
        GameObject* roomsObject = GameObject::Create("Rooms", layerObject);
        Add<RoomManager>(roomsObject);
        GameObject* hall = GameObject::Create("Hall", roomsObject);
        for (const char* part : {"Borders", "ColorBoxes"}) {
            GameObject* box = GameObject::Create("Box", GameObject::Create(part, hall));
            box->transform().SetLocalScale({kRight - kLeft + 4.0f, 8.0f, 1.0f});
            if (std::string(part) == "ColorBoxes") Add<ColorBox>(box)->bottomRight = Color(1, 0.7f, 0.5f, 1);
        }
        Add<RoomScript>(hall);
        GameObject* npcs = GameObject::Create("NPCs", layerObject);
        for (int i = 0; i < count; ++i) {
            const bool walker = i % 2 == 1;
            GameObject* o = GameObject::Create((walker ? "Walker_" : "Idler_") + std::to_string(i), npcs);
            o->transform().SetPosition({kLeft + (kRight - kLeft) * static_cast<float>(i) / static_cast<float>(count), 0, 0});
            Add<AnimatedSkeleton>(o)->skeletonDataAsset = skeleton;
            Add<MeshRenderer>(o);
            auto* npc = Add<NPC_SkeletonController>(o);
            Add<FadeTool>(o);
            npc->defaultIdle = "Solenne_Idle";
            npc->walk = "Solenne_Walk";
            npc->useColorBox = true;
            if (walker) {
                Add<FootstepController>(o);
                walkers.push_back(npc);
            } else {
                npc->idleAddOns = {AnimationReference(skeleton, "Solenne_LookUpStandRight"),
                                   AnimationReference(skeleton, "Solenne_Touch_Front_Center")};
                npc->randomIdleTime = {0.5f, 1.5f};
            }
        }
        scene.AddRoot(std::move(level));
        scene.AddRoot(std::move(root));
        return GameError();
    });
    engine.scenes().LoadNow("NpcLevel", LoadSceneMode::Single);
}

void BM_NpcsLevelFrame(benchmark::State& state)
{
    Application::SetHeadless(true);
    Console::SetStderr(false);
    Engine engine;
    SkeletonDataAsset skeleton;
    if (GameError error = skeleton.Set("skeletons/Solenne.json")) {
        state.SkipWithError(error.FullText().c_str());
        return;
    }
    const int count = static_cast<int>(state.range(0));
    std::vector<NPC_SkeletonController*> walkers;
    BuildLayer(engine, count, skeleton, walkers);
    engine.RunFrames(1);
    for (std::size_t i = 0; i < walkers.size(); ++i) Patrol(walkers[i], i % 2 == 0);
    engine.RunFrames(120);
    long long frames = 0;
    for (auto _ : state) {
        engine.Frame();
        ++frames;
    }
    int walking = 0;
    for (NPC_SkeletonController* npc : walkers) walking += npc->state == NPC_SkeletonController::State::WalkToPoint;
    if (walking == 0) state.SkipWithError("no NPC walks");
    state.counters["npcs"] = count;
    state.SetItemsProcessed(frames * count);
}
BENCHMARK(BM_NpcsLevelFrame)->ArgName("npcs")->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace
