// The two scene items with two ends: a ladder's end counts by the heroine's feet against its first
// tile, a lift's stop by her camera point against the top stop's lower edge; a lift keeps its stop
// while the ride cannot be left and a change of stop takes that stop's camera.

#include "items/CameraPointHeroine.h"
#include "items/ActionWorld.h"

#include "core/layer/GameLayerSeams.h"
#include "items/actions/SceneActionClimb.h"
#include "items/scene/ElevatorGroup.h"
#include "items/scene/SceneItemClimbable.h"
#include "items/scene/SceneItemElevator.h"
#include "items/scene/TriggerArea.h"
#include "space/camera/VirtualCamera.h"
#include "space/tiles/ClimbableGroupScript.h"
#include "space/tiles/TileMap.h"
#include "space/tiles/TileMapGuide.h"

namespace {

constexpr int kWidth = 10;

// An action that counts its beginnings and, while riding, cannot be left.
class Ride : public SceneAction {
public:
    void ActionBegin() override { ++begun; }
    bool CanLeaveAction() override { return !riding; }
    int begun = 0;
    bool riding = false;
};

class TwoEnds : public ActionWorld {
protected:
    TwoEnds()
    {
        GameObject* tilemap = GameObject::Create("Tilemap", layerObject);
        map = tilemap->AddComponent<TileMap>();
        map->mapSize = {static_cast<float>(kWidth), 8.0f};
        map->tiles.assign(static_cast<std::size_t>(kWidth * 8), Handle<GameObject>());
        guide = tilemap->AddComponent<TileMapGuide>();
        point = heroine->gameObject()->AddComponent<CameraPointHeroine>();
    }
    Vector3 Cell(int index) { return guide->getTilePositionAtIndex(index, 0.0f); }
    // An end or stop of an item: its trigger on the cell, its handler with a counting action.
    Ride* End(GameObject* parent, const char* name, const char* handler, int cell)
    {
        GameObject* end = GameObject::Create(name, parent);
        GameObject* trigger = GameObject::Create("Trigger", end);
        trigger->transform().SetPosition(Cell(cell));
        trigger->AddComponent<TriggerArea>()->tileSize = {1, 1};
        return GameObject::Create("Ride", GameObject::Create(handler, end)->AddComponent<SceneItemActionHandler>()->gameObject())
            ->AddComponent<Ride>();
    }

    TileMap* map = nullptr;
    TileMapGuide* guide = nullptr;
    CameraPointHeroine* point = nullptr;
};

TEST_F(TwoEnds, ALaddersEndIsTheFootBelowItsFirstTileAndTheTopLevelWithItOrAbove)
{
    GameObject* first = GameObject::Create("Climbable_21", map->gameObject());
    first->transform().SetPosition(Cell(21));
    first->AddComponent<TileClimbable>()->tileIndex = 21;
    map->tiles[21] = first;
    auto* ladder = GameObject::Create("DrainGroup_21", GameObject::Create("Tiles", map->gameObject()))->AddComponent<ClimbableGroupScript>();
    ladder->firstTileIndex = 21;
    ladder->lastTileIndex = 41;
    GameObject* object = GameObject::Create("Ladder", layerObject);
    Ride* up = End(object, "Up", "ActionHandlerUp", 11);
    Ride* down = End(object, "Down", "ActionHandlerDown", 51);
    auto* item = object->AddComponent<SceneItemClimbable>();
    item->climableGroup = ladder;
    engine.Frame();
    EXPECT_EQ(item->type, SceneItem::ItemType::ClimbableItem);
    EXPECT_EQ(item->GetTriggerIndexes(), (std::vector<int>{11, 51}));
    EXPECT_TRUE(item->ContainsTrigger(51));
    const float y = Cell(21).y;
    struct Case {
        float herY;
        SceneItemActionHandler* handler;
    };
    for (const Case c : {Case{y - 0.01f, item->ActionHandlerUp()}, Case{y, item->ActionHandlerDown()}, Case{y + 2.0f, item->ActionHandlerDown()}}) {
        heroine->transform().SetPosition({0.0f, c.herY, 0.0f});
        item->ChooseActionHandler();
        EXPECT_EQ(item->currentActionHandler.Get(), c.handler) << c.herY;
    }
    // Focused or not, a begin begins; a press on the focused item begins only what can be left.
    heroine->transform().SetPosition({0.0f, y - 1.0f, 0.0f});
    item->AddFocusAndBeginAction();
    item->AddFocusAndBeginAction();
    EXPECT_EQ(up->begun, 2);
    up->riding = true;
    item->Progress();
    EXPECT_EQ(up->begun, 2);
    up->riding = false;
    heroine->transform().SetPosition({0.0f, y + 1.0f, 0.0f});
    item->Progress();
    EXPECT_EQ(down->begun, 1) << "the other end chosen again";
}

TEST_F(TwoEnds, ALiftsStopIsTheOneAtHerHeightHeldWhileTheRideRunsAndEachStopBringsItsCamera)
{
    GameObject* object = GameObject::Create("Lift", layerObject);
    Ride* top = End(object, "Top", "ActionHandler", 52);
    Ride* bottom = End(object, "Bottom", "ActionHandler", 12);
    auto* topStop = object->FindChild("Top")->AddComponent<ElevatorGroup>();
    auto* bottomStop = object->FindChild("Bottom")->AddComponent<ElevatorGroup>();
    auto* topCamera = GameObject::Create("TopCamera")->AddComponent<VirtualCamera>();
    auto* liftCamera = GameObject::Create("LiftCamera")->AddComponent<VirtualCamera>();
    topStop->itemCamera = topCamera;
    // Made switched off, so that it wakes with its fields set, as a loaded lift does.
    object->SetActive(false);
    auto* lift = object->AddComponent<SceneItemElevator>();
    lift->top = topStop;
    lift->bottom = bottomStop;
    lift->itemCamera = liftCamera;
    point->point = Cell(12);
    object->SetActive(true);
    engine.Frame();
    EXPECT_EQ(bottomStop->itemCamera.Get(), liftCamera) << "a stop without a camera takes the lift's";
    EXPECT_EQ(lift->CurrentGroup(), bottomStop);
    const float edge = topStop->MinYPos();
    EXPECT_FLOAT_EQ(edge, Cell(52).y - 0.6f);
    struct Case {
        float y;
        ElevatorGroup* stop;
        VirtualCamera* camera;
    };
    for (const Case c : {Case{edge + 0.01f, topStop, topCamera}, Case{edge, bottomStop, liftCamera}}) {
        point->point = {0.0f, c.y, 0.0f};
        lift->ChooseActionHandler();
        EXPECT_EQ(lift->CurrentGroup(), c.stop) << c.y;
        EXPECT_EQ(lift->itemCamera.Get(), c.camera) << c.y;
    }
    lift->AddFocusAndBeginAction();
    EXPECT_EQ(bottom->begun, 1);
    bottom->riding = true;
    point->point = Cell(52);
    lift->ChooseActionHandler();
    EXPECT_EQ(lift->CurrentGroup(), bottomStop) << "held while the ride cannot be left";
    bottom->riding = false;
    lift->ChooseActionHandler();
    EXPECT_EQ(lift->CurrentGroup(), topStop);
    EXPECT_EQ(lift->currentActionHandler->GetCurrentAction(), top);
}

} // namespace
