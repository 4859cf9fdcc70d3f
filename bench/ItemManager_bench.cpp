// The item manager's per-frame cost on one game layer holding 200 scene items (each two tiles wide,
// with a trigger area, an action handler with one action and an icon with a fade tool), while the
// heroine walks along the rows and reports a new tile every frame: the worst case, as a report
// that repeats her tile does nothing. The level's interface and inventory are there, as in a level.
// Timed: one level frame without drawing plus the report; and the report alone.

#include "core/fade/FadeTool.h"
#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "items/inventory/InventoryHandler.h"
#include "items/actions/SceneAction.h"
#include "items/scene/SceneItem.h"
#include "items/actions/SceneItemActionHandler.h"
#include "items/scene/SceneItemIcon.h"
#include "items/scene/SceneItemManager.h"
#include "items/scene/TriggerArea.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "space/tiles/TileMap.h"
#include "space/tiles/TileMapGuide.h"
#include "ui/level/LevelUIManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 30;
constexpr float kTile = 1.2f;

class BenchAction : public SceneAction {};

class WalkingHeroine : public Behaviour, public ILayerHeroine {
public:
    void InsertIntoNewLayer() override {}
    void ResetMoveGoal() override {}
    int GetCurrentTileIndex() override { return tile; }
    bool ReadyForSceneAction() override { return true; }
    void TapPointFromUser(Vector2, bool, bool) override {}
    int tile = -1;
};

template <class T, class O>
T* Add(O&& object)
{
    return static_cast<T*>(object->AttachComponent(std::make_unique<T>(), false));
}

Vector3 TileCentre(int index)
{
    const int column = index % kWidth - kWidth / 2;
    const int row = index / kWidth - kHeight / 2;
    return {(static_cast<float>(column) + 0.5f) * kTile, (static_cast<float>(row) + 0.5f) * kTile, 0.0f};
}

// Items stand on rows 2, 5, 8, ... with a free tile between them: 16 per row.
int ItemTile(int i) { return (2 + 3 * (i / 16)) * kWidth + 3 * (i % 16) + 1; }

void BuildLayer(Engine& engine, int itemCount, WalkingHeroine*& heroine, SceneItemManager*& manager)
{
    engine.scenes().AddBuiltScene("ItemLevel", [&, itemCount](const BuildScene&, LoadedScene& scene) {
        auto level = std::make_unique<GameObject>("MainGameObject");
        level->SetTag("MainGameObject");
        auto her = std::make_unique<GameObject>("MainCharacter");
        her->SetTag("MainCharacter");
        heroine = Add<WalkingHeroine>(her);
        // The level's interface and inventory, which the manager asks for on every report.
        auto ui = std::make_unique<GameObject>("GameUI");
        ui->SetTag("GameUI");
        Add<LevelUIManager>(ui);
        auto inventory = std::make_unique<GameObject>("Inventory");
        inventory->SetTag("Inventory");
        Add<InventoryHandler>(inventory);
        auto root = std::make_unique<GameObject>("GameLayers");
        GameObject* layer = GameObject::Create("Layer0", root.get());
        Add<GameLayer>(layer);
        GameObject* tilemap = GameObject::Create("Tilemap", layer);
        Add<TileMap>(tilemap);
        Add<TileMapGuide>(tilemap);
        GameObject* rooms = GameObject::Create("Rooms", layer);
        manager = Add<SceneItemManager>(rooms);
        for (int i = 0; i < itemCount; ++i) {
            GameObject* object = GameObject::Create("Item_" + std::to_string(i), rooms);
            GameObject* trigger = GameObject::Create("Trigger", object);
            trigger->transform().SetPosition(TileCentre(ItemTile(i)));
            Add<TriggerArea>(trigger)->tileSize = {2, 1};
            GameObject* handler = GameObject::Create("ActionHandler", object);
            Add<SceneItemActionHandler>(handler);
            Add<BenchAction>(GameObject::Create("LookAt", handler));
            GameObject* icon = GameObject::Create("Icon", object);
            Add<SpriteRenderer>(icon);
            Add<FadeTool>(icon);
            Add<SceneItemIcon>(icon);
            Add<SceneItem>(object);
        }
        scene.AddRoot(std::move(level));
        scene.AddRoot(std::move(her));
        scene.AddRoot(std::move(ui));
        scene.AddRoot(std::move(inventory));
        scene.AddRoot(std::move(root));
        return GameError();
    });
    engine.scenes().LoadNow("ItemLevel", LoadSceneMode::Single);
}

// She walks the item rows tile by tile, back to the first when she reaches the last; each step
// is reported to the item manager, and with withFrame a whole level frame runs after it.
void WalkTheItems(benchmark::State& state, bool withFrame)
{
    Application::SetHeadless(true);
    Console::SetStderr(false);
    Engine engine;
    WalkingHeroine* heroine = nullptr;
    SceneItemManager* manager = nullptr;
    const int count = static_cast<int>(state.range(0));
    BuildLayer(engine, count, heroine, manager);
    if (!manager) {
        state.SkipWithError("no item manager");
        return;
    }
    manager->InsertActiveItemsOnIndexes();
    for (int i = 0; i < 10; ++i) engine.Frame();
    const int first = ItemTile(0);
    const int last = ItemTile(count - 1) + 1;
    int tile = first;
    for (auto _ : state) {
        heroine->tile = tile;
        manager->UpdateCurrentIndexBeginSelected(tile, false);
        if (withFrame) engine.Frame();
        tile = tile >= last ? first : tile + 1;
    }
    state.counters["items"] = count;
}

void BM_ItemManagerWalkingFrame(benchmark::State& state) { WalkTheItems(state, true); }
BENCHMARK(BM_ItemManagerWalkingFrame)->ArgName("items")->Arg(200)->Unit(benchmark::kMicrosecond);

// The report alone, without the frame.
void BM_ItemManagerTileReport(benchmark::State& state) { WalkTheItems(state, false); }
BENCHMARK(BM_ItemManagerTileReport)->ArgName("items")->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
