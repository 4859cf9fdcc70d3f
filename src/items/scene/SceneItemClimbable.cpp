/*
 * Lets one scene item serve both ends of a ladder by pointing currentActionHandler at one of two
 * handlers, picked from the heroine's height. The choice is made at creation and renewed before
 * this class begins a handler, because it goes out of date while she climbs. Trigger tiles are
 * gathered into a list for callers that want them all, while the test of a single tile asks the
 * active areas afresh. Saving, restoring and marking ignore the choice and visit both ends.
 */
#include "items/scene/SceneItemClimbable.h"

#include "core/layer/GameLayer.h"
#include "items/actions/SceneAction.h"
#include "items/actions/SceneItemActionHandler.h"
#include "items/inventory/SceneItemInventoryHandler.h"
#include "items/scene/SceneItemManager.h"
#include "items/scene/TriggerArea.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "save/SaveDataSceneItem.h"
#include "space/camera/VirtualCamera.h"
#include "space/tiles/ClimbableGroupScript.h"
#include "space/tiles/TileMap.h"
#include "space/tiles/TileScript.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(SceneItemClimbable);

namespace {

// Null when the end, its child or the component is missing. The callers' handles then stay empty,
// so the next call searches again. The item itself must not be null.
SceneItemActionHandler* HandlerAt(GameObject* item, const char* end, const char* name)
{
    GameObject* side = item->FindChild(end);
    GameObject* child = side ? side->FindChild(name) : nullptr;
    return child ? child->GetComponent<SceneItemActionHandler>() : nullptr;
}

} // namespace

void SceneItemClimbable::Describe(FieldTable<SceneItemClimbable>& t)
{
    SceneItem::Describe(t);
    t.Field("climableGroup", &SceneItemClimbable::climableGroup);
}

// SceneItem::Awake is not called from here, so whatever a ladder needs at creation has to be done
// in this method.
void SceneItemClimbable::Awake()
{
    GatherTriggerIndexes();
    type = ItemType::ClimbableItem;
    ChooseActionHandler();
}

void SceneItemClimbable::GatherTriggerIndexes()
{
    // Cleared first so that gathering again does not list the tiles twice. Tiles shared by two
    // areas are still repeated: {4, 5} and {5, 6} give 4, 5, 5, 6.
    triggerIndexes.clear();
    for (TriggerArea* area : gameObject()->GetComponentsInChildren<TriggerArea>(false)) {
        const std::vector<int>& indexes = area->TriggerIndexes();
        triggerIndexes.insert(triggerIndexes.end(), indexes.begin(), indexes.end());
    }
}

SceneItemActionHandler* SceneItemClimbable::ActionHandlerUp()
{
    if (!_actionhandlerUp) _actionhandlerUp = HandlerAt(gameObject(), "Up", "ActionHandlerUp");
    return _actionhandlerUp.Get();
}

SceneItemActionHandler* SceneItemClimbable::ActionHandlerDown()
{
    if (!_actionhandlerDown) _actionhandlerDown = HandlerAt(gameObject(), "Down", "ActionHandlerDown");
    return _actionhandlerDown.Get();
}

void SceneItemClimbable::ChooseActionHandler()
{
    ::GameLayer* layer = GameLayer();
    GameObject* she = layer ? layer->MainCharacter() : nullptr;
    ClimbableGroupScript* ladder = climableGroup.Get();
    ::TileMap* map = ladder ? ladder->TileMap() : nullptr;
    TileScript* first = map ? map->TileAt(ladder->firstTileIndex) : nullptr;
    if (!she || !first) {
        // Without her or the ladder there is no end to tell; the foot is the one to begin at.
        if (!currentActionHandler) currentActionHandler = ActionHandlerUp();
        return;
    }
    // With the first tile at y 2, a heroine at 1.5 gets the up handler, and at 2 or 7 the down
    // handler. An end without a handler leaves the current one empty, so callers test it before
    // use.
    const bool below = she->transform().position().y < first->transform().position().y;
    currentActionHandler = below ? ActionHandlerUp() : ActionHandlerDown();
}

void SceneItemClimbable::HideDialogBox()
{
    SceneItemManager* manager = ItemManager();
    IItemDialogBox* dialog = manager ? manager->DialogBox() : nullptr;
    // A box that is already hiding is not told to hide again.
    if (dialog && !dialog->IsHiding()) dialog->HideDialog();
}

void SceneItemClimbable::AddFocusAndBeginAction()
{
    ChooseActionHandler();
    // Set even when the chosen end has no handler; the item then has focus with nothing begun.
    hasFocus = true;
    if (SceneItemActionHandler* handler = currentActionHandler.Get()) {
        handler->AddFocus();
        handler->ActionBegin();
    }
    HideDialogBox();
}

void SceneItemClimbable::Progress()
{
    SceneItemActionHandler* handler = currentActionHandler.Get();
    SceneAction* action = handler ? handler->GetCurrentAction() : nullptr;
    // Asked of the old handler before choosing, because ChooseActionHandler here replaces it
    // without checking whether its action can be left. With no current action the press does
    // nothing, and the dialogue box stays.
    if (!action || !action->CanLeaveAction()) return;
    ChooseActionHandler();
    // This may be the other end's handler: she began at the foot with the up handler, now stands
    // above the first tile, and the down handler begins.
    if (SceneItemActionHandler* chosen = currentActionHandler.Get()) chosen->ActionBegin();
    HideDialogBox();
}

bool SceneItemClimbable::ContainsTrigger(int index)
{
    for (TriggerArea* area : gameObject()->GetComponentsInChildren<TriggerArea>(false))
        if (area->HasIndex(index)) return true;
    return false;
}

std::vector<int> SceneItemClimbable::GetTriggerIndexes()
{
    // An empty list counts as not yet gathered, so an item without active trigger tiles searches
    // on every call. A filled list is kept as it is when areas are switched on or off later.
    if (triggerIndexes.empty()) GatherTriggerIndexes();
    return triggerIndexes;
}

void SceneItemClimbable::Save(SaveDataSceneItemClimbable& record)
{
    record.savedName = gameObject()->name();
    record.isActive = gameObject()->activeSelf();
    Console::Log("Save", "SaveDataSceneItemClimbable " + record.savedName);
    if (SceneItemInventoryHandler* branch = SceneItem::InventoryHandler()) branch->Save(record.inventoryHandler);
    // The names cross here: the up handler, which stands at the foot, goes into topActionHandler.
    // Restore uses the same pairing, and changing only one of the two would hand each end the
    // other's state.
    if (SceneItemActionHandler* up = ActionHandlerUp()) up->Save(record.topActionHandler);
    if (SceneItemActionHandler* down = ActionHandlerDown()) down->Save(record.bottomActionHandler);
}

void SceneItemClimbable::Restore(const SaveDataSceneItemClimbable& record)
{
    Console::Log("Save", "Load SceneItem  " + gameObject()->name());
    gameObject()->SetActive(record.isActive);
    if (SceneItemActionHandler* up = ActionHandlerUp()) up->Restore(record.topActionHandler);
    if (SceneItemInventoryHandler* branch = SceneItem::InventoryHandler()) branch->Restore(record.inventoryHandler);
    if (SceneItemActionHandler* down = ActionHandlerDown()) down->Restore(record.bottomActionHandler);
}

void SceneItemClimbable::MakeGameObjectsSavable()
{
    if (SceneItemInventoryHandler* branch = SceneItem::InventoryHandler()) branch->MakeGameObjectsSavable();
    if (SceneItemActionHandler* up = ActionHandlerUp()) up->MakeGameObjectsSavable();
    if (SceneItemActionHandler* down = ActionHandlerDown()) down->MakeGameObjectsSavable();
}
