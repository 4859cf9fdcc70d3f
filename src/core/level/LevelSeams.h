#pragma once

// What the level manager asks of the companions that other parts of the game provide. The
// component on the object named "GameLayers" implements ILevelLayers; the level's sound hub on the
// level manager's object implements ILevelSound; the level interface on the object tagged "GameUI"
// implements ILevelInterface and hands out its cover (ILevelCover). Any may be missing: the level
// manager then skips the steps that need it.

#include <functional>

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

// The level's full-screen cover (the game cover, a child of the level interface).
class ILevelCover {
public:
    using Callback = std::function<void()>;

    virtual ~ILevelCover() = default;
    // Fades the cover in, in its own colour; the callback once covered.
    virtual void CoverGame(float duration, Callback gameIsCovered = {}) = 0;
    // Fades the cover in from its current colour and alpha; the callback once covered.
    virtual void CoverGameCurrentToBlack(float duration, Callback gameIsCovered = {}) = 0;
    // Covered at once.
    virtual void CoverGameImmidiately() = 0;
    // Fades the cover out; the callback once done.
    virtual void UncoverGame(float duration, Callback readyForInteraction = {}) = 0;
    // The cover is fading in.
    virtual bool FadeInInProgress() = 0;
    // The cover is up at full alpha.
    virtual bool IsCovered() = 0;
};

// The level's interface, on the object tagged "GameUI".
class ILevelInterface {
public:
    virtual ~ILevelInterface() = default;
    // The interface's cover; null when none.
    virtual ILevelCover* GameCover() = 0;
    // Whether the interface consumes a tap, so the world must not see it.
    virtual bool HandleUserTapped() = 0;
    // The feedback form is open.
    virtual bool FeedbackFormVisible() const = 0;
};
