#pragma once

// Moves the heroine to another game layer when the action on its object is done (a door into the
// building's other floor), optionally behind a screen cover, then plays a timeline. MCMoveOnLayer
// puts her at its own position, on all axes or on one (bound from timelines and interface events).
// Both live with their objects.

#include "core/layer/GameLayerObject.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/math/Vector.h"

class ILayerController;
class TimelinePlayer;

class GameLayerChanger : public GameLayerObject {
public:
    // Carries the GameLayer to change to.
    Handle<GameObject> newGameLayer;
    float duration = 1.0f;
    // Where the heroine is put before the change; may be none.
    Handle<GameObject> newPosition;
    Handle<TimelinePlayer> timelinePlayer;
    // 0: no cover; otherwise the cover's fade time in seconds.
    float fadeTimeForGameCover = 0.0f;

    // Asks the layer controller for the change (behind the cover when fadeTimeForGameCover is not
    // 0), the heroine first put at newPosition when set, and listens for the level's change to be
    // done. Nothing without a target layer. A request the controller would refuse (the layer is
    // already current, or a change runs) is logged and the screen is not covered.
    void StartChangingLayer();
    // The change is done: plays the timeline, uncovers the game, stops listening.
    void GameLayerChangeDone();
    bool IsListening() const { return layerDone_.active(); }

    static void Describe(FieldTable<GameLayerChanger>& t);

private:
    void ChangeNow();
    // The level's layer controller; none outside a level.
    ILayerController* Controller();
    Subscription layerDone_;
};

// The heroine as MCMoveOnLayer places her (her MC_Script implements it).
class IMoveOnLayerHeroine {
public:
    virtual ~IMoveOnLayerHeroine() = default;
    virtual Vector3 Position() = 0;
    virtual void SetPosition(Vector3 position) = 0;
    // x and y only; her depth is kept.
    virtual void SetXYPosition(Vector2 position) = 0;
    // Her tile, moving her to its tile layer; or without touching the tile layer.
    virtual void UpdateCurrentTile() = 0;
    virtual void UpdateCurrentTileButNotAdjustPos() = 0;
    virtual void ForceUpdateTileLayer() = 0;
    virtual void SetShouldUpdateVisuals(bool update) = 0;
    // Onto the first standable tile below her.
    virtual bool SetOnNearestGround() = 0;
};

class MCMoveOnLayer : public GameLayerObject {
public:
    // Authored; not read (the component's own position is used).
    Handle<GameObject> newPosition;
    // Also refresh her tile layer, room, tint and camera.
    bool updateVisuals = true;
    // Without updateVisuals: drop her onto the nearest ground below.
    bool setOnGround = true;
    // The depth comes from this component rather than staying hers.
    bool adjustZ = false;

    void Move();
    void MoveX();
    void MoveY();
    // Depth only, always from this component.
    void MoveZ();

    static void Describe(FieldTable<MCMoveOnLayer>& t);

private:
    enum class Axes { All, X, Y, Z };
    void MoveOn(Axes axes);
};
