#pragma once

// On an object of a game layer with a timeline player that plays a looping scene animation: when
// the heroine leaves the layer away from the viewer it fades the animation's sprites out and marks
// the animation to be started again; at every layer change it rewinds and pauses the player; when
// she comes back to the layer it fades the sprites in and, after the change, plays the animation
// again from the start. The sounds under it (sound tools) are not faded yet. Lives in a game layer,
// with its object.

#include "core/layer/GameLayerObject.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"

class TimelinePlayer;

class TimelineFadeTool : public GameLayerObject {
public:
    bool pauseOnLayerChange = true;
    bool fadeSpriteChildrenOnLayerChange = true;
    bool fadeAudioChildrenOnRoomChange = true;
    bool startAfterLayerChange = false;

    void OnEnable() override;
    void OnDisable() override;

    // A layer change starts (its duration, and whether the next layer lies deeper).
    void GameLayerChangeStart(float duration, bool moveIn);

    static void Describe(FieldTable<TimelineFadeTool>& t);

private:
    TimelinePlayer* Player();
    // After the change: the animation plays from the start, its switched-off fade tools at full.
    void StartPlaying();

    Handle<TimelinePlayer> player_;
    Subscription layerChangeStart_;
    Subscription layerChangeDone_;
};
