#pragma once

// The records of a level's game layers: per layer its rooms, items, tile map, gates, triggers and
// marked objects, with its number and fade flag; the current layer's number; and one record per
// non-player character, in name order. The layer controller fills and applies them
// (GameLayerController::Save / Restore), the NPCs their own records.

#include "save/SaveDataLayerGateManager.h"
#include "save/SaveDataOnGameObject.h"
#include "save/SaveDataRoomManager.h"
#include "save/SaveDataSceneItem.h"
#include "save/SaveDataTileMap.h"
#include "save/SaveDataTriggerManager.h"

#include <string>
#include <vector>

class SaveDataGameLayer {
public:
    SaveDataRoomManager savedRoomManager;
    SaveDataSceneItemManager savedItemManager;
    SaveDataTileMap saveDataTileMap;
    SaveDataLayerGateManager savedLayerGateManager;
    SaveDataTriggerManager saveDataTriggerManager;
    std::vector<SaveDataOnGameObject> savedDataFromGameObjects;
    std::vector<SaveDataOnGameObject> savedDataManuelAdded;
    int layerNumber = 0;
    bool isFadedOut = false;

    template <class V>
    void Visit(V& v)
    {
        v("savedRoomManager", savedRoomManager);
        v("savedItemManager", savedItemManager);
        v("saveDataTileMap", saveDataTileMap);
        v("savedLayerGateManager", savedLayerGateManager);
        v("saveDataTriggerManager", saveDataTriggerManager);
        v("savedDataFromGameObjects", savedDataFromGameObjects);
        v("savedDataManuelAdded", savedDataManuelAdded);
        v("layerNumber", layerNumber);
        v("isFadedOut", isFadedOut);
    }
};

class SaveDataNPCSkeletonController {
public:
    std::string savedName;
    bool isActive = false;
    SaveDataTransform savedTransform;
    std::string defaultIdle;
    std::vector<std::string> idleAddOns;
    std::vector<SaveDataOnGameObject> saveableNPCobjects;
    float randomIdleTimeMin = 0.0f;
    float randomIdleTimeMax = 0.0f;
    std::string skinName;
    int gameLayerNumber = 0;
    // r, g, b, a.
    std::vector<float> color;
    std::string attachment;
    std::string attachmentSlot;

    template <class V>
    void Visit(V& v)
    {
        v("savedName", savedName);
        v("isActive", isActive);
        v("savedTransform", savedTransform);
        v("defaultIdle", defaultIdle);
        v("idleAddOns", idleAddOns);
        v("saveableNPCobjects", saveableNPCobjects);
        v("randomIdleTimeMin", randomIdleTimeMin);
        v("randomIdleTimeMax", randomIdleTimeMax);
        v("skinName", skinName);
        v("gameLayerNumber", gameLayerNumber);
        v("color", color);
        v("attachment", attachment);
        v("attachmentSlot", attachmentSlot);
    }
};

class SaveDataGameLayerController {
public:
    std::vector<SaveDataGameLayer> savedGameLayers;
    int currentLayerNumber = 0;
    std::vector<SaveDataNPCSkeletonController> savedNpcs;

    template <class V>
    void Visit(V& v)
    {
        v("savedGameLayers", savedGameLayers);
        v("currentLayerNumber", currentLayerNumber);
        v("savedNpcs", savedNpcs);
    }
};
