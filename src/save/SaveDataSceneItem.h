#pragma once

// The records of a layer's scene items: plain items with their dark and normal action handlers,
// their inventory branch and their light switches; climbable items and elevators with their own
// handlers. The item manager pairs each kind's list with its items of that kind by position
// (SceneItemManager::Save / Restore).

#include "save/SaveDataActionHandler.h"

#include <string>
#include <vector>

class SaveDataItemLight {
public:
    bool lightOff = false;

    template <class V>
    void Visit(V& v)
    {
        v("lightOff", lightOff);
    }
};

class SaveDataSceneInventoryHandler {
public:
    // The names of the objects the branch still wants, in list order.
    std::vector<std::string> savedDesiredNames;
    std::vector<SaveDataActionHandler> savedActionHandlers;

    bool IsEmpty() const { return savedActionHandlers.empty(); }

    template <class V>
    void Visit(V& v)
    {
        v("savedDesiredNames", savedDesiredNames);
        v("savedActionHandlers", savedActionHandlers);
    }
};

class SaveDataSceneItem {
public:
    bool isActive = false;
    std::string savedName;
    SaveDataActionHandler savedDarkActionHandler;
    SaveDataActionHandler savedNormalActionHandler;
    SaveDataSceneInventoryHandler savedInventoryHandler;
    std::vector<SaveDataItemLight> savedLights;

    template <class V>
    void Visit(V& v)
    {
        v("isActive", isActive);
        v("savedName", savedName);
        v("savedDarkActionHandler", savedDarkActionHandler);
        v("savedNormalActionHandler", savedNormalActionHandler);
        v("savedInventoryHandler", savedInventoryHandler);
        v("savedLights", savedLights);
    }
};

// A climbable item: the base part holds only its flag and name.
class SaveDataSceneItemClimbable : public SaveDataSceneItem {
public:
    SaveDataSceneInventoryHandler inventoryHandler;
    SaveDataActionHandler topActionHandler;
    SaveDataActionHandler bottomActionHandler;

    template <class V>
    void Visit(V& v)
    {
        SaveDataSceneItem::Visit(v);
        v("inventoryHandler", inventoryHandler);
        v("topActionHandler", topActionHandler);
        v("bottomActionHandler", bottomActionHandler);
    }
};

// An elevator: the base part holds only its flag and name; the top and bottom stops their own.
class SaveDataSceneItemElevator : public SaveDataSceneItem {
public:
    SaveDataSceneInventoryHandler topInventoryHandler;
    SaveDataActionHandler topActionHandler;
    SaveDataSceneInventoryHandler bottomInventoryHandler;
    SaveDataActionHandler bottomActionHandler;

    template <class V>
    void Visit(V& v)
    {
        SaveDataSceneItem::Visit(v);
        v("topInventoryHandler", topInventoryHandler);
        v("topActionHandler", topActionHandler);
        v("bottomInventoryHandler", bottomInventoryHandler);
        v("bottomActionHandler", bottomActionHandler);
    }
};

class SaveDataSceneItemManager {
public:
    std::vector<SaveDataSceneItem> savedSceneItems;
    std::vector<SaveDataSceneItemElevator> savedSceneItemElevators;
    std::vector<SaveDataSceneItemClimbable> savedSceneItemClimbable;

    template <class V>
    void Visit(V& v)
    {
        v("savedSceneItems", savedSceneItems);
        v("savedSceneItemElevators", savedSceneItemElevators);
        v("savedSceneItemClimbable", savedSceneItemClimbable);
    }
};
