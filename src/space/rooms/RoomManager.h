#pragma once

// The rooms of one game layer, on the layer's "Rooms" object (the rooms are its direct children).
// It knows which room holds the heroine (mcRoom), changes that room when her camera point enters
// another one, and carries the layer's room requests of the layer change. This is the plain form:
// the room search, the heroine's room and the room queries; the covers, ambience, cameras and tint
// boxes of the rooms are quiet until they exist. Lives with its layer.

#include "core/layer/GameLayerObject.h"
#include "core/layer/GameLayerSeams.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

class RoomScript;

class RoomManager : public GameLayerObject, public ILayerRoomManager {
public:
    Handle<RoomScript> mcRoom;
    Handle<IRoomHeroine> mainCharacter;

    // The heroine (the level context's), cached.
    IRoomHeroine* MainCharacter();

    // The room that holds her camera point becomes her room (the last holding room in hierarchy
    // order); warns "Could not enter a room" when none does. Nothing without a heroine.
    void EnterRoom(float fadeInTime, float fadeOutTime, float ambienceFadeDuration);
    // A layer change enters this layer: forgets mcRoom without leaving it, then EnterRoom.
    void EnterRoomOnLayerChange(GameObject* roomOnOtherLayer, float fadeInTime, float fadeOutTime,
                                float ambienceFade) override;
    // Her room after the intro timeline; logs "SetRoomAfterIntro <name>" to "Layer".
    void SetRoomAfterIntro(RoomScript* room, float ambienceFadeInTime);
    // The room change through a room gate: whichever of the two rooms holds her becomes her room.
    void RoomGateUpdate(RoomScript* room1, RoomScript* room2, float coverFadeTime, float ambienceFadeTime);
    // The play leaves the layer: her room's sounds stop and mcRoom is forgotten.
    void ExitLayer() override;
    RoomScript* GetCurrentRoom() const;
    // The first direct child room (active or not) that holds the point; none when none does.
    RoomScript* FindRoom(Vector3 position);
    // roomA is her room, or (with connectedRooms) joined to it.
    bool IsMCInRoom(const RoomScript* roomA, bool connectedRooms) const;
    // Her room's cameras; warns "RoomManagerStartUsingRoomCamera: Room not available" without one.
    void StartUsingRoomCamera() override;
    // Her tint from her room's colour boxes: at once for duration <= 0, else faded.
    void UpdateMainCharacterColor(float duration);
    // Her room's colour at the point, her current tint as the fallback.
    Color ShaderColorForPosition(Vector3 position);

    // ILayerRoomManager.
    GameObject* HeroineRoom() override;
    // The object of FindRoom(position).
    GameObject* RoomObjectAt(Vector3 position) override;
    void CoverAllRooms() override {}
    void UseHeroineRoomCamera() override;

    // Layer-wide fades; the rooms have no art of their own to fade yet.
    void FadeInGameLayer(float /*duration*/) {}
    void FadeOutGameLayer(float /*duration*/) {}
    void SetToFadedIn() {}
    void SetToFadedOut() {}
    void SetCoversOn() {}
    void RemoveAllCovers() {}
    void ZoomOutCovers() {}
    void ZoomInCovers() {}

    static void Describe(FieldTable<RoomManager>& t);

private:
    void ChangeMCRoom(RoomScript* newMCRoom, float coverFadeTime, float ambienceFadeTime);
};
