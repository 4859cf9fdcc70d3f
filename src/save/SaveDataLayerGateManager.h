#pragma once

// The records of a layer's room gates: whether each gate below "RoomGates" is open, paired by
// position (LayerGateManager::Save / Restore).

#include <vector>

class SaveDataRoomGate {
public:
    bool isOpen = false;

    template <class V>
    void Visit(V& v)
    {
        v("isOpen", isOpen);
    }
};

class SaveDataLayerGateManager {
public:
    std::vector<SaveDataRoomGate> savedRoomGates;

    template <class V>
    void Visit(V& v)
    {
        v("savedRoomGates", savedRoomGates);
    }
};
