#pragma once

// The ordered game layers of one level scene, on the scene's object named "GameLayers" (whose
// children are the layer roots). It starts the level on a layer (the start layer shown, the others
// switched off, the ones in front of it faded out, numbers renumbered in list order) and runs the
// layer change from one depth plane to another, asked by a door or by a timeline: both layers fade
// over layerShiftDuration, the camera, rooms and heroine move across, and the change ends with a
// level save. The level context's two events (LevelContext::onChangeGameLayerStart and Done) tell
// the rest of the game when a change starts and when it is done. Implements the level manager's
// ILevelLayers and the in-layer components' ILayerController, and registers the heroine's part of
// the state dump. Lives as long as its scene.

#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelSeams.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

#include <optional>
#include <string>
#include <vector>

class GameLayer;
class GameObject;
class InventoryHandler;
class LevelManager;
class NPC_SkeletonController;
class SaveDataGameLayer;
class TimelinePlayer;
class LevelContext;

class GameLayerController : public Behaviour, public ILevelLayers, public ILayerController {
public:
    // duration: the change's length in seconds; moveIn: the next layer has a higher number (deeper).
    // The start is raised with nextGameLayer already set and currentGameLayer still the old layer;
    // the done with currentGameLayer already the new layer.
    using GameLayerChangeStartDelegate = Event<float, bool>;
    using GameLayerChangeDoneDelegate = Event<>;

    float layerShiftDuration = 0.8f;
    std::vector<Handle<GameLayer>> layers;
    Handle<GameObject> mainCharacter;
    Handle<GameLayer> nextGameLayer;
    std::vector<Handle<GameObject>> outsideOnlyLayer1;
    bool gameLayerShiftInProgress = false;
    std::string timelineToStartAfterChange;
    Handle<::LevelManager> _levelController;
    Handle<GameLayer> currentGameLayer;

    // Creation: the heroine (level context), the active objects tagged "OutsideOnlyLayer1"; the
    // heroine's state dump is registered.
    void Awake() override;
    // Every item inventory handler of the active layers pairs with the inventory.
    void Start() override;

    // The level manager of the level context (cached); none when missing.
    ::LevelManager* LevelManager();
    GameLayer* CurrentGameLayer() const override;
    GameLayer* NextGameLayer() const override { return nextGameLayer.Get(); }
    void SetCurrentGameLayer(GameLayer* layer);
    bool LayerShiftInProgress() const override { return gameLayerShiftInProgress; }
    // The first layer of the list with that number; none when there is none.
    GameLayer* FindLayerFromNumber(int layerNum) const override;

    // ILevelLayers. The first active layer of the list starts; with none active, the first layer.
    void StartLevelOnActiveLayer() override;
    // The layer above room in the hierarchy starts; the first active layer without one.
    void StartLevelOnLayerOf(GameObject* room) override;
    // The current layer's room manager takes room as her room after the intro.
    void SetRoomAfterIntro(GameObject* room, float ambienceFadeInTime) override;
    // The level save (ILevelLayers): per layer its rooms, items, tile map, gates, triggers and
    // marked objects with its number and fade flag; the current layer's number; the non-player
    // characters below the controller in name order. Restoring applies the layer records by
    // position, then makes the saved layer current (switched on, with its far camera) and switches
    // the others off, then the NPCs. A layer whose restore fails is logged and ends the restore there.
    void Save(SaveDataGameLayerController& record) override;
    void Restore(const SaveDataGameLayerController& record) override;
    // The current layer's item manager hides its selectable icons.
    void TimelineControlStarted() override;
    // The current layer's item manager ends timeline control and looks at the heroine's tile.
    void TimelineControlEnded() override;

    // Shows startLayer, switches the others off (those in front faded out), renumbers the list,
    // registers the start layer's items and triggers and sets the camera background.
    void StartLevelOnLayer(GameLayer* startLayer);
    // A door asks for the layer at that number. Ignored while a change runs, for the current
    // layer's number, and for a number that is not a list position.
    void StartChangingGameLayer(int newLayerNumber) override;
    // A timeline asks for layer; duration is accepted and not used (layerShiftDuration is).
    // Ignored while a change runs, for the current layer and for none.
    void ChangeGameLayerFromTimeline(GameLayer* layer, float duration, TimelinePlayer* timelineAfterChange) override;
    // The middle and the end of a change; not called from outside.
    void ContinueChangingLayer();
    void FinishChangingGameLayer();
    // A change whose next layer is gone (destroyed before it could end) is given up: the play stays
    // on the current layer (brought back at once when it had begun to fade), the bar takes taps
    // again and the done event is raised, so that nothing waits for ever. A warning says so.
    void GiveUpChange(bool faded);

    // Editor tools (not part of play).
    // The marker pass (ILevelLayers): logs "<class>MakeGameObjectsSavable", then each layer's pass
    // in list order.
    void MakeGameObjectsSavable() override;
    // Every layer forgets its hand-placed markers.
    void CleanManuelSaveFinderLists() override;
    void AdjustHierarchyFromEditor(bool adjustChildrent);
    // The child "Items" of the first active child; created with a SceneItemManager when missing.
    GameObject* GetItemsForActiveLayer();

    static void Describe(FieldTable<GameLayerController>& t);

private:
    void RaiseChangeStart();
    // The end shared by a finished and a given-up change, on the current layer: the bar, the
    // heroine, her tile's triggers and items, the flag and the done event.
    void EndChange();
    void ContinueOrWait();
    void SetOutsideOnlyLayer1Active(bool active);
    ILayerHeroine* Heroine();
    // The layer record of one layer, and back.
    static void SaveLayer(GameLayer& layer, SaveDataGameLayer& record);
    static void RestoreLayer(GameLayer& layer, const SaveDataGameLayer& record);
    // The NPCs below the controller, inactive included, sorted by name.
    std::vector<NPC_SkeletonController*> NpcsByName();
    ILayerCamera* Camera();
    InventoryHandler* Inventory();
    Routine WaitForInitialisation();
    Routine FinishAfter(float seconds);

    // What a door change switched the "OutsideOnlyLayer1" objects to, while it runs.
    std::optional<bool> outsideSwitchedTo_;
    RoutineHandle waitRoutine_;
    RoutineHandle finishRoutine_;
};
