// Pictures stretched or nine-sliced to the size they are drawn at, kept as textures of their own.
// SDL's software renderer scales a picture on every copy, at about three times the cost of
// copying one of the right size; a screen whose panels keep their sizes then scales nothing.
// An entry unused for a few frames is dropped, so a bar whose width changes keeps few.
#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "frontend/ui/NineSlice.h"

namespace frontend {

class SliceCache {
 public:
  static constexpr int kKeepFrames = 6;

  // The textures belong to `target`: destroy the cache before it.
  explicit SliceCache(SDL_Renderer* target);
  ~SliceCache();
  SliceCache(const SliceCache&) = delete;
  SliceCache& operator=(const SliceCache&) = delete;

  // `picture` (from `path`) laid out by `in` into a texture of in.dest's size, which must be
  // whole pixels from 0, 0; made now when it is not kept. Null when it cannot be made. Switches
  // the renderer's target while it draws: flush pending drawing first.
  SDL_Texture* Get(SDL_Texture* picture, const std::string& path, const SliceInput& in);
  void NewFrame();
  int MadeThisFrame() const { return made_; }
  size_t Entries() const { return entries_.size(); }

 private:
  using Key = std::tuple<std::string, int, int, float, float, float, float, float, bool>;
  struct Entry {
    SDL_Texture* texture = nullptr;
    long lastUsed = 0;
  };
  SDL_Texture* Make(SDL_Texture* picture, const SliceInput& in);

  SDL_Renderer* target_;
  std::map<Key, Entry> entries_;
  long frame_ = 0;
  int made_ = 0;
  std::vector<uint32_t> pixels_;  // read back from a texture being made
};

}  // namespace frontend
