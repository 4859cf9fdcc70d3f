#pragma once

// Sends the player's input in a level scene where it belongs, once per frame, on the level
// manager's object: a detected tap goes to a running timeline, to the level interface, to a door
// or gate under the tap, to the heroine, to the current layer's triggers and items and to the
// inventory; pinches and the wheel zoom the camera; the desktop keys go to the menu, the screen
// mode, the zoom and the time scale. It owns the level's UserInput record. Lives with its scene.

#include "core/input/UserInputSeams.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"
#include "platform/scene/LookupStamp.h"

#include <memory>

class CameraController;
class GameObject;
class ILayerHeroine;
class InventoryObject;
class LevelManager;
class LevelTapTargets;
class TouchTapDetector;
class UserInput;

class UserInputManager : public Behaviour, public ILevelUserInput, public ILevelTapRoute {
public:
    Handle<TouchTapDetector> touchTapdetector;
    Handle<Component> mcScript;
    Handle<::LevelManager> _levelManager;

    UserInputManager();
    ~UserInputManager() override;

    // Finds the detector on its own object.
    void Awake() override;
    // Listens to the inventory bar's button event when the level has an inventory.
    void Start() override;
    // The road of a tap, the zoom gesture and the desktop keys; nothing at all while a menu scene
    // is active or the feedback form is open.
    void Update() override;

    // The heroine's component (the one taking taps) on the object tagged "MainCharacter"; cached.
    ILayerHeroine* McScript();
    // The level's record, created on first use for the heroine and kept.
    ::UserInput* UserInput() override;
    // The record when it exists; taps before it exists are dropped.
    ::UserInput* ExistingUserInput() const { return userInput.get(); }
    // The level manager on the object tagged "MainGameObject"; cached.
    ::LevelManager* LevelManager();
    // Escape to the menu (not while the cover fades in), Alt+Return for the screen mode, and in
    // builds that are not release builds Z for the zoom and T for the time scale 1 <-> 2. The first
    // that applies runs; nothing while a menu scene is active.
    void CheckForDesktopKeys();
    // Debug aid: logs everything under the mouse pointer, "UI Hitten " (an interface element) or
    // "Hitten " (a world object's collider) + its name + " dist " + its distance from the camera.
    void PrintMouseHitsObject();
    // An inventory slot was clicked: with none the inventory drops its selected object; otherwise
    // it selects obj and the current layer's item manager shows where it can be used.
    void InventoryButtonClicked(InventoryObject* selectedObj);

    static void Describe(FieldTable<UserInputManager>& t);

    // An ITapLayers placed on "GameLayers"; else the level's own layers (LevelTapTargets).
    ITapLayers* Layers() override;

private:
    void HandleTap(GameObject* selected);
    void HandleGameTap();
    void HandleZoom();
    CameraController* MainCameraController();
    bool IsReleaseBuild();
    bool IsCutscene();

    std::unique_ptr<::UserInput> userInput;
    Handle<Component> layers_;
    LookupStamp layersMiss_; // no layers found, until the scenes change
    std::unique_ptr<LevelTapTargets> levelTargets_;
    Subscription inventoryButton_;
};
