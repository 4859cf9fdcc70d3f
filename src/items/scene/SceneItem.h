#pragma once

// A thing in a room of a game layer that the heroine can act on: a box, a door, a switch, a hiding
// place, a ladder. It stands below the layer's item manager and finds its parts by child name:
// "ActionHandler" (the normal, lit handler), "DarkActionHandler", "InventoryHandler", "Trigger"
// (its TriggerArea), the icon ("Icon", possibly below "IconParent"). It decides which of its action
// handlers is current and passes focus, begin and progress on to it. When an in-layer switch turns
// its object (or one above it) off, it leaves its item manager; switched on, it comes back
// (ILayerSwitchable). Doors, gates and inner rooms reach it as ILayerSceneItem.
// Lives with its object.

#include "core/layer/GameLayerObject.h"
#include "core/layer/GameLayerSeams.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldRange.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"

#include <string>
#include <vector>

class FadeTool;
class InventoryHandler;
class SaveDataSceneItem;
class SceneItemActionHandler;
class ItemLight;
class SceneItemIcon;
class SceneItemInventoryHandler;
class SceneItemManager;
class TriggerArea;
class VirtualCamera;

class SceneItem : public GameLayerObject, public ILayerSwitchable, public ILayerSceneItem {
public:
    // A bit set of item kinds; only editor tools read it.
    enum class ItemType {
        None = 0, Item = 2, EnterDoor = 4, ExitGate = 16, RoomGate = 32, ClimbableItem = 64, Hide = 128, All = 255,
    };

    static constexpr float fadeTime = 0.3f;

    ItemType type = ItemType::Item;
    // The close-up camera the item's action switches to when it runs (may be none), and the wait after.
    Handle<VirtualCamera> itemCamera;
    float itemCameraDelay = 0.0f;
    // The first tile of the trigger area, written by the item manager.
    int tileIndex = -1;
    int tileLayer = 0;
    // Keeps its focus when another item's icon is pressed.
    bool isTrigger = false;
    // The outline image, when given.
    Handle<FadeTool> initialOutline;
    bool isInInnerRoom = false;

    Handle<SceneItemActionHandler> currentActionHandler;

    // Creation: the sprite sets are looked up, the normal handler becomes current and chooses its
    // entry, then the handler is chosen.
    void Awake() override;

    // Items are ordered by object name, in text order.
    virtual int CompareTo(SceneItem* item);

    // Lookups, kept once found.
    SceneItemActionHandler* LightActionHandler();
    SceneItemActionHandler* DarkActionHandler();
    virtual SceneItemActionHandler* NormalActionHandler();
    virtual SceneItemInventoryHandler* InventoryHandler();
    SceneItemIcon* Icon();
    TriggerArea* ItemTrigger();
    // Every item light below the item, inactive ones included (kept once looked up).
    const std::vector<Handle<ItemLight>>& Lights();
    // The initial outline's object, else the child "Outline" anywhere below; none when none.
    GameObject* Outline();
    // The child "TouchCollider" anywhere below; none when none.
    GameObject* TouchCollider();

    // Which handler is current: the inventory branch for the selected inventory object (when the
    // normal current action accepts inventory), else the normal handler.
    virtual void ChooseActionHandler();
    // Focus and begin; nothing when already focused.
    virtual void AddFocusAndBeginAction();
    // The icon was pressed again while focused: begins the current (or next) action.
    virtual void Progress();
    // Nothing without focus; else ends the selected look and the handler's focus.
    void RemoveFocus();
    bool HasFocus() const { return hasFocus; }
    // True without a handler or current action, else the action's answer.
    bool CanLeaveItem();

    // Re-chooses the handler, refreshes its entries and icon, hides a visible icon that should not show.
    void UpdateActions() override;
    // Re-chooses the handler, refreshes it, then shows the icon when it should show, else hides it.
    void UpdateAndShowIcon() override;
    bool ShouldShowIcon();
    bool IsIconVisible();
    void ShowIcon();
    void HideIcon() override;
    void ShowIconNoFade();
    void HideIconNoFade();
    void HidesDialog();

    // Switched on by the game: registers with the item manager and shows the icon when the heroine
    // stands on its tiles. Nothing without a game layer.
    void EnabledByGame();
    // The current handler's current action is a remove action; false (with an error) without a handler.
    bool ShouldRemove();
    // The trigger tiles; none without a "Trigger" child.
    virtual std::vector<int> GetTriggerIndexes();
    // Warns and answers false without a trigger area.
    virtual bool ContainsTrigger(int index);
    // The current action's stop point; Vector2UnDefined without a handler.
    Vector2 GetMoveGoal() override;
    // An inventory handler, the current handler not the dark one, and the light handler's current
    // action accepts inventory.
    bool CanUseInventoryOnItem() override;
    // The normal handler finishes its active actions before the child named actionName.
    void FinishActionsBefore(const std::string& actionName) override;
    // A timeline gave control back: the current action hears TimelineControlEnded.
    void TimelineControlStopped();
    // Restarts the inventory branches and all actions of the normal and dark handlers.
    void Restart(bool resetObjects);
    // The marker pass: the dark handler, the light handler and the inventory branch, each when
    // present, mark what their actions switch.
    virtual void MakeGameObjectsSavable();
    // Chooses the handler, then restarts its current action and refreshes it.
    void RestartCurrentAction();
    // Finishes the current action when the item is active and the action is ready; a failure is logged.
    void FinishCurrentAction();
    // The close-up camera changes or goes (the scene actions call these).
    virtual void SwitchItemCamera(VirtualCamera* camera);
    virtual void RemoveItemCamera();
    // "NQ_InventoryUsed" {nqItem, nqAction, nqInventoryObj} to the analytics manager when analytics
    // is on and there is a current action; failures are logged only.
    void AnalyticsInventoryUsed();
    // Called by the item's lights: the light or dark handler becomes current, the sprite sets swap.
    void ChangeLightOn(bool lightOn);
    // Every active FadeTool below parent fades in from its lowest alpha (show) or out from its
    // highest (hide) over fadeDuration.
    void TurnSpritesOn(bool showSprites, GameObject* parent, float fadeDuration);
    // "indexes" and each trigger index after a blank, to the console.
    void PrintTriggerIndexes();

    // The item manager above the item (inactive parents included); none when none.
    SceneItemManager* ItemManager();

    // ILayerSwitchable. Switched off: the item leaves its layer's item manager. Switched on: the
    // item is enabled by the game, unless the switched object above it is a trigger or a tile
    // group, which have their own reaction.
    bool BeforeSwitchedOff(GameObject& switched, bool& heroineRoomTouched) override;
    void AfterSwitchedOn(GameObject& switched, bool& heroineRoomTouched) override;

    // The level save: its own active flag, its dark and normal action handlers, its inventory branch
    // and its light switches. Restoring logs a name that differs and goes on; empty handler records
    // apply nothing; light records pair by position.
    void Save(SaveDataSceneItem& record);
    void Restore(const SaveDataSceneItem& record);

    // The item's fields, for itself and for the kinds built on it (climbable items, elevators).
    template <class D>
    static void Describe(FieldTable<D>& t)
    {
        t.Field("type", &SceneItem::type);
        t.Field("itemCamera", &SceneItem::itemCamera);
        t.Field("itemCameraDelay", &SceneItem::itemCameraDelay, ContentRanges::kSeconds);
        t.Field("tileLayer", &SceneItem::tileLayer);
        t.Field("isTrigger", &SceneItem::isTrigger);
        t.Field("initialOutline", &SceneItem::initialOutline);
        t.Field("isInInnerRoom", &SceneItem::isInInnerRoom);
    }

protected:
    bool hasFocus = false;
    Handle<GameObject> outline;

private:
    std::vector<Handle<ItemLight>> _lights;
    bool lightsFound_ = false;
    ::InventoryHandler* LevelInventory();
    // The current handler began: the close-up camera and, for an inventory branch, the analytics event.
    void AfterBegin(SceneItemActionHandler* handler);

    Handle<GameObject> lightSprites;
    Handle<GameObject> darkSprites;

    Handle<SceneItemActionHandler> normalActionHandler;
    Handle<SceneItemActionHandler> darkActionHandler;
    Handle<SceneItemActionHandler> lightActionHandler;
    Handle<SceneItemInventoryHandler> inventoryHandler;
    Handle<SceneItemIcon> icon;
    Handle<TriggerArea> itemTrigger;
    Handle<GameObject> touchCollider;
};

constexpr SceneItem::ItemType operator|(SceneItem::ItemType a, SceneItem::ItemType b)
{
    return static_cast<SceneItem::ItemType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasType(SceneItem::ItemType set, SceneItem::ItemType bit)
{
    return (static_cast<int>(set) & static_cast<int>(bit)) != 0;
}
