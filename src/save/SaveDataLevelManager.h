#pragma once

// The root of the level file: the state of the level scene being played. The level save handler
// owns it: built at level start when level saving is on and nothing was restored, refreshed before
// every level save, or read from the level file and applied once when the level starts from a save.
// It holds the level manager's intro flag, the heroine, the inventory, the layer controller's tree,
// the marked objects outside the game layers, the music sources and the timeline to start after
// loading. The live parts fill and apply their records; a plain record that never keeps a
// reference to the level.

#include "platform/base/GameError.h"
#include "save/SaveDataGameLayer.h"
#include "save/SaveDataOnGameObject.h"

#include <string>
#include <string_view>
#include <vector>

struct JsonReadOptions;

class SaveDataPosition {
public:
    std::string savedName;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    template <class V>
    void Visit(V& v)
    {
        v("savedName", savedName);
        v("x", x);
        v("y", y);
        v("z", z);
    }
};

class SaveDataMainCharacter {
public:
    SaveDataPosition position;
    // -1 facing left, else 1.
    int xDir = 1;
    std::string skinName;

    template <class V>
    void Visit(V& v)
    {
        v("position", position);
        v("xDir", xDir);
        v("skinName", skinName);
    }
};

class SaveDataInventoryObject {
public:
    // InventoryObject::State: NotFound 0, InInventory 1, Used 2.
    int state = 0;

    template <class V>
    void Visit(V& v)
    {
        v("state", state);
    }
};

class SaveDataInventory {
public:
    std::vector<SaveDataInventoryObject> savedInventoryObjects;

    template <class V>
    void Visit(V& v)
    {
        v("savedInventoryObjects", savedInventoryObjects);
    }
};

class SaveDataMusic {
public:
    std::string savedName;
    // Kept for the record; a restore reads neither.
    float time = 0.0f;
    bool isPlaying = false;

    template <class V>
    void Visit(V& v)
    {
        v("savedName", savedName);
        v("time", time);
        v("isPlaying", isPlaying);
    }
};

class SaveDataLevelManager {
public:
    // The level starts with its intro timeline.
    bool useIntroTimeline = false;
    SaveDataMainCharacter savedMainCharacter;
    SaveDataInventory savedInventory;
    SaveDataGameLayerController savedLayerController;
    std::vector<SaveDataOnGameObject> savedDataOutsideGameLayers;
    std::vector<SaveDataMusic> savedDataMusicRoot;
    // Name of the timeline object started when the level starts from this save; "" for none.
    std::string timeLineToStartAfterSave;

    template <class V>
    void Visit(V& v)
    {
        v("useIntroTimeline", useIntroTimeline);
        v("savedMainCharacter", savedMainCharacter);
        v("savedInventory", savedInventory);
        v("savedLayerController", savedLayerController);
        v("savedDataOutsideGameLayers", savedDataOutsideGameLayers);
        v("savedDataMusicRoot", savedDataMusicRoot);
        v("timeLineToStartAfterSave", timeLineToStartAfterSave);
    }

    // Reads the text of a level file into out. A level file is taken whole or not at all: text that
    // is not a JSON object, a top-level key that is missing, or any value of the wrong kind anywhere
    // in the tree is an error naming what failed, and out is left untouched.
    static GameError FromText(std::string_view text, SaveDataLevelManager& out, const JsonReadOptions& options);
};
