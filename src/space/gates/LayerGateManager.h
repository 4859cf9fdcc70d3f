#pragma once

// The keeper of one game layer's doors and gates, on the layer's "Rooms" object: enter doors,
// exit doors and room gates under the children "EnterDoors", "ExitDoors" and "RoomGates". Each
// frame it hands the open room gate under the heroine its area update (so that her room changes
// when she walks through); it turns a tap inside an open side door's touch area into that door's
// entry point, the heroine's goal; it fades the doors and gates with the layer and refreshes the
// side doors' covers when room covers change. The room gates are taken once, on first use, from
// the active objects under "RoomGates". Lives with its layer.

#include "core/layer/GameLayerObject.h"
#include "core/layer/GameLayerSeams.h"
#include "platform/math/Vector.h"

#include <vector>

class SaveDataLayerGateManager;
class Transform;

// What the manager asks of a room gate for a tap (the room gate component implements it).
class IRoomGateTouch {
public:
    virtual ~IRoomGateTouch() = default;
    virtual bool IsOpen() const = 0;
    virtual bool IsSideDoor() const = 0;
    virtual bool IsPointInsideTouchArea(Vector2 point) const = 0;
    virtual Vector2 GetEnterPointToNextRoom() const = 0;
};

class LayerGateManager : public GameLayerObject, public ILayerGates {
public:
    Handle<GameObject> enterDoors;
    Handle<GameObject> exitDoors;
    Handle<GameObject> roomGates;

    // Looks "EnterDoors" and "ExitDoors" up again.
    void Start() override;

    // The "RoomGates" child; none when missing.
    Transform* RoomGatesParent();
    Transform* EnterDoorsParent();
    Transform* ExitDoorsParent();
    // The entry point of the first open side door whose touch area holds the point, in gate
    // order; the undefined point (10000, 10000) when none does.
    Vector2 RoomGateGoalFromTouch(Vector2 touchPoint);
    // The gate watch: every open room gate whose tiles hold the heroine's tile runs its area update.
    void Update() override;
    // The layer fades of the doors and gates (their fade tools).
    void FadeIn(float duration) override;
    void FadeOut(float duration) override;
    void SetToFadedIn() override;
    void SetToFadedOut() override;
    // Every side door under an active "RoomGates" updates its covers.
    void UpdateGateCovers(float fadeInTime, float fadeOutTime);
    // The door and gate items a selected inventory object can be used on, with her room (the room
    // manager's): first the active items under an active "EnterDoors" (their actions looked at
    // again) whose move goal lies in her room, then those under an active "RoomGates" whose room
    // gate joins her room. None while she is in no room.
    std::vector<ILayerSceneItem*> FindGatesActivatedByInventory();

    // The level save: whether each room gate below "RoomGates" (inactive included, hierarchy order)
    // is open, paired by position; a count that differs restores none (logged). Restoring only sets
    // the flag: a gate opens itself from it when it starts.
    void Save(SaveDataLayerGateManager& record);
    void Restore(const SaveDataLayerGateManager& record);

    static void Describe(FieldTable<LayerGateManager>& t);

private:
    Transform* Child(Handle<GameObject>& cache, const char* name);
    const std::vector<Handle<Component>>& RoomGatesArray();
    // The active room gates parent with children, for the fades; none otherwise.
    Transform* FadedGates();
    template <class F>
    void EachDoor(Transform* parent, F&& f);

    bool gatesTaken_ = false;
    Handle<ILayerHeroine> heroine_;
    std::vector<Handle<Component>> _allRoomGates;
};
