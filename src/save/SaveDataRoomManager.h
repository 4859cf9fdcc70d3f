#pragma once

// The records of a layer's rooms: whether each room was revealed and which virtual cameras it uses
// zoomed in and out (by name, and by path from the camera's root object). The room manager pairs
// them with its rooms by position (RoomManager::Save / Restore).

#include <string>
#include <vector>

class SaveDataRoom {
public:
    bool isReavealed = false;
    std::string name;
    std::string cameraZoomInSaveName;
    std::string cameraZoomInPathFromRoot;
    std::string cameraZoomOutSaveName;
    std::string cameraZoomOutPathRoot;

    template <class V>
    void Visit(V& v)
    {
        v("isReavealed", isReavealed);
        v("name", name);
        v("cameraZoomInSaveName", cameraZoomInSaveName);
        v("cameraZoomInPathFromRoot", cameraZoomInPathFromRoot);
        v("cameraZoomOutSaveName", cameraZoomOutSaveName);
        v("cameraZoomOutPathRoot", cameraZoomOutPathRoot);
    }
};

class SaveDataRoomManager {
public:
    std::vector<SaveDataRoom> savedRooms;

    template <class V>
    void Visit(V& v)
    {
        v("savedRooms", savedRooms);
    }
};
