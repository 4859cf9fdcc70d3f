#pragma once

// The rooms of one game layer, on the layer's "Rooms" object (the rooms are its direct children).
// It knows which room holds the heroine (mcRoom), decides when that room changes (a search at her
// camera point, or a room gate she walks through) and runs the effects of leaving one room and
// entering the next: covers hide the room left and reveal the room entered, the layer's side-door
// covers are refreshed and the room's cameras become the camera controller's pair. Each frame it
// tints her from her room's colour boxes while she moves. It carries the layer-wide fades of the
// rooms that a layer change asks for. Lives with its layer.

#include "core/layer/GameLayerObject.h"
#include "core/layer/GameLayerSeams.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

class LayerGateManager;
class RoomScript;
class SaveDataRoomManager;
class VirtualCamera;

class RoomManager : public GameLayerObject, public ILayerRoomManager {
public:
    Handle<RoomScript> mcRoom;
    Handle<IRoomHeroine> mainCharacter;

    // The heroine (the level context's), cached.
    IRoomHeroine* MainCharacter();
    // The per-frame tint: in a colour box of her room, while she moves and is not hidden.
    void Update() override;

    // The room that holds her camera point becomes her room (the last holding room in hierarchy
    // order); warns "Could not enter a room" when none does; the side-door covers are refreshed.
    // Nothing without a heroine.
    void EnterRoom(float fadeInTime, float fadeOutTime, float ambienceFadeDuration);
    // A layer change enters this layer: forgets mcRoom without leaving it, enters the room at her
    // point with covers switched at once, then fades her tint over fadeOutTime.
    void EnterRoomOnLayerChange(GameObject* roomOnOtherLayer, float fadeInTime, float fadeOutTime,
                                float ambienceFade) override;
    // Her room after the intro timeline; logs "SetRoomAfterIntro <name>" to "Layer".
    void SetRoomAfterIntro(RoomScript* room, float ambienceFadeInTime);
    void SetHeroineRoomAfterIntro(GameObject* room, float ambienceFadeInTime) override;
    // The room change through a room gate (room1 its right room, room2 its left room): once her
    // camera point has left her room, the other room of the pair becomes hers (room1 unless her room
    // is room1), with its cameras and the side-door covers.
    void RoomGateUpdate(RoomScript* room1, RoomScript* room2, float coverFadeTime, float ambienceFadeTime);
    // The play leaves the layer: her room's sounds stop and mcRoom is forgotten.
    void ExitLayer() override;
    // Her room's ambience, when it has one, fades out (she leaves the layer).
    void FadeOutHeroineRoomAmbience(float duration) override;
    RoomScript* GetCurrentRoom() const;
    // The first direct child room (active or not) that holds the point; none when none does.
    RoomScript* FindRoom(Vector3 position);
    // roomA is her room, or (with connectedRooms) joined to it.
    bool IsMCInRoom(const RoomScript* roomA, bool connectedRooms) const;
    // Hands a non-player character to this manager's layer (GameLayer::MoveNPCToLayer); nothing
    // without a layer.
    void InsertNPC(ILayerNPC& npc);
    // Her room's cameras; warns "RoomManagerStartUsingRoomCamera: Room not available" without one.
    void StartUsingRoomCamera() override;
    VirtualCamera* GetZoomOutCamera() const;
    // Her tint from her room's colour boxes: at once for duration <= 0, else faded.
    void UpdateMainCharacterColor(float duration);
    // Her room's colour at the point, her current tint as the fallback.
    Color ShaderColorForPosition(Vector3 position);

    // ILayerRoomManager.
    GameObject* HeroineRoom() override;
    // The object of FindRoom(position).
    GameObject* RoomObjectAt(Vector3 position) override;
    void UseHeroineRoomCamera() override;
    // EnterRoom, UpdateColorBoxes of her room, UpdateMainCharacterColor.
    void EnterHeroineRoom(float fadeInTime, float fadeOutTime, float ambienceFade) override
    {
        EnterRoom(fadeInTime, fadeOutTime, ambienceFade);
    }
    void UpdateHeroineRoomColorBoxes() override;
    void UpdateHeroineColor(float duration) override { UpdateMainCharacterColor(duration); }

    // Layer-wide fades of the rooms and the groups "Climbables" and "Elevators".
    void FadeInGameLayer(float duration) override;
    void FadeOutGameLayer(float duration) override;
    void SetToFadedIn() override;
    void SetToFadedOut() override;
    // Every active room's covers to full alpha at once.
    void SetCoversOn() override;
    // Every room with covers, active or not: covered (uncovered) at once.
    void CoverAllRooms() override;
    void RemoveAllCovers();
    // The cover rules of zooming for her room, then the side-door covers.
    void ZoomOutCovers();
    void ZoomInCovers();

    // The level save: one record per room below the manager (inactive included, hierarchy order),
    // paired by position; a record count that differs from the rooms restores none (logged).
    void Save(SaveDataRoomManager& record);
    void Restore(const SaveDataRoomManager& record);

    static void Describe(FieldTable<RoomManager>& t);

private:
    void ChangeMCRoom(RoomScript* newMCRoom, float coverFadeTime, float ambienceFadeTime);
    LayerGateManager* Gates();
    void UpdateGateCovers(float fadeInTime, float fadeOutTime);
    float RoomFadeTime();
};
