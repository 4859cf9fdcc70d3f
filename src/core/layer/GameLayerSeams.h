#pragma once

// What the game layers and the scene items ask of the heroine, the rooms, the triggers and the
// camera rig. Each is an interface that the owning component implements; it is looked up where
// that component lives and may be missing, in which case the caller skips the step. Keeping the
// calls this narrow lets the layer change and the item manager run (and be tested) before or
// without the heroine, rooms and camera of a real scene.
//
//   ILayerHeroine      on the heroine's object (named "MainCharacter")
//   IRoomHeroine       on the heroine's object
//   ILayerController   on the object named "GameLayers" (the layer controller)
//   ILayerRoomManager  on each layer's "Rooms" child
//   ILayerGates        on each layer's "Rooms" child (the gate manager)
//   ILayerSceneItem    on a scene item's object (a door's, a gate's, an inner room's items)
//   ILayerTileArea     on a trigger area's object (a gate's "Trigger" child)
//   ILayerTriggers     on each layer's "Rooms" child
//   ILayerItems        on each layer's "Rooms" child (the item manager)
//   ILayerCamera       on any active object of the loaded scenes (the main camera's rig)
//   ILayerSwitchable   on the objects an in-layer switch turns on and off (scene items)
//   ILayerNPC          on a non-player character's skeleton object (its skeleton controller)

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

#include <string>
#include <vector>

class GameLayer;
class GameObject;
class TimelinePlayer;
class Transform;

// The heroine as the layer controller and the item manager use her.
class ILayerHeroine {
public:
    virtual ~ILayerHeroine() = default;
    // The layer change is done: she takes her depth and tile in the new current layer.
    virtual void InsertIntoNewLayer() = 0;
    // Drops her current move goal (a timeline-driven layer change).
    virtual void ResetMoveGoal() = 0;
    // Her current tile index; -1 while she stands on none.
    virtual int GetCurrentTileIndex() = 0;
    // She may begin a scene action now (standing, walking or in an inner room).
    virtual bool ReadyForSceneAction() = 0;
    // A walk goal, as from a tap; a point off the tile map is ignored.
    virtual void TapPointFromUser(Vector2 point, bool doubleTap, bool tileCenter) = 0;
    // A tile group came on: her possible directions and the tile outlines are found again, as for
    // standing idle.
    virtual void RefreshDirectionsForNewTiles() {}
    // Her current tile is found again from where she stands (the floor under her changed).
    virtual void UpdateCurrentTile() {}
};

// The heroine as the rooms and the layer changers place and tint her.
class IRoomHeroine {
public:
    virtual ~IRoomHeroine() = default;
    // Puts her object at a world position (a layer changer's new position).
    virtual void SetPosition(Vector3 position) = 0;
    // Her reference point (the rooms look for the room holding it).
    virtual Vector3 CameraTargetPos() = 0;
    // Her tint: read, set at once, or faded to over duration seconds.
    virtual Color GetColor() = 0;
    virtual void SetShaderColor(Color color) = 0;
    virtual void ChangeColor(Color toColor, float duration) = 0;
    // She walks (the room tint follows her only then) / hides in an item (never tinted then).
    virtual bool IsMoving() { return false; }
    virtual bool IsHidden() { return false; }
    // +1 facing right, -1 facing left.
    virtual int GazeXDirection() { return 1; }
    // Her neighbourhood analysis looks again (a gate opened beside her).
    virtual void ForceUpdateDirectionsAndOutlines() {}
};

// The layer controller as the heroine and the in-layer components use it. The layer change's
// events are raised through the level context (LevelContext::onChangeGameLayerStart and Done).
class ILayerController {
public:
    virtual ~ILayerController() = default;
    // The current game layer; none before the level started on one.
    virtual GameLayer* CurrentGameLayer() const = 0;
    // The layer a running change goes to; the last one after it.
    virtual GameLayer* NextGameLayer() const = 0;
    virtual bool LayerShiftInProgress() const = 0;
    // A timeline asks for layer (see GameLayerController); ignored while a change runs.
    virtual void ChangeGameLayerFromTimeline(GameLayer* layer, float duration, TimelinePlayer* timelineAfterChange) = 0;
    // A door asks for the layer at that number (see GameLayerController).
    virtual void StartChangingGameLayer(int /*newLayerNumber*/) {}
    // The first layer with that number; none when there is none.
    virtual GameLayer* FindLayerFromNumber(int /*layerNum*/) const { return nullptr; }
};

// A layer's room manager.
class ILayerRoomManager {
public:
    virtual ~ILayerRoomManager() = default;
    // The object of the room that holds the heroine on this layer; none when she is in none.
    virtual GameObject* HeroineRoom() = 0;
    // The play leaves this layer: the room's sound areas stop and the heroine's room is forgotten.
    virtual void ExitLayer() = 0;
    // The play enters this layer: the room at the heroine's position is entered with these fades.
    virtual void EnterRoomOnLayerChange(GameObject* roomOnOtherLayer, float fadeInTime, float fadeOutTime,
                                        float ambienceFade) = 0;
    // The heroine's room's camera becomes the live one.
    virtual void StartUsingRoomCamera() = 0;
    // Every room of the layer is covered at once.
    virtual void CoverAllRooms() = 0;
    // The heroine's room goes back to its own camera (RoomScript.UseRoomCamera); nothing without a room.
    virtual void UseHeroineRoomCamera() = 0;
    // The object of the first room of the layer that holds the world point; none when none does.
    virtual GameObject* RoomObjectAt(Vector3 position) = 0;
    // room (a room of this layer) is her room after the intro.
    virtual void SetHeroineRoomAfterIntro(GameObject* /*room*/, float /*ambienceFadeInTime*/) {}
    // The rooms' share of the layer fades (their items, covers and art).
    virtual void FadeInGameLayer(float /*duration*/) {}
    virtual void FadeOutGameLayer(float /*duration*/) {}
    virtual void SetToFadedIn() {}
    virtual void SetToFadedOut() {}
    // Every active room's covers on at once.
    virtual void SetCoversOn() {}
    // The ambience of her room, when it has one, fades out over duration seconds.
    virtual void FadeOutHeroineRoomAmbience(float /*duration*/) {}
    // The room that holds her camera point becomes her room, with these fades.
    virtual void EnterHeroineRoom(float /*fadeInTime*/, float /*fadeOutTime*/, float /*ambienceFade*/) {}
    // Her room reads its colour boxes again.
    virtual void UpdateHeroineRoomColorBoxes() {}
    // Her tint from her room's colour boxes: at once for duration <= 0, else faded.
    virtual void UpdateHeroineColor(float /*duration*/) {}
};

// A layer's gate manager: the doors' and gates' share of the layer fades.
class ILayerGates {
public:
    virtual ~ILayerGates() = default;
    virtual void FadeIn(float duration) = 0;
    virtual void FadeOut(float duration) = 0;
    virtual void SetToFadedIn() = 0;
    virtual void SetToFadedOut() = 0;
};

// A scene item as the layer's doors, gates and inner rooms use it.
class ILayerSceneItem {
public:
    virtual ~ILayerSceneItem() = default;
    // Its normal actions before the child named actionName finish at once; nothing without a
    // normal action handler or such a child.
    virtual void FinishActionsBefore(const std::string& actionName) = 0;
    // Its actions are looked at again (a selected inventory object counts).
    virtual void UpdateActions() = 0;
    // Where she goes to use it (its current action's stop point).
    virtual Vector2 GetMoveGoal() = 0;
    // A selected inventory object can be used on it now.
    virtual bool CanUseInventoryOnItem() = 0;
    // Its actions are looked at again and its icon shows when it should, else hides.
    virtual void UpdateAndShowIcon() = 0;
    virtual void HideIcon() = 0;
};

// A rectangle of tiles (a trigger area): the tile indexes it covers, lowest row first.
class ILayerTileArea {
public:
    virtual ~ILayerTileArea() = default;
    virtual const std::vector<int>& TriggerIndexes() = 0;
};

// A layer's tile-trigger manager.
class ILayerTriggers {
public:
    virtual ~ILayerTriggers() = default;
    // Finds and registers every trigger below parent on its tiles.
    virtual void FindAndInsertAllTriggers(Transform* parent) = 0;
    // Resets every current trigger.
    virtual void UnactivateAllTriggers() = 0;
    // Starts the triggers of that tile (only under player input).
    virtual void ActivateTriggersAtTileIndex(int tileIndex) = 0;
    // Control is back with the player: the current timeline triggers hear it.
    virtual void EndTimelineControl() = 0;
    // A world tap beside the icons; the manager reads what it needs itself.
    virtual void TapOnLayer() {}
    // Whether an active trigger keeps the heroine where she stands; no trigger does.
    virtual bool MC_ShouldStopOnActiveTrigger() { return false; }
    // The marker pass (an authoring step): every trigger marks the objects it switches.
    virtual void MakeGameObjectsSavable() {}
};

// A layer's item manager as the layer and its in-layer components use it.
class ILayerItems {
public:
    virtual ~ILayerItems() = default;
    // Every active obstacle of the layer applies itself to the tile map.
    virtual void InsertObstacles() = 0;
    // A world tap beside the icons: a selected item that can be left is dropped.
    virtual void TapOnLayer() = 0;
    // The heroine must stay at her current item (a line that cannot hide yet, an action not to be left).
    virtual bool MustStayOnItem() = 0;
    // The object name of the selected item; "" when none is selected.
    virtual std::string SelectedItemName() const { return {}; }
    // The heroine's tile as reported; refreshes the icons and begins or drops the selected item.
    virtual void UpdateCurrentIndexBeginSelected(int mcIndex, bool forceUpdate) = 0;
    // The selected item hides its icon, loses its focus and is no longer selected.
    virtual void UnactivateItems() {}
    // The marker pass (an authoring step): every item, inactive ones included, marks the objects
    // its actions switch.
    virtual void MakeGameObjectsSavable() {}
};

// The camera rig.
class ILayerCamera {
public:
    virtual ~ILayerCamera() = default;
    virtual void SetBackgroundColor(const Color& color) = 0;
    // Blends the background to color over duration seconds.
    virtual void ChangeBackgroundColor(const Color& color, float duration) = 0;
    virtual void ActivateFarCamera(bool on) = 0;
    virtual void ZoomIn() = 0;
    // The name of the virtual camera live on the main camera; "" when none.
    virtual std::string LiveVirtualCameraName() = 0;
};

// A component that takes part when an in-layer component switches objects on and off
// (GameLayerObject::UpdateGameObjects). The components on the switched object hear it; when it has
// none, the active ones below it do. heroineRoomTouched is set by one whose change lies in the
// heroine's room, so that the room's tint is looked at again once the switch is done.
class ILayerSwitchable {
public:
    virtual ~ILayerSwitchable() = default;
    // Before switched (the component's object or one above it) goes off. True: the component
    // switches it off itself, later (a sound that fades out first).
    virtual bool BeforeSwitchedOff(GameObject& switched, bool& heroineRoomTouched) = 0;
    // After switched came on.
    virtual void AfterSwitchedOn(GameObject& switched, bool& heroineRoomTouched) = 0;
    // Once at the end of a switch in which some component touched the heroine's room.
    virtual void HeroineRoomChanged() {}
};

// What a layer asks of a non-player character it takes in: to become the NPC's home layer, with
// the depth, room and tint that follow from it.
class ILayerNPC {
public:
    virtual ~ILayerNPC() = default;
    virtual void ChangeGameLayer(GameLayer& newGameLayer) = 0;
};
