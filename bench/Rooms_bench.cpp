// The rooms' and gates' per-frame cost on one game layer: 40 rooms side by side, each with a colour
// box over its floor, and 40 open room gates between them, each watching two tiles. The heroine
// walks through a colour box (so the tint is blended and set every frame) while standing on a
// gate's tiles inside her room (so the gate watch finds the gate and asks the room manager each
// frame, which answers that she has not crossed yet): the worst case of a frame without a room
// change. Timed: the room manager's and the gate manager's frame work.

#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "items/scene/TriggerArea.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "space/gates/LayerGateManager.h"
#include "space/gates/RoomGate.h"
#include "space/rooms/ColorBox.h"
#include "space/rooms/RoomManager.h"
#include "space/rooms/RoomScript.h"
#include "space/tiles/TileMap.h"
#include "space/tiles/TileMapGuide.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 10;
constexpr float kTile = 1.2f;
constexpr float kRoomWidth = 4.8f; // four tiles

class WalkingHeroine : public Behaviour, public ILayerHeroine, public IRoomHeroine {
public:
    void InsertIntoNewLayer() override {}
    void ResetMoveGoal() override {}
    int GetCurrentTileIndex() override { return tile; }
    bool ReadyForSceneAction() override { return true; }
    void TapPointFromUser(Vector2, bool, bool) override {}
    void SetPosition(Vector3 p) override { point = p; }
    Vector3 CameraTargetPos() override { return point; }
    Color GetColor() override { return tint; }
    void SetShaderColor(Color c) override { tint = c; }
    void ChangeColor(Color c, float) override { tint = c; }
    bool IsMoving() override { return true; }
    int tile = -1;
    Vector3 point;
    Color tint = Color::white();
};

template <class T, class O>
T* Add(O&& object)
{
    return static_cast<T*>(object->AttachComponent(std::make_unique<T>(), false));
}

float RoomLeft(int i) { return -kWidth * kTile / 2 + kRoomWidth * static_cast<float>(i); }

void BuildLayer(Engine& engine, int roomCount, WalkingHeroine*& heroine, RoomManager*& rooms, LayerGateManager*& gates)
{
    engine.scenes().AddBuiltScene("RoomLevel", [&, roomCount](const BuildScene&, LoadedScene& scene) {
        auto level = std::make_unique<GameObject>("MainGameObject");
        level->SetTag("MainGameObject");
        auto her = std::make_unique<GameObject>("MainCharacter");
        her->SetTag("MainCharacter");
        heroine = Add<WalkingHeroine>(her);
        auto root = std::make_unique<GameObject>("GameLayers");
        GameObject* layerObject = GameObject::Create("Layer0", root.get());
        GameLayer* layer = Add<GameLayer>(layerObject);
        GameObject* tilemap = GameObject::Create("Tilemap", layerObject);
        TileMap* map = Add<TileMap>(tilemap);
        map->mapSize = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
        map->tiles.assign(static_cast<std::size_t>(kWidth * kHeight), Handle<GameObject>());
        TileMapGuide* guide = Add<TileMapGuide>(tilemap);
        GameObject* roomsObject = GameObject::Create("Rooms", layerObject);
        rooms = Add<RoomManager>(roomsObject);
        gates = Add<LayerGateManager>(roomsObject);
        std::vector<RoomScript*> made;
        for (int i = 0; i < roomCount; ++i) {
            GameObject* o = GameObject::Create("Room_" + std::to_string(i), roomsObject);
            const float cx = RoomLeft(i) + kRoomWidth / 2;
            GameObject* box = GameObject::Create("Box", GameObject::Create("Borders", o));
            box->transform().SetPosition({cx, 0, 0});
            box->transform().SetLocalScale({kRoomWidth, kHeight * kTile, 1});
            GameObject* tint = GameObject::Create("Light", GameObject::Create("ColorBoxes", o));
            tint->transform().SetPosition({cx, 0, 0});
            tint->transform().SetLocalScale({kRoomWidth, kHeight * kTile, 1});
            Add<ColorBox>(tint)->bottomRight = Color(1, 0.6f, 0.4f, 1);
            RoomScript* room = Add<RoomScript>(o);
            room->InitWithGameLayer(layer);
            room->CalculateOuterBounds();
            made.push_back(room);
        }
        GameObject* gateParent = GameObject::Create("RoomGates", roomsObject);
        for (int i = 0; i + 1 < roomCount; ++i) {
            GameObject* o = GameObject::Create("Gate_" + std::to_string(i), gateParent);
            GameObject* trigger = GameObject::Create("Trigger", o);
            // The two tiles either side of the wall between room i and room i + 1, row 1.
            trigger->transform().SetPosition({RoomLeft(i + 1) - kTile / 2, -kHeight * kTile / 2 + 1.5f * kTile, 0});
            auto* area = Add<TriggerArea>(trigger);
            area->tileSize = {2, 1};
            area->SetGuideForTests(guide);
            auto* gate = Add<VerticalGate>(o);
            gate->InitWithGameLayer(layer);
            gate->roomLeft = made[static_cast<std::size_t>(i)];
            gate->roomRight = made[static_cast<std::size_t>(i + 1)];
            gate->OpenGate(false);
        }
        scene.AddRoot(std::move(level));
        scene.AddRoot(std::move(her));
        scene.AddRoot(std::move(root));
        return GameError();
    });
    engine.scenes().LoadNow("RoomLevel", LoadSceneMode::Single);
}

// What is timed each iteration: 1 the room manager, 2 the gate manager, 3 both.
void RoomsAndGates(benchmark::State& state, int parts)
{
    Application::SetHeadless(true);
    Console::SetStderr(false);
    Engine engine;
    WalkingHeroine* heroine = nullptr;
    RoomManager* rooms = nullptr;
    LayerGateManager* gates = nullptr;
    const int count = static_cast<int>(state.range(0));
    BuildLayer(engine, count, heroine, rooms, gates);
    if (!rooms || !gates) {
        state.SkipWithError("no room manager");
        return;
    }
    // She stands in the last room, on the tile of the last gate that lies inside it.
    const int last = count - 1;
    heroine->point = {RoomLeft(last) + kTile / 2, -kHeight * kTile / 2 + 1.5f * kTile, 0};
    rooms->EnterRoom(0, 0, 0);
    heroine->tile = kWidth + static_cast<int>((heroine->point.x + kWidth * kTile / 2) / kTile);
    for (auto _ : state) {
        if (parts & 1) rooms->Update();
        if (parts & 2) gates->Update();
        benchmark::DoNotOptimize(heroine->tint);
    }
    state.counters["rooms"] = count;
    if (rooms->GetCurrentRoom() == nullptr) state.SkipWithError("she is in no room");
}
void BM_RoomsAndGatesFrame(benchmark::State& state) { RoomsAndGates(state, 3); }
BENCHMARK(BM_RoomsAndGatesFrame)->ArgName("rooms")->Arg(40)->Unit(benchmark::kMicrosecond);
// The tint alone and the gate watch alone.
void BM_RoomTint(benchmark::State& state) { RoomsAndGates(state, 1); }
BENCHMARK(BM_RoomTint)->ArgName("rooms")->Arg(40)->Unit(benchmark::kMicrosecond);
void BM_GateWatch(benchmark::State& state) { RoomsAndGates(state, 2); }
BENCHMARK(BM_GateWatch)->ArgName("rooms")->Arg(40)->Unit(benchmark::kMicrosecond);

} // namespace
