// A picture with straight alpha held in memory, as the icon makers build theirs, and its PNG file
// (through SDL_image, so nothing above the front end needs SDL).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace frontend {

// Colour with straight (not premultiplied) alpha, rows from the top.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  uint8_t Alpha(int x, int yFromTop) const;
};

// False (with the reason in `error`) when the file could not be written.
bool SavePng(const RgbaImage& image, const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace frontend
