#pragma once

// The pick-up action: the heroine takes an inventory object from a scene item. She walks to the
// item, the camera may close in, she reaches for it (or operates it, or plays a custom animation,
// or a timeline plays instead), and at the reach moment the object goes into the inventory and the
// item changes. The item screen then shows the object, a line may follow, and once the player has
// closed what is shown the action finishes (a closing timeline may play first). A reusable pick-up
// starts over instead of finishing. Her reach and custom-animation states call DoPickUp and
// StartToShowItemScreen. Lives with its object.

#include "items/actions/SceneAction.h"
#include "platform/content/AssetRef.h"

#include <string>

class InventoryObject;
class TimelinePlayer;
class VirtualCamera;

class SceneActionPickUp : public SceneAction {
public:
    enum class PickUpAnimation { PickUp = 0, Operate = 1, Custom = 2 };
    enum class PickUpState {
        BeforeStart = 0, WalkToStart = 1, WaitingForItemCamera = 2, MoveToPickUp = 3, MoveFromPickUp = 4,
        WaitingToItemScreenHide = 5, PlayingEndTimeline = 6, WaitingForAudio = 7, Done = 8,
    };

    // Authored.
    bool reusablePickUp = false;
    // Its short text becomes actionText; its line follows the item screen.
    std::string itemActionTextKey;
    SpriteAsset talkHead;
    PickUpAnimation pickUpAnimation = PickUpAnimation::PickUp;
    float animationDelay = 0.0f;
    float audioDelay = 0.5f;
    bool ShouldShowItemScreen = true;
    // Seconds before the item screen shows; 0 or less: at once.
    float itemScreenDelay = 0.0f;
    // The object picked up.
    Handle<InventoryObject> inventoryObject;
    // At the pick-up, the object of the inventory branch holding the action is used on the item.
    bool useInventoryObject = false;
    // Plays instead of her animation; its end of control makes the pick-up.
    Handle<TimelinePlayer> playerBeforePickup;
    // Plays once the item screen starts to hide.
    Handle<TimelinePlayer> playerAfterItemScreen;
    Handle<VirtualCamera> changeItemCamera;
    bool removeItemCamera = false;
    // The icon hides at the pick-up and shows only before a run.
    bool removeIcon = false;

    PickUpState state = PickUpState::BeforeStart;

    void Start() override;
    void OnDisable() override;

    bool CanLeaveAction() override;
    bool IsReadyToFinish() override { return state == PickUpState::Done; }
    bool IsWaitingToBeDeactivated() override { return state == PickUpState::WaitingForAudio; }
    bool HasPickedUp() const;
    bool ShouldShowIcon() override;
    void FinishItemFocus() override;
    ActionSubType GetActionType() override { return ActionSubType::PickUp; }
    void SetIconType() override { iconType = SceneItemIcon::ActionIconType::PickUp; }

    void ActionBegin() override;
    // The pick-up moment: the object into the inventory and the item's changes (only while she
    // moves to pick up).
    void MakeActionChanges() override { PickUpMoment(); }
    void DoPickUp() { PickUpMoment(); }
    // Shows the item screen for the object at once, or after itemScreenDelay.
    void StartToShowItemScreen();
    void MC_AnimationDone(MC_StateType type) override;
    void GotTimelineEvent(TimelineEvent type) override;
    void FinishAction() override;
    void Restart(bool resetAll) override;
    void AddUsedTextTags(std::vector<std::string>& actionTags, std::vector<std::string>& simpleTags,
                         std::vector<std::string>& inventoryTags, std::vector<std::string>& categoryTags) override;

    static void Describe(FieldTable<SceneActionPickUp>& t);

private:
    void PickUpMoment();
    void ChangeLocalState(PickUpState newState);
    void OnHeroineStateChanged(MC_StateType from, MC_StateType to);
    Routine PickUpStartRoutine(float delay);
    Routine ShowItemScreenLater(float delay);
    Routine FinishWhenSilent();
    void ShowScreen();
    void ListenToItemScreen();
    void ListenToDialog();
    void FinishPickUp();
    void EndRun();

    Subscription heroineChanges_;
    Subscription screenHide_;
    Subscription dialogHide_;
    RoutineHandle startRoutine_;
    RoutineHandle screenRoutine_;
    std::string dialogLine_;
};

std::string SceneActionPickUpStateName(SceneActionPickUp::PickUpState state);
