#pragma once

// Moves the heroine to another game layer when the action on its object is done (a door into the
// building's other floor), optionally behind a screen cover, then plays a timeline. Lives with its object.

#include "core/layer/GameLayerObject.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/math/Vector.h"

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
    // done. Nothing without a target layer.
    void StartChangingLayer();
    // The change is done: plays the timeline, uncovers the game, stops listening.
    void GameLayerChangeDone();
    bool IsListening() const { return layerDone_.active(); }

    static void Describe(FieldTable<GameLayerChanger>& t);

private:
    void ChangeNow();
    Subscription layerDone_;
};
