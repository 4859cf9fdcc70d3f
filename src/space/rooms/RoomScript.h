#pragma once

// One room of a game layer: a component on an object below the layer's room manager, whose named
// children carry the room's parts. This is the room in its plain form: its floor plan ("Borders")
// answers whether a point lies in the room, it keeps the rooms joined to it, and the effects of
// entering and leaving (covers, sounds, ambience, cameras, tint boxes) are the quiet defaults until
// those parts exist. A border is a direct child of "Borders"; it stands for a box centred on the
// child whose width and height are the child's world scale. Lives as long as its scene.

#include "core/layer/GameLayerObject.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

#include <vector>

class RoomScript : public GameLayerObject {
public:
    std::vector<Handle<RoomScript>> uncoverWithRoom;
    std::vector<Handle<RoomScript>> accesToRooms;
    Bounds outerBounds;

    // Builds the outer bounds and starts with no joined rooms.
    void Awake() override;
    void InitWithGameLayer(::GameLayer* newGameLayer) override;

    // Grows outerBounds to enclose every border box; logs "Room doesn't have borders <name>"
    // without "Borders". The centre's z is 0.
    virtual void CalculateOuterBounds();
    // Outside the outer bounds: false; without "Borders": true after the error "Room has no
    // borders <name>"; otherwise whether a border box holds the point.
    virtual bool IsInRoom(Vector2 pos);
    const Bounds& OuterBounds() const { return outerBounds; }

    // Entering and leaving; the room's covers, sounds and ambience are not built yet, so these only
    // mark the change.
    void EnterRoom(float fadeDuration, float soundAreaFadeTime);
    void LeaveRoom(float fadeTime, RoomScript* newRoom);
    void SetToMCRoomAfterIntro(float ambienceFadeInTime);
    // The room's cameras become the live pair; nothing until room cameras exist.
    void UseRoomCamera() {}
    void StartSoundAreas(float /*fadeTime*/) {}
    void ExitSoundAreas() {}

    bool HasAccessToRoom(const RoomScript* room) const;
    // Joins room to this one (once).
    void AddRoomAccess(RoomScript* room);

    // No colour boxes yet: no box holds a point and the colour is the fallback.
    bool HasColorBoxes() const { return false; }
    bool IsInColorBox(Vector2 /*pos*/) const { return false; }
    Color ColorForPos(Vector2 /*pos*/, Color current) const { return current; }
    void UpdateColorBoxes() {}

    // How many times the heroine entered the room.
    int timesEntered = 0;
    // The room counts as explored (its covers stay open once they exist).
    bool revealed = false;
    void SetRoomToRevealed() { revealed = true; }

    static void Describe(FieldTable<RoomScript>& t);

private:
    // The border boxes directly below "Borders"; false when the child is missing.
    bool BorderBoxes(std::vector<Bounds>& out) const;
};
