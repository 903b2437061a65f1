// Text in DejaVu Sans through SDL_ttf, for the interface. The font is looked up under the
// resource folder's Fonts/ first, then at its Debian path.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/host/Math.h"

struct SDL_Renderer;

namespace frontend {

struct TextSize {
  int width = 0;
  int height = 0;
};

class Font {
 public:
  // Where DejaVu Sans is; none when it is nowhere to be found.
  static std::optional<std::filesystem::path> FindDejaVuSans();

  explicit Font(int pixelSize);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool Loaded() const;
  int LineHeight() const;
  TextSize Measure(std::string_view utf8) const;
  // Draws UTF-8 text with its top left at (x, y), in pixels from the top left of the target.
  TextSize Draw(SDL_Renderer* target, std::string_view utf8, float x, float y, host::Color colour) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace frontend
