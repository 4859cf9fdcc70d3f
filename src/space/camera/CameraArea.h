#pragma once

// A box inside a room (below the room's "Cameras" then "CameraAreas") whose camera is the room's
// zoom-in camera while the heroine is inside it. Its collider is a trigger that reacts only to the
// heroine's body (contact layer kHeroineBodyLayer); the area sets that mask itself when it wakes,
// so no other collider of the level can move the camera. Entering makes cameraForArea the camera
// controller's zoom-in view; leaving hands the view back to the heroine's room, which takes the
// camera of another area that still holds her camera point, else its own pair. Switched on while
// she stands inside (and no layer change runs), the area takes the view at once. Lives with its room.

#include "core/layer/GameLayerObject.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/physics/TriggerListener2D.h"

class Collider2D;
class VirtualCamera;

class CameraArea : public GameLayerObject, public ITriggerListener2D {
public:
    // The contact layer of the heroine's body collider.
    static constexpr int kHeroineBodyLayer = 8;

    Handle<VirtualCamera> cameraForArea;

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    Collider2D* Area() const;

    static void Describe(FieldTable<CameraArea>& t);
};
