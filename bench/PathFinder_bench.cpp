// The path finder on a floor plan of two flights: the cost of one path, which the standing state
// may ask for every frame.

#include "characters/MC_MoveGoal.h"
#include "characters/paths/MC_Path.h"
#include "characters/paths/MC_PathFinder.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/StairGroupScript.h"
#include "space/tiles/TileMap.h"
#include "space/tiles/TileMapGuide.h"
#include "space/tiles/TileScript.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// A floor (row 1) up a flight rising right to a second floor (row 4), and on up a second flight to
// a third floor (row 7), on a 24 x 12 grid of 1.2 cells.
const std::vector<std::string> kPlan = {
    "........................", "........................", "..[==]..................",
    "........................", "................../=====", "................./......",
    "................/.......", "........../=====........", "........./..............",
    "......../...............", "========................", "........................",
};

// Turns the picture in kPlan into a live tile map that paths can be asked of. The engine is the
// first member, so it exists before the constructor creates any object and outlives the
// destructor's body.
struct Plan {
    Engine engine;
    TileMapGuide* guide = nullptr;
    int width = 24;

    Plan()
    {
        Console::SetEnabled(false);
        const int height = static_cast<int>(kPlan.size());
        GameObject* tilemapObject = GameObject::Create("Tilemap", GameObject::Create("Layer0"));
        GameObject* tiles = GameObject::Create("Tiles", tilemapObject);
        GameObject::Create("OutSideMapTile", tilemapObject)->AddComponent<TileScript>();
        auto* map = tilemapObject->AddComponent<TileMap>();
        map->mapSize = Vector2(static_cast<float>(width), static_cast<float>(height));
        map->tilesParent = tiles;
        // Every cell gets an empty handle first, because the loop skips the dots and the index row
        // * width + column must still be valid for them.
        map->tiles.assign(static_cast<std::size_t>(width * height), Handle<GameObject>());
        guide = tilemapObject->AddComponent<TileMapGuide>();
        for (int row = 0; row < height; ++row) {
            // The picture is written top line first while rows count upwards, so row 0 reads the
            // last line, kPlan[11], and row 1 the long floor in kPlan[10].
            const std::string& line = kPlan[static_cast<std::size_t>(height - 1 - row)];
            for (int column = 0; column < width; ++column) {
                const char cell = line[static_cast<std::size_t>(column)];
                if (cell == '.') continue;
                const int index = row * width + column;
                GameObject* object = GameObject::Create(std::to_string(index), tiles);
                // Places the cell's centre on a grid centred on the origin: column 0 gives 1.2 *
                // (0.5 - 12) = -13.8 and row 0 gives 1.2 * (0.5 - 6) = -6.6.
                object->transform().SetPosition(Vector3(1.2f * (column + 0.5f - width / 2.0f),
                                                        1.2f * (row + 0.5f - height / 2.0f), 0.0f));
                TileScript* tile = nullptr;
                if (cell == '/')
                    tile = object->AddComponent<TileStairs>();
                else
                    tile = object->AddComponent<TileGround>();
                // Brackets are ground tiles too; they differ from '=' only in the edge side set
                // here.
                if (cell == '[') tile->edgeSide = TileScript::EdgeSide::Left;
                if (cell == ']') tile->edgeSide = TileScript::EdgeSide::Right;
                tile->tileIndex = index;
                map->tiles[static_cast<std::size_t>(index)] = object;
            }
        }
        // The order counts from here on. The tiles must all be in the map before they are grouped,
        // and the loop below searches for flights this constructor has not added itself. Each
        // flight's steps are started before its Init, and the connectors are updated once all
        // flights are ready.
        map->CreateTileGroups();
        for (StairGroupScript* flight : tiles->GetComponentsInChildren<StairGroupScript>(true)) {
            for (TileStairs* step : flight->gameObject()->GetComponentsInChildren<TileStairs>(true)) step->StartSubClass();
            flight->Init();
        }
        map->UpdateConnectors();
    }
    // The console setting is static and would outlast the plan, so it is put back here.
    ~Plan() { Console::Reset(); }

    TileScript* Tile(int column, int row) { return guide->GetTileAtIndex(row * width + column); }
};

// The plan, finder and goal are built once, outside the timing, and the same finder answers every
// iteration. The goal's tile is used at once for its position, so the given cell must yield a
// tile.
void PathOverOneFlight(benchmark::State& state, int column, int row)
{
    Plan plan;
    MC_PathFinder finder;
    MC_MoveGoal goal(nullptr);
    goal.tile = plan.Tile(column, row);
    goal.SetGoalPosition(Vector2(goal.tile->transform().position()));
    TileScript* from = plan.Tile(2, 2);
    for (auto _ : state) benchmark::DoNotOptimize(finder.CalculatePath(from, goal, false));
}

// From (2, 2) the goal lies three rows up, past the first flight's steps at (8, 2), (9, 3) and
// (10, 4). Both ends are cells directly above drawn floor tiles, not the floor cells themselves.
void BM_PathToTheUpperFloor(benchmark::State& state) { PathOverOneFlight(state, 13, 5); }
// Four columns along the same row, ending before the first step at column 8, so no stairs are
// needed.
void BM_PathAlongHerFloor(benchmark::State& state) { PathOverOneFlight(state, 6, 2); }

} // namespace

BENCHMARK(BM_PathToTheUpperFloor);
BENCHMARK(BM_PathAlongHerFloor);
