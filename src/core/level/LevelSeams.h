#pragma once

// What the level manager asks of two companions that other parts of the game provide. The
// component on the object named "GameLayers" implements ILevelLayers; the level's sound hub on the
// level manager's object implements ILevelSound. Either may be missing: the level manager then
// skips the steps that need it.

// The level's game layers.
class ILevelLayers {
public:
    virtual ~ILevelLayers() = default;
    // Starts the level on the first active layer.
    virtual void StartLevelOnActiveLayer() = 0;
    // A timeline took control: the current layer hides its selectable item icons.
    virtual void TimelineControlStarted() = 0;
    // Control is back with the player: the current layer's items and triggers end their timeline
    // control and react to the heroine's current tile.
    virtual void TimelineControlEnded() = 0;
};

// The level's game volume.
class ILevelSound {
public:
    virtual ~ILevelSound() = default;
    // Fades the game volume out, or in, over seconds.
    virtual void FadeOut(float seconds) = 0;
    virtual void FadeIn(float seconds) = 0;
    // Silences the game volume, then fades it in over seconds.
    virtual void ResetAndThenFadeIn(float seconds) = 0;
};
