/*
 * Turns a size and a headless flag into one of two back ends, refusing a bad size before either is
 * created.
 */
#include "platform/render/RenderBackend.h"

#include "platform/render/HeadlessBackend.h"
#include "platform/render/WindowBackend.h"

std::unique_ptr<RenderBackend> CreateRenderBackend(bool headless, int width, int height, GameError& error)
{
    constexpr int kMaxSide = 16384;
    // Both limits are allowed: 1 and 16384 pass, while 0 or 16385 on either side fails.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        error = GameError("Bad screen size " + std::to_string(width) + "x" + std::to_string(height) +
                              " (each side must be 1 to " + std::to_string(kMaxSide) + ")",
                          ErrorCode::Malformed);
        return nullptr;
    }
    if (headless) return HeadlessBackend::Create(width, height, error);
    return WindowBackend::Create(width, height, error);
}
