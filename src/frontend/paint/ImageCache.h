// The interface's pictures as textures, read once by resource path and kept for the renderer's
// life. A picture that is missing, unreadable or outside the resource folder is reported once
// and then drawn as nothing, without touching the disk again each frame.
#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <unordered_map>

namespace frontend {

struct Picture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
};

class ImageCache {
 public:
  // The textures belong to `target`: destroy the cache before it.
  explicit ImageCache(SDL_Renderer* target);
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // The picture at `resourcePath` ("UI/Sprites/panel.png"); null when there is none.
  const Picture* Get(const std::string& resourcePath);
  // Files read from disk so far, found or not.
  int Reads() const { return reads_; }

 private:
  SDL_Renderer* target_;
  std::unordered_map<std::string, Picture> pictures_;
  int reads_ = 0;
};

// Why the picture at `resourcePath` cannot be drawn, as the cache would find it: "" when it reads,
// "not found" when there is no such file (or the path leaves the resource folder), else what
// the decoder says of it.
std::string PictureProblem(const std::string& resourcePath);

}  // namespace frontend
