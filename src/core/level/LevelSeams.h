#pragma once

// What the level manager asks of the companions that other parts of the game provide. The
// component on the object named "GameLayers" implements ILevelLayers; the level's sound hub on the
// level manager's object implements ILevelSound; the level interface on the object tagged "GameUI"
// implements ILevelInterface and hands out its cover (ILevelCover). Any may be missing: the level
// manager then skips the steps that need it.

#include "core/device/DeviceManager.h"
#include "platform/content/AssetRef.h"

#include <functional>
#include <string>

class GameObject;
class SaveDataGameLayerController;
class UserInput;

// The level's game layers.
class ILevelLayers {
public:
    virtual ~ILevelLayers() = default;
    // Starts the level on the first active layer.
    virtual void StartLevelOnActiveLayer() = 0;
    // Starts the level on the layer that holds room (the intro's room); the first active layer
    // when no layer holds it.
    virtual void StartLevelOnLayerOf(GameObject* /*room*/) { StartLevelOnActiveLayer(); }
    // The intro is done with her in room: the current layer's room manager makes it her room.
    virtual void SetRoomAfterIntro(GameObject* /*room*/, float /*ambienceFadeInTime*/) {}
    // A timeline took control: the current layer hides its selectable item icons.
    virtual void TimelineControlStarted() = 0;
    // Control is back with the player: the current layer's items and triggers end their timeline
    // control and react to the heroine's current tile.
    virtual void TimelineControlEnded() = 0;
    // The level save: every layer, the current layer's number and the non-player characters into
    // record, and back onto them.
    virtual void Save(SaveDataGameLayerController& /*record*/) {}
    virtual void Restore(const SaveDataGameLayerController& /*record*/) {}
    // The marker pass (an authoring step): each layer in list order marks the objects its items,
    // triggers and timelines change. And every layer forgets its hand-placed markers.
    virtual void MakeGameObjectsSavable() {}
    virtual void CleanManuelSaveFinderLists() {}
};

// The level's game volume.
class ILevelSound {
public:
    virtual ~ILevelSound() = default;
    // Fades the game volume out, or in, over seconds.
    virtual void FadeOut(float seconds) = 0;
    virtual void FadeIn(float seconds) = 0;
    // Silences the game volume, then fades it in over seconds.
    virtual void ResetAndThenFadeIn(float seconds) = 0;
};

// The level's full-screen cover (the game cover, a child of the level interface).
class ILevelCover {
public:
    using Callback = std::function<void()>;

    virtual ~ILevelCover() = default;
    // Fades the cover in, in its own colour; the callback once covered.
    virtual void CoverGame(float duration, Callback gameIsCovered = {}) = 0;
    // Fades the cover in from its current colour and alpha; the callback once covered.
    virtual void CoverGameCurrentToBlack(float duration, Callback gameIsCovered = {}) = 0;
    // Covered at once.
    virtual void CoverGameImmidiately() = 0;
    // Fades the cover out; the callback once done.
    virtual void UncoverGame(float duration, Callback readyForInteraction = {}) = 0;
    // The cover is fading in.
    virtual bool FadeInInProgress() = 0;
    // The cover is up at full alpha.
    virtual bool IsCovered() = 0;
};

// The button a dialogue line shows at its right: Cancel shows the cancel button (it closes the
// line), None and Continue the continue button.
enum class DialogButtonType { None = 0, Cancel = 1, Continue = 2 };

// The level's dialogue box as the game core drives it.
class ILevelDialogBox {
public:
    virtual ~ILevelDialogBox() = default;
    // Shows one button and hides the other; selectable sets whether it takes presses.
    virtual void SetCancelButton(bool selectable) = 0;
    virtual void SetContinueButton(bool selectable) = 0;
};

// The level's item screen as the game core and the input see it.
class ILevelItemScreen {
public:
    virtual ~ILevelItemScreen() = default;
    // The screen shows with a visible picture.
    virtual bool ScreenVisible() = 0;
    // Fades the screen out and raises its start-hide event.
    virtual void StartHideAnimation() = 0;
};

// The level's item icons (the icon manager on the interface object): hidden while the interface is
// removed for video.
class ILevelIcons {
public:
    virtual ~ILevelIcons() = default;
    virtual void SetHideIconsForVideo(bool hide) = 0;
    virtual bool HideIconsForVideo() const = 0;
};

// The camera rig's lift: the share of the camera's half height that the interface keeps clear at
// the top of the screen (the camera controller on the main camera).
class ILevelCameraLift {
public:
    virtual ~ILevelCameraLift() = default;
    virtual void UpdateLift(float lift) = 0;
};

// Marks the tutorial scene: its script sits on the level manager's object. The level is then not
// saveable, and new device data reach the level interface even without a loaded level.
class ITutorialScene {
public:
    virtual ~ITutorialScene() = default;
};

// A tutorial the level may bring in when its scene ends (on the level manager's object, several
// may): ordered by their number, each inserts its tutorial scene into the level when the player
// has used a control too little.
class ILevelTutorialGoTo {
public:
    virtual ~ILevelTutorialGoTo() = default;
    virtual int TutorialNumber() const = 0;
    // Inserts the tutorial scene when it is due.
    virtual void AddTutorial() = 0;
};

// The level's interface, on the object tagged "GameUI".
class ILevelInterface {
public:
    virtual ~ILevelInterface() = default;
    // The interface's cover; null when none.
    virtual ILevelCover* GameCover() = 0;
    // The dialogue box and the item screen; null when none.
    virtual ILevelDialogBox* DialogBox() = 0;
    virtual ILevelItemScreen* ItemScreen() = 0;
    // Whether the interface consumes a tap, so the world must not see it (input: the tap's
    // user-input record, may be null).
    virtual bool HandleUserTapped(UserInput* input) = 0;
    // True when the selected control, or the pointer's place, keeps the tap from walking.
    virtual bool UIBlockForWalking(GameObject* selected) = 0;
    // The feedback form is open.
    virtual bool FeedbackFormVisible() const = 0;
    // Submits the feedback form (the report is written locally); false when the interface has no
    // feedback form.
    virtual bool SubmitFeedbackForm() { return false; }

    // Picks the layout preset for the device and lays the interface out again when it changed,
    // the safe area changed or forceUpdate is set.
    virtual void DeviceDatasHasChanged(const DeviceManager::DeviceData& deviceData, bool forceUpdate) = 0;

    // Dialogue lines (texts already resolved).
    virtual void DialogChangeTextAndHead(const std::string& text, const SpriteAsset& head, DialogButtonType buttonType) = 0;
    virtual void DialogHideTextAndHead() = 0;
    virtual void HideDialog() = 0;

    // The interface removed and put back for video recording.
    virtual bool ReadyToHideUIForVideo() = 0;
    virtual void HideUIForVideo() = 0;
    virtual bool ReadyToShowUIAfterVideo() = 0;
    virtual void ShowUIAfterVideo() = 0;

    // After a discovery restart; does nothing.
    virtual void UpdateAfterDiscoveredState() {}
};
