/*
 * Joins two lift stops into one scene item by making the handler, inventory branch and camera of
 * one stop the item's own. ChooseActionHandler does this from the heroine's height and remembers
 * the stop in currentGroup, which the camera methods write through and which stands in when there
 * is no heroine. The handler getters work from her height at the moment of the call and change
 * nothing, so during a ride they can name a different stop than the remembered one. Saving,
 * restoring and marking go through both stops whatever the choice.
 */
#include "items/scene/SceneItemElevator.h"

#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "items/actions/SceneAction.h"
#include "items/actions/SceneItemActionHandler.h"
#include "items/inventory/InventoryHandler.h"
#include "items/inventory/SceneItemInventoryHandler.h"
#include "items/scene/ElevatorGroup.h"
#include "items/scene/TriggerArea.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "save/SaveDataSceneItem.h"
#include "space/camera/VirtualCamera.h"

HUSH_REGISTER_COMPONENT(SceneItemElevator);

void SceneItemElevator::Describe(FieldTable<SceneItemElevator>& t)
{
    SceneItem::Describe(t);
    t.Field("top", &SceneItemElevator::top);
    t.Field("bottom", &SceneItemElevator::bottom);
}

void SceneItemElevator::Awake()
{
    GatherTriggerIndexes();
    type = ItemType::ClimbableItem;
    // Must come before the first choice, which copies the chosen stop's camera into itemCamera; a
    // stop still without one would empty it. If only the bottom stop has its own camera, the top
    // one receives the elevator's and the bottom one keeps its own.
    if (VirtualCamera* camera = itemCamera.Get())
        for (ElevatorGroup* stop : {top.Get(), bottom.Get()})
            if (stop && !stop->itemCamera) stop->itemCamera = camera;
    ChooseActionHandler();
}

void SceneItemElevator::GatherTriggerIndexes()
{
    // Starts from an empty list so that a repeated call replaces the tiles instead of adding them
    // again.
    triggerIndexes.clear();
    for (TriggerArea* area : gameObject()->GetComponentsInChildren<TriggerArea>(false)) {
        const std::vector<int>& indexes = area->TriggerIndexes();
        triggerIndexes.insert(triggerIndexes.end(), indexes.begin(), indexes.end());
    }
}

// On false, y is left untouched, so callers must test the answer before using the height.
bool SceneItemElevator::HeroineHeight(float& y)
{
    LevelContext* context = LevelContext::Current();
    IRoomHeroine* she = context ? context->Heroine<IRoomHeroine>() : nullptr;
    if (!she) return false;
    y = she->CameraTargetPos().y;
    return true;
}

ElevatorGroup* SceneItemElevator::GroupFromY(float y)
{
    ElevatorGroup* upper = top.Get();
    // The edge itself belongs to the bottom stop: with the top stop's MinYPos at 5, a y of 5 gives
    // the bottom and 5.1 the top. Without a top stop every height gives the bottom one, which may
    // be none.
    return upper && y > upper->MinYPos() ? upper : bottom.Get();
}

SceneItemActionHandler* SceneItemElevator::GetActionHandlerFromY(float y)
{
    ElevatorGroup* stop = GroupFromY(y);
    return stop ? stop->ActionHandler() : nullptr;
}

SceneItemInventoryHandler* SceneItemElevator::GetInventoryHandlerFromY(float y)
{
    ElevatorGroup* stop = GroupFromY(y);
    return stop ? stop->InventoryHandler() : nullptr;
}

SceneItemActionHandler* SceneItemElevator::NormalActionHandler()
{
    float y = 0.0f;
    // Without a heroine the stop chosen last answers; before any choice there is none, and the
    // result is null.
    if (!HeroineHeight(y)) return currentGroup ? currentGroup->ActionHandler() : nullptr;
    return GetActionHandlerFromY(y);
}

SceneItemInventoryHandler* SceneItemElevator::InventoryHandler()
{
    float y = 0.0f;
    if (!HeroineHeight(y)) return currentGroup ? currentGroup->InventoryHandler() : nullptr;
    return GetInventoryHandlerFromY(y);
}

void SceneItemElevator::ChooseActionHandler()
{
    if (SceneItemActionHandler* handler = currentActionHandler.Get()) {
        SceneAction* action = handler->GetCurrentAction();
        // Leaving here keeps handler, stop and camera together, so passing the top stop's edge in
        // mid-ride does not swap them. A handler without a current action does not hold the choice
        // back.
        if (action && !action->CanLeaveAction()) return;
    }
    float y = 0.0f;
    // Without a heroine the last stop stays, and the bottom one serves when none was chosen yet.
    ElevatorGroup* stop = HeroineHeight(y) ? GroupFromY(y) : (currentGroup ? currentGroup.Get() : bottom.Get());
    if (!stop) return;
    SceneItemActionHandler* handler = stop->ActionHandler();
    SceneItemInventoryHandler* branches = stop->InventoryHandler();
    ::InventoryHandler* inventory = ::InventoryHandler::Find();
    // The entries are refreshed before the current action is read, so that canUseInventory below
    // comes from the action that counts now. Without a handler the action is null and the
    // inventory branch is ruled out.
    SceneAction* action = handler ? (handler->UpdateActionsAndFindCurrent(), handler->GetCurrentAction()) : nullptr;
    if (inventory && inventory->ObjectIsSelected() && branches && action && action->canUseInventory)
        currentActionHandler = branches->GetActionHandler();
    else
        currentActionHandler = handler;
    // The camera is taken over only when the stop changes, and currentGroup must be updated after
    // this test or it would never see a change. On the first choice currentGroup is empty, so the
    // stop's camera is taken then too.
    if (stop != currentGroup.Get()) itemCamera = stop->itemCamera;
    currentGroup = stop;
}

void SceneItemElevator::SwitchItemCamera(VirtualCamera* camera)
{
    itemCamera = camera;
    // The stop needs the new camera as well: choosing the other stop and coming back copies the
    // stop's camera into itemCamera and would bring the old one back. The other stop keeps its
    // own.
    if (ElevatorGroup* stop = currentGroup.Get()) stop->itemCamera = camera;
}

void SceneItemElevator::RemoveItemCamera()
{
    itemCamera = Handle<VirtualCamera>();
    // Emptied at the stop too, or the next change back to it would restore the removed camera.
    if (ElevatorGroup* stop = currentGroup.Get()) stop->itemCamera = Handle<VirtualCamera>();
}

bool SceneItemElevator::ContainsTrigger(int index)
{
    // Reads the areas active now, not the gathered list, so a stop switched off after creation no
    // longer answers for its tiles.
    for (TriggerArea* area : gameObject()->GetComponentsInChildren<TriggerArea>(false))
        if (area->HasIndex(index)) return true;
    return false;
}

std::vector<int> SceneItemElevator::GetTriggerIndexes()
{
    // Gathers again as long as the list is empty. The caller gets a copy and cannot alter the
    // list.
    if (triggerIndexes.empty()) GatherTriggerIndexes();
    return triggerIndexes;
}

bool SceneItemElevator::IsInRoom(RoomScript* room)
{
    return (top && top->IsInRoom(room)) || (bottom && bottom->IsInRoom(room));
}

bool SceneItemElevator::CanUseInventory(RoomScript* room)
{
    // When both stops are in the room only the top one is asked: if it has no inventory handler
    // the answer is false, even if the bottom one has one.
    ElevatorGroup* stop = top && top->IsInRoom(room) ? top.Get() : bottom && bottom->IsInRoom(room) ? bottom.Get() : nullptr;
    if (!stop || !stop->InventoryHandler()) return false;
    SceneItemActionHandler* handler = stop->ActionHandler();
    // Reads the current action as it stands, without the refresh that ChooseActionHandler makes
    // first.
    SceneAction* action = handler ? handler->GetCurrentAction() : nullptr;
    return action && action->canUseInventory;
}

void SceneItemElevator::Save(SaveDataSceneItemElevator& record)
{
    record.savedName = gameObject()->name();
    record.isActive = gameObject()->activeSelf();
    Console::Log("Save", "SaveDataSceneItemElevator " + record.savedName);
    // A missing stop, handler or branch leaves its part of the record as the caller passed it in.
    if (ElevatorGroup* stop = top.Get()) {
        if (SceneItemActionHandler* handler = stop->ActionHandler()) handler->Save(record.topActionHandler);
        if (SceneItemInventoryHandler* branch = stop->InventoryHandler()) branch->Save(record.topInventoryHandler);
    }
    if (ElevatorGroup* stop = bottom.Get()) {
        if (SceneItemActionHandler* handler = stop->ActionHandler()) handler->Save(record.bottomActionHandler);
        if (SceneItemInventoryHandler* branch = stop->InventoryHandler()) branch->Save(record.bottomInventoryHandler);
    }
}

void SceneItemElevator::Restore(const SaveDataSceneItemElevator& record)
{
    Console::Log("Save", "Load SceneItem  " + gameObject()->name());
    // The flag is applied even when both stops are missing. The saved name is not compared with
    // the object's.
    gameObject()->SetActive(record.isActive);
    if (ElevatorGroup* stop = top.Get()) {
        if (SceneItemActionHandler* handler = stop->ActionHandler()) handler->Restore(record.topActionHandler);
        if (SceneItemInventoryHandler* branch = stop->InventoryHandler()) branch->Restore(record.topInventoryHandler);
    }
    if (ElevatorGroup* stop = bottom.Get()) {
        if (SceneItemActionHandler* handler = stop->ActionHandler()) handler->Restore(record.bottomActionHandler);
        if (SceneItemInventoryHandler* branch = stop->InventoryHandler()) branch->Restore(record.bottomInventoryHandler);
    }
}

void SceneItemElevator::MakeGameObjectsSavable()
{
    for (ElevatorGroup* stop : {top.Get(), bottom.Get()}) {
        if (!stop) continue;
        if (SceneItemActionHandler* handler = stop->ActionHandler()) handler->MakeGameObjectsSavable();
        if (SceneItemInventoryHandler* branch = stop->InventoryHandler()) branch->MakeGameObjectsSavable();
    }
}
