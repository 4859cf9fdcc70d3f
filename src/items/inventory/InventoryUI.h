#pragma once

// The inventory bar: the strip of slot buttons at the bottom left of the level's interface that
// shows the objects in the inventory. Its object has the children "Background" (an image with a
// fade tool) and "ButtonHolder", whose children are the slots: each a button with an image, a
// fade tool and an InventoryObjectHolder, active exactly while it holds an object. A click on a
// slot marks it with the outline and its tweens with the id "Selected" (unmarking pauses and rewinds
// the slot's tweens), and raises onInventoryButtonClicked with its object, or with none when the
// marked slot is clicked again. A slot's other tweens play when it is shown. The inventory handler fills and empties it; the level
// interface hands it out and lays it out. Lives with the level scene.

#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"
#include "ui/level/LevelUIParts.h"

#include <vector>

class AudioSource;
class Button;
class FadeTool;
class GameObject;
class InventoryObject;
class InventoryObjectHolder;
class RectTransform;

class InventoryUI : public Behaviour, public ILevelInventoryBar {
public:
    enum class SlotState { Inactive = 0, Active = 1 };
    static constexpr float kFadeTime = 0.2f;
    // The id of a slot's tweens that play while it is marked; its other tweens play when it is shown.
    static constexpr const char* kSelectedTween = "Selected";

    Event<InventoryObject*> onInventoryButtonClicked;
    // Authored: the selection outline (an image with a fade tool) and the click sound.
    Handle<GameObject> buttonOutline;
    Handle<::AudioSource> buttonClickedAudio;
    // From the preset.
    Margins margins;

    // Showing and hiding.
    void MakeVisible();
    void InitBackground() { MakeVisible(); }
    // The background and the active slots fade in (out) over 0.2 s.
    void FadeIn();
    void FadeOut();
    // Every slot, then the background, goes off.
    void HideAll();
    // The first free slot takes obj: shown and clickable for an active inventory (its show tweens
    // completed at once), at minimum alpha for an inactive one (they play); nothing when every slot
    // is taken. The background comes on with it.
    void ShowObjectInInventory(InventoryObject* obj, bool inventoryActive);
    // The slot of obj goes off and loses its mark; the background goes off with the last slot.
    void RemoveObject(InventoryObject* obj);
    void MakeButtonsInteractive(bool interactive);

    // Selection. A slot's click (bound in the authored data).
    void ButtonClicked(InventoryObjectHolder* holder);
    void SelectButton(InventoryObject* obj);
    void UnselectButton(InventoryObject* obj);
    // The slot marked by the outline; none when none.
    InventoryObject* MarkedObject() const { return marked_.Get(); }

    // Queries.
    // The background and the first shown slot are faded in or fading.
    bool IsVisible();
    int NumberVisibleButtons();
    int CanContainNumObjects();
    // The object of every slot, in slot order; none for a free slot.
    std::vector<InventoryObject*> ShownObjects();
    // The n-th slot (0 first), shown or not; none past the last.
    Button* Slot(int n);
    float InventoryHeightWorld();
    void PrintInventory();

    // The child "Background" is active and the point, in its rectangle, lies inside it (left and
    // bottom edges included, right and top excluded).
    bool ContainsPoint(Vector2 screenPoint) override;
    // The margins and the slot size from the preset, then the layout.
    void UpdateDeviceUISettings(IngameUISettings* settings) override;
    void UpdateSetUp();

    static void Describe(FieldTable<InventoryUI>& t);

private:
    GameObject* Background();
    GameObject* Holder();
    const std::vector<Handle<Button>>& Buttons();
    Button* ButtonOf(InventoryObject* obj);
    void UnmarkButton(Button* button);
    // The slot's tweens but the "Selected" ones play from where they stand, or end at once.
    static void PlayShowTweens(GameObject* slot, bool completeAtOnce);
    void ParkOutline();
    static FadeTool* FadeOf(GameObject* o);
    static bool FadedInOrFading(GameObject* o);

    std::vector<Handle<Button>> buttons_;
    bool buttonsFound_ = false;
    Handle<InventoryObject> marked_;
};
