#pragma once

// A room within a room (a booth, a cabin), entered through a door item. Entering swaps its
// exterior images ("Images/Exterior" and exteriorImages) for its interior images
// ("Images/Interior") and turns the row of floor tiles under it into a floor of its own: walk
// edges at both ends and one walkable group. Leaving restores the outside edges, clears the
// merged group from every tile group of the row, destroys it and has the item manager look at the
// heroine's tile again. The items inside show their icons while she is in, and hide them after.
// The area is sizeInTiles tiles around the child "RoomBorderCenter".
// Lives with its room.

#include "core/layer/GameLayerObject.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "space/tiles/TileScript.h"

#include <vector>

class FadeTool;
class ILayerSceneItem;
class TileMapGuide;

class InnerRoom : public GameLayerObject {
public:
    Vector2 sizeInTiles{1.0f, 1.0f};
    Handle<GameObject> exterior;
    Handle<GameObject> interior;
    Bounds bounds;
    std::vector<int> groundIDs;
    std::vector<TileScript::EdgeSide> exteriorEdgeSides;
    Handle<GameObject> enterPoint;
    Handle<GameObject> exitPoint;
    // The object of the inner room's door item.
    Handle<GameObject> doorToRoom;
    float fadeTimeOnEnterAndExit = 0.5f;
    std::vector<Handle<FadeTool>> exteriorImages;
    bool isInInnerRoom = false;

    // Finds the images, the area and the floor row with its outside edges.
    void Start() override;
    void ChangeRoom();
    // The images and the floor; the item manager drops its selection, and the items inside and the
    // door item show their icons.
    void Enter();
    // The images and the floor; the items inside hide their icons, her tile is found again and the
    // item manager looks at it, forced.
    void Exit();
    bool IsInside() const { return isInInnerRoom; }
    // Inside: the exit point; outside: the enter point.
    Vector2 GetEnterPointToNextRoom() const;
    // The active scene items below the inner room.
    std::vector<ILayerSceneItem*> GetSceneItems() const;
    // The guide the floor row is read with: the test hook's, else the layer's.
    TileMapGuide* Guide();
    void SetGuideForTests(TileMapGuide* guide) { guideForTests_ = guide; }

    static void Describe(FieldTable<InnerRoom>& t);

private:
    void ChangeToInteriorGround();
    void ChangeToExteriorGround();
    ILayerSceneItem* DoorItem() const;

    Handle<TileMapGuide> guideForTests_;
};
