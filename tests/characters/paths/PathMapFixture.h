#pragma once

// A small floor plan for the path tests, drawn as text rows from the top row down and built with
// the level space's own classes: a layer object with its "Tilemap" child (TileMap and TileMapGuide,
// "Tiles" and "OutSideMapTile"), one tile object per drawn cell, then the group scan (floors,
// flights, walkable groups, connectors) and each flight's start geometry. Cells:
//   '=' floor tile   '[' floor tile with edge Left   ']' floor tile with edge Right
//   '/' stair step of a flight rising right   '\' stair step of a flight rising left
//   '#' stair step whose top can be stood on (rising right)   'H' ladder tile   '.' empty (air on demand)
// Columns count from 0 at the left, rows from 0 at the bottom, as the tile index does.

#include "characters/MC_Script.h"
#include "core/layer/GameLayer.h"
#include "flow/layer/GameLayerController.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/StairGroupScript.h"
#include "space/tiles/TileGroupScript.h"
#include "space/tiles/TileMap.h"
#include "space/tiles/TileMapGuide.h"
#include "space/tiles/TileScript.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class PathMap {
public:
    explicit PathMap(const std::vector<std::string>& rowsTopDown, const std::string& layerName = "Layer0")
        : width(static_cast<int>(rowsTopDown.front().size())), height(static_cast<int>(rowsTopDown.size()))
    {
        layer = GameObject::Create(layerName);
        GameObject* tilemapObject = GameObject::Create("Tilemap", layer);
        GameObject* tilesObject = GameObject::Create("Tiles", tilemapObject);
        GameObject* outside = GameObject::Create("OutSideMapTile", tilemapObject);
        outside->AddComponent<TileScript>();
        map = tilemapObject->AddComponent<TileMap>();
        map->mapSize = Vector2(static_cast<float>(width), static_cast<float>(height));
        map->mapSizeInInspector = map->mapSize;
        map->mapSizeInCoordinates = map->mapSize * 1.2f;
        map->tilesParent = tilesObject;
        map->tiles.assign(static_cast<std::size_t>(width * height), Handle<GameObject>());
        guide = tilemapObject->AddComponent<TileMapGuide>();

        for (int row = 0; row < height; ++row) {
            const std::string& line = rowsTopDown[static_cast<std::size_t>(height - 1 - row)];
            if (static_cast<int>(line.size()) != width) throw std::invalid_argument("rows of unequal width");
            for (int column = 0; column < width; ++column) AddTile(line[static_cast<std::size_t>(column)], column, row, tilesObject);
        }
        map->CreateTileGroups();
        for (StairGroupScript* flight : tilesObject->GetComponentsInChildren<StairGroupScript>(true)) {
            for (TileStairs* step : flight->gameObject()->GetComponentsInChildren<TileStairs>(true)) step->StartSubClass();
            flight->Init();
        }
        map->UpdateConnectors();
    }

    int Index(int column, int row) const { return row * width + column; }
    TileScript* Tile(int column, int row) { return guide->GetTileAtIndex(Index(column, row)); }
    Vector2 Centre(int column, int row) const
    {
        return Vector2(1.2f * (static_cast<float>(column) + 0.5f - static_cast<float>(width) / 2.0f),
                       1.2f * (static_cast<float>(row) + 0.5f - static_cast<float>(height) / 2.0f));
    }
    // The group of the tile at the cell, as kind T (none when it is another kind).
    template <class T>
    T* Group(int column, int row)
    {
        TileScript* tile = Tile(column, row);
        return tile ? dynamic_cast<T*>(tile->GetTileGroup()) : nullptr;
    }

    int width;
    int height;
    GameObject* layer = nullptr;
    TileMap* map = nullptr;
    TileMapGuide* guide = nullptr;

private:
    void AddTile(char cell, int column, int row, GameObject* tilesObject)
    {
        if (cell == '.') return;
        const int index = Index(column, row);
        GameObject* object = nullptr;
        auto make = [&](const std::string& prefix) {
            object = GameObject::Create(prefix + std::to_string(index), tilesObject);
            const Vector2 c = Centre(column, row);
            object->transform().SetPosition(Vector3(c.x, c.y, 0.0f));
        };
        TileScript* tile = nullptr;
        switch (cell) {
        case '=':
        case '[':
        case ']':
            make("Ground_");
            tile = object->AddComponent<TileGround>();
            tile->edgeSide = cell == '[' ? TileScript::EdgeSide::Left
                             : cell == ']' ? TileScript::EdgeSide::Right
                                           : TileScript::EdgeSide::None;
            tile->maxTileLayer = 2;
            break;
        case '/':
        case '\\':
        case '#': {
            make("Stairs_");
            auto* step = object->AddComponent<TileStairs>();
            step->downToUpXDir = cell == '\\' ? -1 : 1;
            step->canStandOnTop = cell == '#';
            tile = step;
            break;
        }
        case 'H':
            make("Climbable_");
            tile = object->AddComponent<TileClimbable>();
            break;
        default:
            throw std::invalid_argument(std::string("unknown cell '") + cell + "'");
        }
        tile->tileIndex = index;
        map->tiles[static_cast<std::size_t>(index)] = object;
    }
};

// The plan as the current layer of a level's "GameLayers" controller, with the heroine ("MainCharacter",
// tagged so) standing in one of its air cells; an empty object tagged "MainGameObject" makes the
// scene a level for the level context.
class HeroineOnPlan {
public:
    explicit HeroineOnPlan(PathMap& plan) : map(plan)
    {
        GameObject::Create("MainGameObject")->SetTag("MainGameObject");
        GameObject* layers = GameObject::Create("GameLayers");
        controller = layers->AddComponent<GameLayerController>();
        map.layer->SetParent(layers);
        controller->SetCurrentGameLayer(map.layer->AddComponent<GameLayer>());
        heroineObject = GameObject::Create("MainCharacter");
        heroineObject->SetTag("MainCharacter");
        heroine = heroineObject->AddComponent<MC_Script>();
    }

    void PutHerOn(int column, int row)
    {
        heroine->currentTile = map.Tile(column, row);
        heroine->currentTileGO = heroine->currentTile->gameObject();
    }

    PathMap& map;
    GameLayerController* controller = nullptr;
    GameObject* heroineObject = nullptr;
    MC_Script* heroine = nullptr;
};
