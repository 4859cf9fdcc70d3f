#pragma once

// The records of a layer's tile map: every tile that is not air (ascending tile index) with its edge
// side and group name, and every switched-on tile group with its ground kind and footstep mixer
// group. The tile map fills and applies them (TileMap::Save / Restore).

#include <string>
#include <vector>

class SaveDataTileScript {
public:
    // TileScript::EdgeSide: Left 0, Right 1, Both 2, None 3.
    int edgeSide = 0;
    std::string tileGroupName;
    int gridIndex = 0;
    std::string savedName;

    template <class V>
    void Visit(V& v)
    {
        v("edgeSide", edgeSide);
        v("tileGroupName", tileGroupName);
        v("gridIndex", gridIndex);
        v("savedName", savedName);
    }
};

class SaveDataTileGroup {
public:
    std::string savedName;
    int firstIndex = 0;
    int lastTileIndex = 0;
    int groundType = 0;
    std::string audioMixerName;

    template <class V>
    void Visit(V& v)
    {
        v("savedName", savedName);
        v("firstIndex", firstIndex);
        v("lastTileIndex", lastTileIndex);
        v("groundType", groundType);
        v("audioMixerName", audioMixerName);
    }
};

// Whether a tile restore of this run took a tile out of its group or changed an edge; once set,
// every later tile map restore of the run rebuilds its groups. One per engine, in its services table.
class SaveDataTileMapFlags {
public:
    bool tilegroupChanged = false;
    bool edgesChanged = false;
};

class SaveDataTileMap {
public:
    std::vector<SaveDataTileScript> savedTiles;
    std::vector<SaveDataTileGroup> savedTileGroups;

    template <class V>
    void Visit(V& v)
    {
        v("savedTiles", savedTiles);
        v("savedTileGroups", savedTileGroups);
    }
};
