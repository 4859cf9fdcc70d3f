/*
 * Finds a layer's door and gate parents by name and passes per-frame, touch, fade, inventory and
 * save requests on to what lies below them. The three parent handles are shared by nearly all of
 * this and are filled on demand through Child. Taps and the frame watch use a list of room gates
 * collected once, while saving and restoring search afresh and count inactive gates too. Room
 * gates take part in fades and cover updates only while their parent is active.
 */
#include "space/gates/LayerGateManager.h"

#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "core/shared/Shared.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "save/SaveDataLayerGateManager.h"
#include "save/SaveRecordValues.h"
#include "space/gates/RoomGate.h"
#include "space/rooms/RoomScript.h"

HUSH_REGISTER_COMPONENT(LayerGateManager);

void LayerGateManager::Describe(FieldTable<LayerGateManager>&) {}

void LayerGateManager::Start()
{
    // Emptying the handles first makes the next two calls search again; roomGates keeps what it
    // already has.
    exitDoors.Reset();
    enterDoors.Reset();
    ExitDoorsParent();
    EnterDoorsParent();
}

Transform* LayerGateManager::Child(Handle<GameObject>& cache, const char* name)
{
    // Searches only while the handle is empty, so a child that appears later is still found by a
    // later call.
    if (!cache) cache = gameObject()->FindChild(name);
    GameObject* child = cache.Get();
    return child ? &child->transform() : nullptr;
}

Transform* LayerGateManager::RoomGatesParent() { return Child(roomGates, "RoomGates"); }
Transform* LayerGateManager::EnterDoorsParent() { return Child(enterDoors, "EnterDoors"); }
Transform* LayerGateManager::ExitDoorsParent() { return Child(exitDoors, "ExitDoors"); }

const std::vector<Handle<Component>>& LayerGateManager::RoomGatesArray()
{
    // The list is fixed after the first successful call: a gate object that was inactive then is
    // not added when it is switched on later.
    if (gatesTaken_) return _allRoomGates;
    RoomGatesParent();
    GameObject* parent = roomGates.Get();
    // Returns before gatesTaken_ is set, so a missing parent does not end the search for good.
    if (!parent) return _allRoomGates;
    gatesTaken_ = true;
    for (IRoomGateTouch* gate : parent->GetComponentsInChildren<IRoomGateTouch>(false))
        if (auto* component = dynamic_cast<Component*>(gate)) _allRoomGates.emplace_back(component);
    return _allRoomGates;
}

Vector2 LayerGateManager::RoomGateGoalFromTouch(Vector2 touchPoint)
{
    for (const Handle<Component>& handle : RoomGatesArray()) {
        // Casts back from the stored component to the interface; an empty handle gives null and is
        // passed over.
        const auto* gate = dynamic_cast<const IRoomGateTouch*>(handle.Get());
        if (gate && gate->IsOpen() && gate->IsSideDoor() && gate->IsPointInsideTouchArea(touchPoint))
            return gate->GetEnterPointToNextRoom();
    }
    // Callers must compare with this value before using the result as a goal.
    return Shared::Vector2UnDefined();
}

void LayerGateManager::Update()
{
    Transform* parent = RoomGatesParent();
    if (!parent || !parent->gameObject()->activeSelf()) return;
    // Looked up every frame until a level has a heroine, then kept.
    if (!heroine_)
        if (LevelContext* context = LevelContext::Current()) heroine_ = context->Heroine<ILayerHeroine>();
    ILayerHeroine* mc = heroine_.Get();
    // Without a heroine the tile is -1 and the loop still runs.
    const int tile = mc ? mc->GetCurrentTileIndex() : -1;
    for (const Handle<Component>& handle : RoomGatesArray()) {
        auto* gate = dynamic_cast<RoomGate*>(handle.Get());
        // A gate gets its tile list when it opens, so an empty list means there is no area to
        // test.
        if (!gate || !gate->IsOpen() || gate->roomGateTileIndexes.empty()) continue;
        // A gate with tiles 41, 42 and 43 is updated while she stands on 42, in each frame she
        // stays there.
        if (gate->IsInArea(tile)) gate->UpdateInRoomGateArea();
    }
}

Transform* LayerGateManager::FadedGates()
{
    Transform* parent = RoomGatesParent();
    return parent && parent->gameObject()->activeSelf() && parent->gameObject()->childCount() > 0 ? parent : nullptr;
}

// Calls f with each direct child of the parent, by index. The child count is read again on every
// turn, so f must not add, remove or reorder the doors.
template <class F>
void LayerGateManager::EachDoor(Transform* parent, F&& f)
{
    if (!parent) return;
    GameObject* o = parent->gameObject();
    for (int i = 0; i < o->childCount(); ++i) f(&o->GetChild(i)->transform());
}

void LayerGateManager::FadeIn(float d)
{
    // The helper is given each door as its root here, but for the room gates below it is given
    // their common parent.
    EachDoor(EnterDoorsParent(), [&](Transform* t) { Shared::FadeInChildrenWithFadeTool(t, d, 0.0f, 1.0f); });
    if (Transform* gates = FadedGates()) Shared::FadeInChildrenWithFadeTool(gates, d, 0.0f, 1.0f);
    EachDoor(ExitDoorsParent(), [&](Transform* t) { Shared::FadeInChildrenWithFadeTool(t, d, 0.0f, 1.0f); });
}

void LayerGateManager::FadeOut(float d)
{
    EachDoor(ExitDoorsParent(), [&](Transform* t) { Shared::FadeOutChildrenWithFadeTool(t, d, 0.0f, 1.0f); });
    EachDoor(EnterDoorsParent(), [&](Transform* t) { Shared::FadeOutChildrenWithFadeTool(t, d, 0.0f, 1.0f); });
    if (Transform* gates = FadedGates()) Shared::FadeOutChildrenWithFadeTool(gates, d, 0.0f, 1.0f);
}

void LayerGateManager::SetToFadedIn()
{
    EachDoor(ExitDoorsParent(), [](Transform* t) { Shared::MaxAlphaOnChildrenWithFadeTool(t); });
    EachDoor(EnterDoorsParent(), [](Transform* t) { Shared::MaxAlphaOnChildrenWithFadeTool(t); });
    if (Transform* gates = FadedGates()) Shared::MaxAlphaOnChildrenWithFadeTool(gates);
}

void LayerGateManager::SetToFadedOut()
{
    EachDoor(ExitDoorsParent(), [](Transform* t) { Shared::MinAlphaOnChildrenWithFadeTool(t); });
    EachDoor(EnterDoorsParent(), [](Transform* t) { Shared::MinAlphaOnChildrenWithFadeTool(t); });
    if (Transform* gates = FadedGates()) Shared::MinAlphaOnChildrenWithFadeTool(gates);
}

void LayerGateManager::UpdateGateCovers(float fadeInTime, float fadeOutTime)
{
    Transform* parent = RoomGatesParent();
    if (!parent || !parent->gameObject()->activeSelf()) return;
    // Only horizontal gates have covers to update; vertical ones are not collected.
    for (HorizontalGate* gate : parent->gameObject()->GetComponentsInChildren<HorizontalGate>(false))
        gate->UpdateCovers(fadeInTime, fadeOutTime);
}

std::vector<ILayerSceneItem*> LayerGateManager::FindGatesActivatedByInventory()
{
    std::vector<ILayerSceneItem*> found;
    // The room manager is expected on the same object as this component.
    auto* rooms = GetComponent<ILayerRoomManager>();
    GameObject* roomObject = rooms ? rooms->HeroineRoom() : nullptr;
    RoomScript* room = roomObject ? roomObject->GetComponent<RoomScript>() : nullptr;
    if (!room) return found;
    // Called for its side effect: it fills the enterDoors handle read on the next line.
    EnterDoorsParent();
    if (GameObject* doors = enterDoors.Get(); doors && doors->activeInHierarchy())
        for (ILayerSceneItem* item : doors->GetComponentsInChildren<ILayerSceneItem>(false)) {
            item->UpdateActions();
            // An enter door belongs to the room that holds its move goal, while a room gate below
            // counts for both rooms it joins.
            if (room->IsInRoom(item->GetMoveGoal()) && item->CanUseInventoryOnItem()) found.push_back(item);
        }
    RoomGatesParent();
    if (GameObject* gates = roomGates.Get(); gates && gates->activeInHierarchy())
        for (ILayerSceneItem* item : gates->GetComponentsInChildren<ILayerSceneItem>(false)) {
            const auto* gate = dynamic_cast<Component*>(item)->GetComponent<RoomGate>();
            if (gate && gate->HasRoom(room) && item->CanUseInventoryOnItem()) found.push_back(item);
        }
    return found;
}

namespace {
// Save and Restore both take their gates from here, so that the same position means the same gate
// whichever gates are switched on.
std::vector<RoomGate*> AllRoomGates(GameObject* parent)
{
    return parent ? parent->GetComponentsInChildren<RoomGate>(true) : std::vector<RoomGate*>{};
}
} // namespace

void LayerGateManager::Save(SaveDataLayerGateManager& record)
{
    RoomGatesParent();
    // Without this a record used twice would grow: three gates saved twice give six entries, and
    // Restore would refuse the count.
    record.savedRoomGates.clear();
    for (RoomGate* gate : AllRoomGates(roomGates.Get())) record.savedRoomGates.push_back(SaveDataRoomGate{gate->isOpen});
}

void LayerGateManager::Restore(const SaveDataLayerGateManager& record)
{
    RoomGatesParent();
    if (!roomGates) return;
    const std::vector<RoomGate*> gates = AllRoomGates(roomGates.Get());
    // The loop below indexes the record by gate position, so the counts must agree before it runs.
    if (!SaveRecordValues::SameCount(record.savedRoomGates.size(), gates.size(), "savedRoomGates")) return;
    for (std::size_t i = 0; i < gates.size(); ++i) gates[i]->isOpen = record.savedRoomGates[i].isOpen;
}
