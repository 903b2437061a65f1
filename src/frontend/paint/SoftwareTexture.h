// Textures the canvas can copy by itself on SDL's software renderer. SDL copies a texture that is
// tinted or faded through its slowest blitter, some five times the cost of a plain copy; a
// streaming ARGB8888 texture lets the canvas read its pixels and blend them straight into the
// surface (see Canvas::Copy). On other renderers these are SDL's ordinary textures.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

namespace frontend {

// True for SDL's software renderer.
bool IsSoftware(SDL_Renderer* renderer);

// A texture of the surface's pixels, blending; the surface stays the caller's. Null on failure.
SDL_Texture* TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface);

// A texture of `w` × `h` ARGB8888 pixels, rows `pitch` bytes apart, made as TextureFromSurface
// makes its textures.
SDL_Texture* TextureFromPixels(SDL_Renderer* renderer, const void* pixels, int pitch, int w, int h);

// The pixels of a texture made above on a software renderer, for reading until the next drawing
// call; false for any other texture.
bool ReadTexture(SDL_Texture* texture, const uint32_t*& pixels, int& pitch, int& w, int& h);

}  // namespace frontend
