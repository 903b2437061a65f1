/*
 * Draws the program's icon by laying a unit's portrait over a tile computed pixel by pixel, and
 * saves it in several sizes. Tile builds the background from a distance function, AppIcon blends
 * the unit onto it, and both go through Over. WriteAppIcons renders each size afresh instead of
 * scaling one picture. A picture of width 0 is the sign for missing art all the way up.
 */
#include "app/art/AppIcon.h"

#include <algorithm>
#include <cmath>

#include "app/art/UnitIcons.h"

namespace app {
namespace {

using frontend::RgbaImage;

// Channels run from 0 to 1, unlike the bytes of RgbaImage.
struct Rgb {
  float r, g, b;
};

// The face gradient and the ink of the blue button sprite.
constexpr Rgb kTop{0x70 / 255.f, 0xc4 / 255.f, 0xff / 255.f};
constexpr Rgb kBottom{0x2f / 255.f, 0x84 / 255.f, 0xea / 255.f};
constexpr Rgb kInk{0x1e / 255.f, 0x24 / 255.f, 0x33 / 255.f};

// Signed distance from (x, y) to a square of half side `half` with corners of radius `radius`,
// centred on the origin: negative inside.
float RoundedSquareDistance(float x, float y, float half, float radius) {
  // With half 10 and radius 2, the point (10, 0) gives qx 2 and qy -8, so 2 + 0 - 2 = 0: on the
  // edge. The origin gives 0 - 8 - 2 = -10.
  float qx = std::abs(x) - (half - radius);
  float qy = std::abs(y) - (half - radius);
  float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
  return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

// Straight-alpha "over": `top` onto `base` at pixel `i`.
void Over(RgbaImage& base, size_t i, Rgb top, float alpha) {
  float baseAlpha = base.rgba[i + 3] / 255.f;
  float outAlpha = alpha + baseAlpha * (1 - alpha);
  // Both layers are fully transparent here; leaving the pixel as it is avoids dividing by zero
  // below.
  if (outAlpha <= 0) return;
  const float parts[3] = {top.r, top.g, top.b};
  for (int c = 0; c < 3; ++c) {
    float under = base.rgba[i + c] / 255.f;
    // Each colour counts by its visible share, and the division takes the alpha out again. At
    // alpha 0.5 over an opaque pixel, outAlpha is 1 and the result is the midpoint.
    float value = (parts[c] * alpha + under * baseAlpha * (1 - alpha)) / outAlpha;
    base.rgba[i + c] = static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255));
  }
  base.rgba[i + 3] = static_cast<uint8_t>(std::lround(outAlpha * 255));
}

RgbaImage Tile(int size) {
  RgbaImage tile{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4, 0)};
  const float half = size * 0.47f;
  const float radius = size * 0.2f;
  // The floor keeps the border visible on small icons: size 16 would give 0.56 pixels and gets
  // 1.5, while size 96 gives 3.36.
  const float border = std::max(1.5f, size * 0.035f);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Measured from the pixel's centre, with the tile's centre as origin, as
      // RoundedSquareDistance expects.
      float px = x + 0.5f - size / 2.f, py = y + 0.5f - size / 2.f;
      float d = RoundedSquareDistance(px, py, half, radius);
      // One pixel of soft edge keeps small sizes smooth.
      float coverage = std::clamp(0.5f - d, 0.f, 1.f);
      if (coverage <= 0) continue;
      size_t i = (static_cast<size_t>(y) * size + x) * 4;
      float t = static_cast<float>(y) / static_cast<float>(size - 1);
      Rgb face{kTop.r + (kBottom.r - kTop.r) * t, kTop.g + (kBottom.g - kTop.g) * t,
               kTop.b + (kBottom.b - kTop.b) * t};
      // The same soft edge, moved inward by the border: the face is half covered where d equals
      // -border.
      float faceShare = std::clamp(-d - border + 0.5f, 0.f, 1.f);
      // Ink goes first over the whole tile; the face then covers all but the border.
      Over(tile, i, kInk, coverage);
      Over(tile, i, face, faceShare);
    }
  }
  return tile;
}

}  // namespace

RgbaImage AppIcon(host::Runtime& runtime, int size) {
  int unitSize = std::max(8, static_cast<int>(std::lround(size * 0.86)));
  RgbaImage unit = UnitIcon(runtime, APP_ICON_UNIT, unitSize);
  if (unit.width == 0) return {};
  RgbaImage icon = Tile(size);
  const int left = (size - unit.width) / 2, top = (size - unit.height) / 2;
  for (int y = 0; y < unit.height; ++y) {
    for (int x = 0; x < unit.width; ++x) {
      size_t from = (static_cast<size_t>(y) * unit.width + x) * 4;
      int tx = left + x, ty = top + y;
      // The unit is at least 8 pixels large, so on a tiny icon it can overhang: size 4 gives left
      // -2. The overhang is dropped.
      if (tx < 0 || ty < 0 || tx >= size || ty >= size) continue;
      size_t to = (static_cast<size_t>(ty) * size + tx) * 4;
      Rgb colour{unit.rgba[from] / 255.f, unit.rgba[from + 1] / 255.f, unit.rgba[from + 2] / 255.f};
      Over(icon, to, colour, unit.rgba[from + 3] / 255.f);
    }
  }
  return icon;
}

IconReport WriteAppIcons(host::Runtime& runtime, const std::filesystem::path& dir, const std::string& name,
                         const std::vector<int>& sizes) {
  IconReport report;
  for (int size : sizes) {
    RgbaImage image = AppIcon(runtime, size);
    if (image.width == 0) {
      report.errors.push_back(std::string("no art for the unit \"") + APP_ICON_UNIT + "\"");
      return report;
    }
    std::filesystem::path folder = dir / std::to_string(size);
    std::error_code ec;
    // `ec` only keeps this from throwing; a folder that could not be made shows up as a failed
    // save below.
    std::filesystem::create_directories(folder, ec);
    std::filesystem::path file = folder / (name + ".png");
    std::string error;
    if (!frontend::SavePng(image, file, &error)) {
      report.errors.push_back(error);
      // Marks a failed write, as opposed to missing art. Sizes saved before it stay listed in
      // `written`.
      report.unwritten = true;
      return report;
    }
    report.written.push_back(file);
  }
  return report;
}

}  // namespace app
