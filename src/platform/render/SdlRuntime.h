#pragma once

// Keeps SDL_image and SDL_ttf (and, when asked, SDL's video subsystem) initialised while at least
// one holder lives. Every render back end holds one as its first member, so the libraries outlive
// the textures and fonts the back end releases. Main thread only.

#include "platform/base/GameError.h"

class SdlRuntime {
public:
    // Initialises what is not yet running; `video` also starts the video and event subsystems.
    explicit SdlRuntime(bool video);
    ~SdlRuntime();
    SdlRuntime(const SdlRuntime&) = delete;
    SdlRuntime& operator=(const SdlRuntime&) = delete;

    // Why initialisation failed, or ok. Whatever did start is still released on destruction.
    const GameError& error() const { return error_; }

private:
    bool libraries_ = false;
    bool video_ = false;
    GameError error_;
};
