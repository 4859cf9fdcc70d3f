// The inactive, remove and restart actions: a few overrides of the base each.

#include "items/inventory/InventoryHandler.h"
#include "items/actions/SceneActionInactive.h"
#include "items/actions/SceneActionRemove.h"
#include "items/actions/SceneActionRestart.h"
#include "items/scene/SceneItem.h"
#include "items/actions/SceneItemActionHandler.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <exception>

HUSH_REGISTER_COMPONENT(SceneActionInactive);
HUSH_REGISTER_COMPONENT(SceneActionRemove);
HUSH_REGISTER_COMPONENT(SceneActionRestart);

// The base focus comes first and the icon is hidden after it, since the base brings the icon up.
void SceneActionInactive::AddFocus()
{
    Console::Log("Action", "SceneActionInactive StartControl");
    SceneAction::AddFocus();
    if (SceneItem* item = GetItemScript()) item->HideIcon();
    RemoveItemCameraAndUseRoomCamera();
    // The leading :: is needed because the member function InventoryHandler hides the class of the
    // same name.
    if (::InventoryHandler* inventory = InventoryHandler()) inventory->EnableInteractivity();
}

// Does not call the base focus. The item goes off last, so its icon and camera are dealt with
// while it is still on.
void SceneActionRemove::AddFocus()
{
    if (::InventoryHandler* inventory = InventoryHandler()) inventory->EnableInteractivity();
    SceneItem* item = GetItemScript();
    if (item) item->HideIcon();
    RemoveItemCameraAndUseRoomCamera();
    if (item) item->gameObject()->SetActive(false);
}

void SceneActionRestart::Describe(FieldTable<SceneActionRestart>& t)
{
    SceneAction::Describe(t);
    t.Field("resetObjects", &SceneActionRestart::resetObjects);
    t.Field("actionHandler", &SceneActionRestart::actionHandler);
}

void SceneActionRestart::AddFocus()
{
    // These changes are made even when no handler is found, and before any action restarts.
    UpdateObjectsAndImages();
    SceneItemActionHandler* handler = ActionHandler();
    if (!handler) return;
    // A standard exception from the restart ends as an error line, so the focus call still returns
    // normally; other thrown types pass through.
    try {
        handler->RestartAllActions(resetObjects);
    } catch (const std::exception& e) {
        Console::LogError("Action", "SceneActionRestart " + name() + ": the restart failed: " + e.what());
    }
}
