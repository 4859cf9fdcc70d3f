#pragma once

// A gate between two rooms as the scene actions open it (the room gates implement it); callers
// hold it through Handle<IActionRoomGate>.

class IActionRoomGate {
public:
    virtual ~IActionRoomGate() = default;
    // isMCInRooms: whether the heroine is in one of the gate's rooms or a room opened to them; the
    // general action passes true.
    virtual void OpenGate(bool isMCInRooms) = 0;
};
