#include "platform/render/SdlRuntime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

namespace {

// SDL_ttf and SDL's subsystems count their own initialisations; SDL_image does not, so the
// holders of the libraries are counted here.
int libraryHolders = 0;

} // namespace

SdlRuntime::SdlRuntime(bool video)
{
    if (TTF_Init() < 0) {
        error_ = GameError(std::string("Could not start SDL_ttf: ") + TTF_GetError());
        return;
    }
    if (libraryHolders == 0 && (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        error_ = GameError(std::string("Could not start SDL_image for PNG: ") + IMG_GetError());
        TTF_Quit();
        return;
    }
    ++libraryHolders;
    libraries_ = true;

    if (video) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) < 0) {
            error_ = GameError(std::string("Could not start SDL video: ") + SDL_GetError());
            return;
        }
        video_ = true;
    }
}

SdlRuntime::~SdlRuntime()
{
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (libraries_) {
        TTF_Quit();
        if (--libraryHolders == 0) IMG_Quit();
    }
}
