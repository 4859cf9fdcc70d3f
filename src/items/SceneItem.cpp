/*
 * Decides which action handler is in charge of a scene item, passes the heroine's focus and uses
 * on to it, and shows or hides the item's icon. ChooseActionHandler is the hub: it points
 * currentActionHandler at the normal handler or, while an inventory object is selected, at the
 * branch for that object. The accessors look child components up when needed and keep them in
 * handles. ChangeLightOn swaps the normal handler between light and dark, and the switching
 * callbacks keep the item manager's list in step with the object.
 */
#include "items/SceneItem.h"

#include "core/fade/FadeTool.h"
#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/shared/Shared.h"
#include "items/InventoryHandler.h"
#include "items/SceneItemActionHandler.h"
#include "items/SceneItemIcon.h"
#include "items/SceneItemInventoryHandler.h"
#include "items/SceneItemManager.h"
#include "items/TriggerArea.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(SceneItem);
HUSH_REGISTER_ENUM(SceneItem::ItemType, {{"None", SceneItem::ItemType::None},
                                         {"Item", SceneItem::ItemType::Item},
                                         {"EnterDoor", SceneItem::ItemType::EnterDoor},
                                         {"ExitGate", SceneItem::ItemType::ExitGate},
                                         {"RoomGate", SceneItem::ItemType::RoomGate},
                                         {"ClimbableItem", SceneItem::ItemType::ClimbableItem},
                                         {"Hide", SceneItem::ItemType::Hide},
                                         {"All", SceneItem::ItemType::All}});

namespace {

// Comparing type names lets the item recognise components whose headers it does not include.
bool HasComponentNamed(const GameObject& object, const char* typeName)
{
    for (const auto& c : object.components())
        if (c->TypeName() == typeName) return true;
    return false;
}

template <class T>
T* OnDirectChild(const GameObject* self, const char* name)
{
    const GameObject* child = self->FindChild(name);
    return child ? child->GetComponent<T>() : nullptr;
}

} // namespace

void SceneItem::Describe(FieldTable<SceneItem>& t)
{
    t.Field("type", &SceneItem::type);
    t.Field("itemCameraDelay", &SceneItem::itemCameraDelay);
    t.Field("tileLayer", &SceneItem::tileLayer);
    t.Field("isTrigger", &SceneItem::isTrigger);
    t.Field("isInInnerRoom", &SceneItem::isInInnerRoom);
}

// The item is taken off the manager's list while its object is still on. Without a layer no
// manager is looked for.
bool SceneItem::BeforeSwitchedOff(GameObject& /*switched*/, bool& /*heroineRoomTouched*/)
{
    if (SceneItemManager* manager = GameLayer() ? ItemManager() : nullptr) manager->RemoveItem(this);
    return false;
}

void SceneItem::AfterSwitchedOn(GameObject& switched, bool& /*heroineRoomTouched*/)
{
    // A trigger or tile group switched on below the item does not bring the item itself up. When
    // the item's own object is switched, this test does not apply.
    if (&switched != gameObject() && (HasComponentNamed(switched, "TriggerScript") || HasComponentNamed(switched, "TileGroupScript")))
        return;
    EnabledByGame();
}

// The actions are refreshed before the choice, because ChooseActionHandler refreshes them only
// while an inventory object is selected; otherwise the handler would start without a current
// action.
void SceneItem::Awake()
{
    normalActionHandler = LightActionHandler();
    currentActionHandler = normalActionHandler;
    if (SceneItemActionHandler* handler = normalActionHandler.Get()) handler->UpdateActionsAndFindCurrent();
    ChooseActionHandler();
}

// Only a handler that was found is kept; while there is none, each call searches again.
// DarkActionHandler works the same way.
SceneItemActionHandler* SceneItem::LightActionHandler()
{
    if (!lightActionHandler) lightActionHandler = OnDirectChild<SceneItemActionHandler>(gameObject(), "ActionHandler");
    return lightActionHandler.Get();
}

SceneItemActionHandler* SceneItem::DarkActionHandler()
{
    if (!darkActionHandler) darkActionHandler = OnDirectChild<SceneItemActionHandler>(gameObject(), "DarkActionHandler");
    return darkActionHandler.Get();
}

// Starts out as the light handler and stays whatever ChangeLightOn last made it.
SceneItemActionHandler* SceneItem::NormalActionHandler()
{
    if (!normalActionHandler) normalActionHandler = LightActionHandler();
    return normalActionHandler.Get();
}

SceneItemInventoryHandler* SceneItem::InventoryHandler()
{
    if (!inventoryHandler) inventoryHandler = gameObject()->GetComponentInChildren<SceneItemInventoryHandler>(false);
    return inventoryHandler.Get();
}

SceneItemIcon* SceneItem::Icon()
{
    // Inactive children are searched too, so an icon that is switched off can still be found and
    // shown. InventoryHandler, by contrast, accepts active children only.
    if (!icon) icon = gameObject()->GetComponentInChildren<SceneItemIcon>(true);
    return icon.Get();
}

TriggerArea* SceneItem::ItemTrigger()
{
    if (!itemTrigger) itemTrigger = OnDirectChild<TriggerArea>(gameObject(), "Trigger");
    return itemTrigger.Get();
}

::InventoryHandler* SceneItem::LevelInventory() { return ::InventoryHandler::Find(); }

// Sets currentActionHandler without moving focus; a caller whose item has focus must hand it over,
// as Progress does.
void SceneItem::ChooseActionHandler()
{
    ::InventoryHandler* inventory = LevelInventory();
    SceneItemInventoryHandler* branches = InventoryHandler();
    SceneItemActionHandler* normal = NormalActionHandler();
    if (inventory && inventory->ObjectIsSelected() && branches) {
        // The normal handler's current action decides whether inventory may be used here, so it is
        // brought up to date first.
        SceneAction* action = normal ? (normal->UpdateActionsAndFindCurrent(), normal->GetCurrentAction()) : nullptr;
        // An action that refuses inventory, or none at all, leaves currentActionHandler exactly as
        // it was.
        if (!action || !action->canUseInventory) return;
        currentActionHandler = branches->GetActionHandler(inventory->SelectedObject());
        return;
    }
    currentActionHandler = normal;
}

// The first use of the item. hasFocus makes further calls do nothing until RemoveFocus; later uses
// go through Progress.
void SceneItem::AddFocusAndBeginAction()
{
    if (hasFocus) return;
    hasFocus = true;
    ChooseActionHandler();
    if (SceneItemActionHandler* handler = currentActionHandler.Get()) {
        handler->AddFocus();
        handler->ActionBegin();
    }
}

// A further use while the item has focus. The handler may change, for example to an inventory
// branch, only when the current action can be left; an action in the middle of its changes keeps
// its handler.
void SceneItem::Progress()
{
    Console::Log("Items", "Progress " + name());
    SceneItemActionHandler* before = currentActionHandler.Get();
    if (before) {
        SceneAction* action = before->GetCurrentAction();
        if (action && action->CanLeaveAction()) ChooseActionHandler();
    }
    SceneItemActionHandler* after = currentActionHandler.Get();
    // Focus moves only on a real change of handler, the old one letting go before the new one
    // takes it.
    if (after != before) {
        if (before) before->RemoveFocus();
        if (after) after->AddFocus();
    }
    // Also reached with an unchanged handler, which is how a waiting action learns of the next
    // use.
    if (after) after->ActionBegin();
}

void SceneItem::RemoveFocus()
{
    if (!hasFocus) return;
    if (SceneItemIcon* i = Icon()) i->StopSelectedState();
    hasFocus = false;
    if (SceneItemActionHandler* handler = currentActionHandler.Get()) handler->RemoveFocus();
}

// An item without a handler or current action has nothing that could hold the heroine.
bool SceneItem::CanLeaveItem()
{
    SceneItemActionHandler* handler = currentActionHandler.Get();
    if (!handler || !handler->GetCurrentAction()) return true;
    return handler->CanLeaveAction();
}

// May hide a visible icon but never shows one; UpdateAndShowIcon does both.
void SceneItem::UpdateActions()
{
    ChooseActionHandler();
    SceneItemActionHandler* handler = currentActionHandler.Get();
    if (handler) handler->UpdateActionsAndIcons();
    if (IsIconVisible() && handler && !handler->ShouldShowIcon()) HideIcon();
}

void SceneItem::UpdateAndShowIcon()
{
    ChooseActionHandler();
    if (SceneItemActionHandler* handler = currentActionHandler.Get()) handler->UpdateActionsAndIcons();
    if (ShouldShowIcon()) ShowIcon();
    else HideIcon();
}

// With an inventory object selected, the icon tells whether objects can be used on this item: it
// needs an inventory handler and a normal action that permits it. Otherwise the current handler
// decides.
bool SceneItem::ShouldShowIcon()
{
    if (!Icon()) return false;
    ::InventoryHandler* inventory = LevelInventory();
    if (inventory && inventory->ObjectIsSelected()) {
        SceneItemActionHandler* normal = NormalActionHandler();
        SceneAction* action = normal ? normal->GetCurrentAction() : nullptr;
        return InventoryHandler() && action && action->canUseInventory;
    }
    SceneItemActionHandler* handler = currentActionHandler.Get();
    return handler && handler->ShouldShowIcon();
}

bool SceneItem::IsIconVisible()
{
    SceneItemIcon* i = Icon();
    return i && i->IsVisible();
}

void SceneItem::ShowIcon()
{
    if (SceneItemIcon* i = Icon()) i->ShowIcon();
    else Debug::Log("ShowIcon No Icon" + name());
}

void SceneItem::HideIcon()
{
    if (SceneItemIcon* i = Icon()) i->HideIcon();
}

void SceneItem::ShowIconNoFade()
{
    if (SceneItemIcon* i = Icon()) i->ShowIconNoFade();
}

void SceneItem::HideIconNoFade()
{
    if (SceneItemIcon* i = Icon()) i->HideIconNoFade();
}

void SceneItem::HidesDialog()
{
    if (SceneItemActionHandler* handler = currentActionHandler.Get()) handler->HidesDialog();
}

// The search starts at the parent, so an item without a parent has no manager.
SceneItemManager* SceneItem::ItemManager()
{
    GameObject* parent = gameObject()->parent();
    return parent ? parent->GetComponentInParent<SceneItemManager>(true) : nullptr;
}

// Switches the item on and enters it in the manager's active list; without a layer it does
// nothing.
void SceneItem::EnabledByGame()
{
    ::GameLayer* layer = GameLayer();
    if (!layer) return;
    gameObject()->SetActive(true);
    SceneItemManager* manager = ItemManager();
    // The object can still be inactive here because a parent is off. The item is listed all the
    // same, but its icon is left alone.
    if (!gameObject()->activeInHierarchy()) {
        if (manager) manager->AddSceneItemToActiveList(this);
        return;
    }
    if (!manager) return;
    manager->AddSceneItemToActiveList(this);
    ILayerHeroine* heroine = manager->Heroine();
    // The heroine may already be standing in the trigger area when the item appears, so the icon
    // is updated at once.
    if (heroine && ContainsTrigger(heroine->GetCurrentTileIndex())) UpdateAndShowIcon();
}

// Without a handler the answer is no, so the item stays.
bool SceneItem::ShouldRemove()
{
    SceneItemActionHandler* handler = currentActionHandler.Get();
    if (!handler) {
        Debug::LogError(TypeName() + "currentActionHandler is null in ShouldRemove(). Item: " + name());
        return false;
    }
    return handler->ShouldRemoveItem();
}

std::vector<int> SceneItem::GetTriggerIndexes()
{
    TriggerArea* area = ItemTrigger();
    return area ? area->TriggerIndexes() : std::vector<int>{};
}

bool SceneItem::ContainsTrigger(int index)
{
    TriggerArea* area = ItemTrigger();
    if (!area) {
        Debug::LogWarning("Cannot find trigger " + name());
        return false;
    }
    return area->HasIndex(index);
}

// Without a handler the result is the undefined marker, not a position; callers must test for it
// before moving anyone.
Vector2 SceneItem::GetMoveGoal()
{
    SceneItemActionHandler* handler = currentActionHandler.Get();
    return handler ? handler->GetMoveGoal() : Shared::Vector2UnDefined();
}

bool SceneItem::CanUseInventoryOnItem()
{
    if (!InventoryHandler()) return false;
    // In the dark, inventory is refused whatever the light action permits. The first test keeps an
    // empty current handler from equalling a missing dark one and passing for darkness.
    if (currentActionHandler && currentActionHandler == DarkActionHandler()) return false;
    SceneItemActionHandler* light = LightActionHandler();
    SceneAction* action = light ? light->GetCurrentAction() : nullptr;
    return action && action->canUseInventory;
}

void SceneItem::TimelineControlStopped()
{
    SceneItemActionHandler* handler = currentActionHandler.Get();
    if (SceneAction* action = handler ? handler->GetCurrentAction() : nullptr)
        action->GotTimelineEvent(SceneAction::TimelineEvent::TimelineControlEnded);
}

void SceneItem::Restart(bool resetObjects)
{
    if (SceneItemInventoryHandler* branches = InventoryHandler()) branches->RestartAll(resetObjects);
    if (SceneItemActionHandler* normal = NormalActionHandler()) normal->RestartAllActions(resetObjects);
    SceneItemActionHandler* dark = DarkActionHandler();
    // After ChangeLightOn(false) the dark handler is the normal one and was restarted just above;
    // the comparison keeps it from restarting twice.
    if (dark && dark != NormalActionHandler()) dark->RestartAllActions(resetObjects);
}

namespace {

// Every active fade tool below parent starts from its far end and fades towards showing or hiding.
void TurnSpritesOn(bool showSprites, GameObject& parent, float fadeDuration)
{
    for (FadeTool* tool : parent.GetComponentsInChildren<FadeTool>(false)) {
        // Starting from the far end makes the fade run its whole range even if an earlier one
        // stopped halfway.
        if (showSprites) tool->SetToMinAlpha();
        else tool->SetToMaxAlpha();
        tool->SetFadeParameters(0.0f, 1.0f, fadeDuration);
        if (showSprites) tool->StartFadeIn(false, {}, fadeDuration);
        else tool->StartFadeOut({}, fadeDuration);
    }
}

} // namespace

// With lightOn false, "DarkSprites" fades in while "Sprites" fades out, each over 0.5 seconds, and
// the dark handler takes over.
void SceneItem::ChangeLightOn(bool lightOn)
{
    constexpr float kSpriteFade = 0.5f;
    GameObject* shown = gameObject()->FindChild(lightOn ? "Sprites" : "DarkSprites");
    GameObject* hidden = gameObject()->FindChild(lightOn ? "DarkSprites" : "Sprites");
    SceneItemActionHandler* handler = lightOn ? LightActionHandler() : DarkActionHandler();
    // An item without a handler for the new light keeps the one it has, so it stays usable.
    if (handler) {
        normalActionHandler = handler;
        currentActionHandler = handler;
    }
    if (shown) {
        // Must come before the fade, because TurnSpritesOn finds active fade tools only.
        shown->SetActive(true);
        TurnSpritesOn(true, *shown, kSpriteFade);
    }
    // The outgoing sprites are only faded; their object stays switched on.
    if (hidden) TurnSpritesOn(false, *hidden, kSpriteFade);
}
