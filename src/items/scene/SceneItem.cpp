/*
 * Runs one scene item: it decides which action handler speaks for the item, passes focus,
 * progress, icon and restart calls on to it, and saves and restores the handlers.
 * ChooseActionHandler sets currentActionHandler from the inventory selection and from the normal
 * handler, which ChangeLightOn swaps between light and dark. UpdateActions and UpdateAndShowIcon
 * choose again before they act, so they follow a changed selection, while Progress does so only
 * when the current action can be left. Child objects and components are looked up on first use and
 * kept in handles.
 */
#include "items/scene/SceneItem.h"
#include "items/actions/SceneItemActionHandler.h"
#include "items/inventory/SceneItemInventoryHandler.h"
#include "items/scene/ItemLight.h"
#include "items/scene/TriggerScript.h"
#include "platform/log/Console.h"
#include "save/SaveDataSceneItem.h"

#include "core/analytics/AnalyticsManager.h"
#include "core/fade/FadeTool.h"
#include "core/game/GameManager.h"
#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/shared/Shared.h"
#include "items/inventory/InventoryHandler.h"
#include "items/inventory/InventoryObject.h"
#include "items/actions/SceneAction.h"
#include "items/scene/SceneItemIcon.h"
#include "items/scene/SceneItemManager.h"
#include "items/scene/TriggerArea.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/scene/GameObject.h"
#include "space/camera/VirtualCamera.h"

#include <exception>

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

// Compares type names as text, so the class asked about need not be included here.
bool HasComponentNamed(const GameObject& object, const char* typeName)
{
    for (const auto& c : object.components())
        if (c->TypeName() == typeName) return true;
    return false;
}

// Null when the child is missing or carries no T, so a caller can store the result in its handle
// and simply try again next time.
template <class T>
T* OnDirectChild(const GameObject* self, const char* name)
{
    const GameObject* child = self->FindChild(name);
    return child ? child->GetComponent<T>() : nullptr;
}

} // namespace

bool SceneItem::BeforeSwitchedOff(GameObject& /*switched*/, bool& /*heroineRoomTouched*/)
{
    // The layer is asked first: without one no manager is looked up and nothing is removed.
    if (SceneItemManager* manager = GameLayer() ? ItemManager() : nullptr) manager->RemoveItem(this);
    return false;
}

void SceneItem::AfterSwitchedOn(GameObject& switched, bool& /*heroineRoomTouched*/)
{
    // When another object was switched, the item is not enabled if that object is a trigger or a
    // tile group. A switch of the item's own object passes whatever components it has.
    if (&switched != gameObject() && (switched.GetComponent<TriggerScript>() || HasComponentNamed(switched, "TileGroupScript")))
        return;
    EnabledByGame();
}

void SceneItem::Awake()
{
    lightSprites = gameObject()->FindChild("Sprites");
    darkSprites = gameObject()->FindChild("DarkSprites");
    // The light handler is the starting state; an ItemLight that is off replaces it later through
    // ChangeLightOn.
    normalActionHandler = LightActionHandler();
    currentActionHandler = normalActionHandler;
    if (SceneItemActionHandler* handler = normalActionHandler.Get()) handler->UpdateActionsAndFindCurrent();
    ChooseActionHandler();
}

int SceneItem::CompareTo(SceneItem* item)
{
    // A null item sorts before this one. Otherwise the sign follows the character order of the
    // names: "Box" against "Door" is negative.
    if (!item) return 1;
    return name().compare(item->name());
}

SceneItemActionHandler* SceneItem::LightActionHandler()
{
    // Kept after the first success; a failed search leaves the handle empty and is repeated at the
    // next call. The lookups down to TouchCollider work the same way.
    if (!lightActionHandler) lightActionHandler = OnDirectChild<SceneItemActionHandler>(gameObject(), "ActionHandler");
    return lightActionHandler.Get();
}

SceneItemActionHandler* SceneItem::DarkActionHandler()
{
    if (!darkActionHandler) darkActionHandler = OnDirectChild<SceneItemActionHandler>(gameObject(), "DarkActionHandler");
    return darkActionHandler.Get();
}

SceneItemActionHandler* SceneItem::NormalActionHandler()
{
    // Normal means the light or the dark handler, whichever ChangeLightOn set last; the light one
    // fills in while nothing is set.
    if (!normalActionHandler) normalActionHandler = LightActionHandler();
    return normalActionHandler.Get();
}

void SceneItem::FinishActionsBefore(const std::string& actionName)
{
    if (SceneItemActionHandler* handler = NormalActionHandler()) handler->FinishActionsBefore(actionName);
}

SceneItemInventoryHandler* SceneItem::InventoryHandler()
{
    // This search leaves out switched-off children, unlike the one for the icon, so a handler on a
    // switched-off child is not found until that child is on.
    if (!inventoryHandler) inventoryHandler = gameObject()->GetComponentInChildren<SceneItemInventoryHandler>(false);
    return inventoryHandler.Get();
}

SceneItemIcon* SceneItem::Icon()
{
    if (!icon) icon = gameObject()->GetComponentInChildren<SceneItemIcon>(true);
    return icon.Get();
}

TriggerArea* SceneItem::ItemTrigger()
{
    if (!itemTrigger) itemTrigger = OnDirectChild<TriggerArea>(gameObject(), "Trigger");
    return itemTrigger.Get();
}

GameObject* SceneItem::Outline()
{
    // An initialOutline that is set wins; the search by name runs only without one.
    if (!outline) {
        if (FadeTool* tool = initialOutline.Get()) outline = tool->gameObject();
        else if (Transform* found = Shared::FindChildByName(&transform(), "Outline")) outline = found->gameObject();
    }
    return outline.Get();
}

GameObject* SceneItem::TouchCollider()
{
    if (!touchCollider)
        if (Transform* found = Shared::FindChildByName(&transform(), "TouchCollider")) touchCollider = found->gameObject();
    return touchCollider.Get();
}

::InventoryHandler* SceneItem::LevelInventory() { return ::InventoryHandler::Find(); }

void SceneItem::ChooseActionHandler()
{
    ::InventoryHandler* inventory = LevelInventory();
    SceneItemInventoryHandler* branches = InventoryHandler();
    SceneItemActionHandler* normal = NormalActionHandler();
    if (inventory && inventory->ObjectIsSelected() && branches) {
        // The normal handler is brought up to date first, so that the test sees its present action
        // and not an outdated one.
        SceneAction* action = normal ? (normal->UpdateActionsAndFindCurrent(), normal->GetCurrentAction()) : nullptr;
        // An action that takes no inventory leaves currentActionHandler as it was; it is not set
        // back to normal here.
        if (!action || !action->canUseInventory) return;
        currentActionHandler = branches->GetActionHandler();
        return;
    }
    // Reached with nothing selected or without an inventory handler on the item; this also ends an
    // inventory branch chosen earlier.
    currentActionHandler = normal;
}

void SceneItem::AddFocusAndBeginAction()
{
    // A second call while the item has focus does nothing, so the action is not begun twice. Later
    // steps go through Progress.
    if (hasFocus) return;
    hasFocus = true;
    ChooseActionHandler();
    if (SceneItemActionHandler* handler = currentActionHandler.Get()) {
        handler->AddFocus();
        handler->ActionBegin();
        AfterBegin(handler);
    }
}

void SceneItem::AfterBegin(SceneItemActionHandler* handler)
{
    // The close-up camera goes to the action that now runs, which switches to it when it is ready.
    if (VirtualCamera* camera = itemCamera.Get())
        if (SceneAction* action = handler->GetCurrentAction()) action->SetItemCameraToUseWhenReady(camera, itemCameraDelay);
    // Asked after each begin, so several Progress steps with an inventory object can report more
    // than one use.
    if (handler->HasInventoryObject()) AnalyticsInventoryUsed();
}

void SceneItem::Progress()
{
    Console::Log("Items", "Progress " + name());
    SceneItemActionHandler* before = currentActionHandler.Get();
    if (before) {
        SceneAction* action = before->GetCurrentAction();
        // The handler may change only when the current action can be left. A running action keeps
        // its handler even if the inventory selection has changed meanwhile.
        if (action && action->CanLeaveAction()) ChooseActionHandler();
    }
    SceneItemActionHandler* after = currentActionHandler.Get();
    // Focus moves only when the handler has changed, the old one losing it before the new one gets
    // it. An unchanged handler keeps its focus and just begins again.
    if (after != before) {
        if (before) before->RemoveFocus();
        if (after) after->AddFocus();
    }
    if (after) {
        after->ActionBegin();
        AfterBegin(after);
    }
}

void SceneItem::RemoveFocus()
{
    if (!hasFocus) return;
    if (SceneItemIcon* i = Icon()) i->StopSelectedState();
    hasFocus = false;
    // The current handler is used as it stands; choosing again here could pass the call to one
    // that never had focus.
    if (SceneItemActionHandler* handler = currentActionHandler.Get()) handler->RemoveFocus();
}

bool SceneItem::CanLeaveItem()
{
    SceneItemActionHandler* handler = currentActionHandler.Get();
    // An item without a handler or without a current action holds nobody back.
    if (!handler || !handler->GetCurrentAction()) return true;
    return handler->CanLeaveAction();
}

void SceneItem::UpdateActions()
{
    ChooseActionHandler();
    SceneItemActionHandler* handler = currentActionHandler.Get();
    if (handler) handler->UpdateActionsAndIcons();
    // This update can only take the icon away. An icon that should now appear waits for
    // UpdateAndShowIcon.
    if (IsIconVisible() && handler && !handler->ShouldShowIcon()) HideIcon();
}

void SceneItem::UpdateAndShowIcon()
{
    ChooseActionHandler();
    if (SceneItemActionHandler* handler = currentActionHandler.Get()) handler->UpdateActionsAndIcons();
    if (ShouldShowIcon()) ShowIcon();
    else HideIcon();
}

bool SceneItem::ShouldShowIcon()
{
    if (!Icon()) return false;
    ::InventoryHandler* inventory = LevelInventory();
    // With an object selected the normal handler decides, not the current one, which may already
    // be an inventory branch. The item then needs both an inventory handler and a current action
    // that takes inventory.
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

SceneItemManager* SceneItem::ItemManager()
{
    // The search starts at the parent, so a manager on the item's own object is not considered,
    // and an item without a parent has none.
    GameObject* parent = gameObject()->parent();
    return parent ? parent->GetComponentInParent<SceneItemManager>(true) : nullptr;
}

void SceneItem::EnabledByGame()
{
    ::GameLayer* layer = GameLayer();
    if (!layer) return;
    // Switched on before the hierarchy test, which can only hold once the item's own object is on.
    // What then still makes it fail is a parent.
    gameObject()->SetActive(true);
    if (!gameObject()->activeInHierarchy()) {
        // A parent is still off: the item goes on its tiles all the same, as the game always did.
        if (auto* layerItems = layer->ItemManager<SceneItemManager>()) layerItems->InsertItem(this);
        return;
    }
    SceneItemManager* manager = ItemManager();
    if (!manager) return;
    manager->AddSceneItemToActiveList(this);
    ILayerHeroine* heroine = manager->Heroine();
    // The heroine may already stand on one of the item's tiles when it appears, so the icon is
    // brought up to date at once.
    if (heroine && ContainsTrigger(heroine->GetCurrentTileIndex())) UpdateAndShowIcon();
}

bool SceneItem::ShouldRemove()
{
    SceneItemActionHandler* handler = currentActionHandler.Get();
    // An item without a handler is kept: the error is logged and the answer is no.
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

Vector2 SceneItem::GetMoveGoal()
{
    SceneItemActionHandler* handler = currentActionHandler.Get();
    // Without a handler the result is the undefined vector, which a caller must test for before
    // using it as a position.
    return handler ? handler->GetMoveGoal() : Shared::Vector2UnDefined();
}

bool SceneItem::CanUseInventoryOnItem()
{
    if (!InventoryHandler()) return false;
    // While the dark handler is current the answer is no. The first test matters when the item has
    // neither handler: without it, null would match null and the light handler would not be asked.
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
    // While the light is off the normal handler is the dark one and has just been restarted; the
    // comparison keeps it from being restarted twice.
    if (dark && dark != NormalActionHandler()) dark->RestartAllActions(resetObjects);
}

void SceneItem::RestartCurrentAction()
{
    ChooseActionHandler();
    if (SceneItemActionHandler* handler = currentActionHandler.Get()) handler->RestartCurrentActionAndUpdate();
}

void SceneItem::FinishCurrentAction()
{
    Console::Log("Items", "FinishCurrentAction. I don't think this is called " + name());
    SceneItemActionHandler* handler = currentActionHandler.Get();
    try {
        // Finishes only on an active item whose action is ready. A standard exception from this is
        // logged with the item and handler names and goes no further, so the caller carries on.
        if (gameObject()->activeInHierarchy() && handler && handler->IsCurrentActionReadyToFinish()) handler->FinishCurrentAction();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("FinishCurrentAction ") + name() + ": " + e.what());
        Debug::LogWarning(name() + " ActionHandler " + (handler ? handler->name() : std::string("null")));
    }
}

void SceneItem::SwitchItemCamera(VirtualCamera* camera) { itemCamera = camera; }

void SceneItem::RemoveItemCamera() { itemCamera = Handle<VirtualCamera>(); }

void SceneItem::AnalyticsInventoryUsed()
{
    try {
        SceneItemActionHandler* handler = currentActionHandler.Get();
        ::GameManager* game = ::GameManager::Instance();
        if (!handler || !game || !game->AnalyticsOn()) return;
        SceneAction* action = handler->GetCurrentAction();
        if (!action) return;
        ::AnalyticsManager* analytics = game->AnalyticsManager();
        if (!analytics) return;
        ::InventoryHandler* inventory = LevelInventory();
        // With nothing selected the event is still sent, with an empty object name.
        InventoryObject* used = inventory ? inventory->SelectedObject() : nullptr;
        analytics->AddInGameEvent("NQ_InventoryUsed", AnalyticsParameters{{"nqItem", name()},
                                                                          {"nqAction", action->name()},
                                                                          {"nqInventoryObj", used ? used->name() : std::string()}});
    } catch (const std::exception& e) {
        // The event never holds up the action.
        Console::LogError("Analytics", "AnalyticsInventoryUsed " + name() + ": " + e.what());
    }
}

void SceneItem::ChangeLightOn(bool lightOn)
{
    constexpr float kSpriteFade = 0.5f;
    GameObject* lit = lightSprites.Get();
    GameObject* dark = darkSprites.Get();
    if (lightOn) {
        // Both handles are set, so an inventory branch chosen earlier gives way to the light
        // handler until ChooseActionHandler runs again.
        normalActionHandler = LightActionHandler();
        currentActionHandler = normalActionHandler;
        if (lit) {
            // Switched on before the fade, because TurnSpritesOn searches active objects only and
            // would find no fade tools in a set that is off.
            lit->SetActive(true);
            TurnSpritesOn(true, lit, kSpriteFade);
        }
        // The other set is faded out here, but its object is not switched off.
        if (dark) TurnSpritesOn(false, dark, kSpriteFade);
        return;
    }
    // An item without a dark handler keeps its present handlers in the dark and changes only its
    // sprites.
    if (SceneItemActionHandler* darkHandler = DarkActionHandler()) {
        normalActionHandler = darkHandler;
        currentActionHandler = darkHandler;
    }
    if (dark) {
        dark->SetActive(true);
        TurnSpritesOn(true, dark, kSpriteFade);
    }
    if (lit) TurnSpritesOn(false, lit, kSpriteFade);
}

void SceneItem::TurnSpritesOn(bool showSprites, GameObject* parent, float fadeDuration)
{
    if (!parent) return;
    for (FadeTool* tool : parent->GetComponentsInChildren<FadeTool>(false)) {
        if (showSprites) {
            // Alpha is first put at the end the fade starts from, whatever it was before. Showing
            // sprites that are already visible therefore makes them drop to none and fade in
            // again.
            tool->SetToMinAlpha();
            tool->SetFadeParameters(0.0f, 1.0f, fadeDuration);
            tool->StartFadeIn();
        } else {
            tool->SetToMaxAlpha();
            tool->SetFadeParameters(0.0f, 1.0f, fadeDuration);
            tool->StartFadeOut();
        }
    }
}

void SceneItem::PrintTriggerIndexes()
{
    std::string text = "indexes";
    for (int index : GetTriggerIndexes()) text += " " + std::to_string(index);
    Debug::Log(text);
}

const std::vector<Handle<ItemLight>>& SceneItem::Lights()
{
    // The flag is needed because an item may have no lights, and an empty list would otherwise be
    // searched again each time. The order found is kept, since Save and Restore pair lights with
    // records by position.
    if (!lightsFound_) {
        lightsFound_ = true;
        for (ItemLight* light : gameObject()->GetComponentsInChildren<ItemLight>(true)) _lights.emplace_back(light);
    }
    return _lights;
}

void SceneItem::MakeGameObjectsSavable()
{
    if (SceneItemActionHandler* dark = DarkActionHandler()) dark->MakeGameObjectsSavable();
    // The light handler is asked for directly. While the light is off the normal handler is the
    // dark one, so using that would handle the dark one twice and leave out the light one; Save
    // does the same.
    if (SceneItemActionHandler* normal = LightActionHandler()) normal->MakeGameObjectsSavable();
    if (SceneItemInventoryHandler* branch = InventoryHandler()) branch->MakeGameObjectsSavable();
}

void SceneItem::Save(SaveDataSceneItem& record)
{
    record.savedName = gameObject()->name();
    record.isActive = gameObject()->activeSelf();
    if (SceneItemActionHandler* dark = DarkActionHandler()) dark->Save(record.savedDarkActionHandler);
    if (SceneItemActionHandler* normal = LightActionHandler()) normal->Save(record.savedNormalActionHandler);
    if (SceneItemInventoryHandler* branch = InventoryHandler()) branch->Save(record.savedInventoryHandler);
    record.savedLights.clear();
    // A light that is gone still gets a record, with false, so that those after it keep their
    // positions: with the second of three gone, the third is still saved as the third.
    for (const Handle<ItemLight>& light : Lights()) record.savedLights.push_back(SaveDataItemLight{light && light->TurnedOff()});
}

void SceneItem::Restore(const SaveDataSceneItem& record)
{
    // A different name only gives a warning; the record is applied all the same.
    if (record.savedName != gameObject()->name())
        Console::LogWarning("Save", "Different saveName " + record.savedName + " " + gameObject()->name());
    gameObject()->SetActive(record.isActive);
    SceneItemActionHandler* dark = DarkActionHandler();
    // An empty record leaves the handler in its present state; the same goes for the two below.
    if (dark && !record.savedDarkActionHandler.IsEmpty()) dark->Restore(record.savedDarkActionHandler);
    SceneItemActionHandler* normal = LightActionHandler();
    if (normal && !record.savedNormalActionHandler.IsEmpty()) normal->Restore(record.savedNormalActionHandler);
    SceneItemInventoryHandler* branch = InventoryHandler();
    if (branch && !record.savedInventoryHandler.IsEmpty()) branch->Restore(record.savedInventoryHandler);
    const std::vector<Handle<ItemLight>>& lights = Lights();
    // Stops at the shorter list: with three lights and two saved flags, the third light keeps its
    // own. SetTurnedOff only stores the flag; the items and the overlay do not follow until the
    // light applies it, as ItemLight::Start does.
    for (std::size_t i = 0; i < lights.size() && i < record.savedLights.size(); ++i)
        if (lights[i]) lights[i]->SetTurnedOff(record.savedLights[i].lightOff);
}
