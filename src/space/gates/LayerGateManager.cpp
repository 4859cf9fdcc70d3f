#include "space/gates/LayerGateManager.h"

#include "core/shared/Shared.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

HUSH_REGISTER_COMPONENT(LayerGateManager);

void LayerGateManager::Describe(FieldTable<LayerGateManager>&) {}

void LayerGateManager::Start()
{
    exitDoors.Reset();
    enterDoors.Reset();
    ExitDoorsParent();
    EnterDoorsParent();
}

Transform* LayerGateManager::Child(Handle<GameObject>& cache, const char* name)
{
    if (!cache) cache = gameObject()->FindChild(name);
    GameObject* child = cache.Get();
    return child ? &child->transform() : nullptr;
}

Transform* LayerGateManager::RoomGatesParent() { return Child(roomGates, "RoomGates"); }
Transform* LayerGateManager::EnterDoorsParent() { return Child(enterDoors, "EnterDoors"); }
Transform* LayerGateManager::ExitDoorsParent() { return Child(exitDoors, "ExitDoors"); }

const std::vector<Handle<Component>>& LayerGateManager::RoomGatesArray()
{
    if (gatesTaken_) return _allRoomGates;
    RoomGatesParent();
    GameObject* parent = roomGates.Get();
    if (!parent) return _allRoomGates;
    gatesTaken_ = true;
    for (IRoomGateTouch* gate : parent->GetComponentsInChildren<IRoomGateTouch>(false))
        if (auto* component = dynamic_cast<Component*>(gate)) _allRoomGates.emplace_back(component);
    return _allRoomGates;
}

Vector2 LayerGateManager::RoomGateGoalFromTouch(Vector2 touchPoint)
{
    for (const Handle<Component>& handle : RoomGatesArray()) {
        const auto* gate = dynamic_cast<const IRoomGateTouch*>(handle.Get());
        if (gate && gate->IsOpen() && gate->IsSideDoor() && gate->IsPointInsideTouchArea(touchPoint))
            return gate->GetEnterPointToNextRoom();
    }
    return Shared::Vector2UnDefined();
}
