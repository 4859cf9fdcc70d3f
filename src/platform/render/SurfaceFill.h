#pragma once

// Rectangle fills written straight into a 32-bit surface. SDL's software renderer blends a
// see-through fill one pixel at a time through the surface's format description, and writes
// opaque ones past the cache, so the next fill over them reads them back from memory; for the
// off-screen surface those two were most of a drawn frame. These loops give the very bytes SDL
// gives: an opaque fill writes the colour as it is, a see-through one has SDL's rounding (the
// colour premultiplied by its alpha, the old pixel scaled by 255 - alpha, each divided by 255 and
// truncated), two channels at once.

#include <SDL.h>

// True when the surface's pixels are 32 bits and every channel a whole byte (the fourth byte alpha
// or unused, as in a window's pixels).
bool CanFillDirectly(const SDL_Surface& surface);
// The pixels SDL's renderer fills for rect: its corner truncated to whole pixels, its size
// truncated but at least one pixel.
SDL_Rect FillPixels(const SDL_FRect& rect);
// Writes color (alpha included) into, or blends it over, the pixels of `area` that lie inside
// clip and the surface. The surface must pass CanFillDirectly.
void PlainFill(SDL_Surface& surface, const SDL_Rect& area, const SDL_Rect& clip, SDL_Color color);
void BlendFill(SDL_Surface& surface, const SDL_Rect& area, const SDL_Rect& clip, SDL_Color color);
