#pragma once

// A small tile map built in code for the tile tests: a fresh engine with an active scene, a
// "Tilemap" object with TileMap and TileMapGuide, its "Tiles" child and (unless asked otherwise)
// an "OutSideMapTile". Tiles are placed at their cell centres and stored in the array; Scan()
// runs the group scan as the scene load does.

#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "space/tiles/ClimbableGroupScript.h"
#include "space/tiles/StairGroupScript.h"
#include "space/tiles/TileGroupScript.h"
#include "space/tiles/TileMap.h"
#include "space/tiles/TileMapGuide.h"
#include "space/tiles/TileScript.h"
#include "space/tiles/WalkableGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class TileMapTest : public ::testing::Test {
protected:
    explicit TileMapTest(int width = 48, int height = 30, bool withOutsideTile = true)
    {
        engine.scenes().AddBuiltScene("Test", [](const BuildScene&, LoadedScene&) { return GameError(); });
        engine.scenes().LoadNow("Test", LoadSceneMode::Single);
        root = GameObject::Create("Tilemap");
        tilesObject = GameObject::Create("Tiles", root);
        if (withOutsideTile) {
            outside = GameObject::Create("OutSideMapTile", root);
            outside->AddComponent<TileScript>();
        }
        map = root->AddComponent<TileMap>();
        map->mapSize = {static_cast<float>(width), static_cast<float>(height)};
        map->tiles.assign(static_cast<std::size_t>(width * height), Handle<GameObject>());
        guide = root->AddComponent<TileMapGuide>();
    }

    // A tile of kind T at cell index, named "<prefix>_<index>", stored in the array.
    template <class T>
    T* Add(int index, TileScript::EdgeSide edge = TileScript::EdgeSide::None, const char* prefix = nullptr)
    {
        const char* name = prefix ? prefix
                           : std::is_same_v<T, TileGround>    ? "Ground"
                           : std::is_same_v<T, TileStairs>    ? "Stairs"
                           : std::is_same_v<T, TileClimbable> ? "Climbable"
                                                              : "tile";
        GameObject* o = GameObject::Create(std::string(name) + "_" + std::to_string(index), tilesObject);
        o->transform().SetPosition(guide->getTilePositionAtIndex(index, 0.0f));
        T* tile = o->AddComponent<T>();
        tile->tileIndex = index;
        tile->edgeSide = edge;
        map->tiles[static_cast<std::size_t>(index)] = o;
        return tile;
    }
    TileGround* Ground(int index, TileScript::EdgeSide edge = TileScript::EdgeSide::None)
    {
        return Add<TileGround>(index, edge);
    }
    void Floor(int from, int to)
    {
        for (int i = from; i <= to; ++i) Ground(i);
    }
    TileStairs* Step(int index, bool standOnTop = false)
    {
        TileStairs* s = Add<TileStairs>(index);
        s->canStandOnTop = standOnTop;
        return s;
    }

    void Scan() { map->CreateTileGroups(); }

    // The tile group of the object named name under "Tiles", or null.
    template <class G = TileGroupScript>
    G* Group(const std::string& name) const
    {
        GameObject* o = tilesObject->FindChild(name);
        return o ? o->GetComponent<G>() : nullptr;
    }
    std::vector<std::string> ChildNames(const GameObject* parent) const
    {
        std::vector<std::string> out;
        for (int i = 0; i < parent->childCount(); ++i) out.push_back(parent->GetChild(i)->name());
        return out;
    }
    // The children of "Tiles" but "AirTiles" (which the queries of the scan may have made).
    std::vector<std::string> GroupNames() const
    {
        std::vector<std::string> out = ChildNames(tilesObject);
        std::erase(out, std::string("AirTiles"));
        return out;
    }
    std::vector<int> TileIndexes(const GameObject* group) const
    {
        std::vector<int> out;
        for (int i = 0; i < group->childCount(); ++i)
            if (auto* t = group->GetChild(i)->GetComponent<TileScript>()) out.push_back(t->tileIndex);
        return out;
    }
    std::vector<WalkableGroup*> Walkables() const { return tilesObject->GetComponents<WalkableGroup>(); }

    Engine engine;
    LogCapture log;
    GameObject* root = nullptr;
    GameObject* tilesObject = nullptr;
    GameObject* outside = nullptr;
    TileMap* map = nullptr;
    TileMapGuide* guide = nullptr;
};

// An 8 x 6 map, small enough to see row ends.
class SmallMap : public TileMapTest {
protected:
    SmallMap() : TileMapTest(8, 6) {}
};
