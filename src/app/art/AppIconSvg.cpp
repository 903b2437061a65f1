/*
 * Builds the icon as SVG text: two rounded rectangles for border and face, then the unit's
 * rendered picture turned into one-pixel-high rectangles. The tile repeats the proportions and
 * colours of the PNG icon's Tile, so a change to either must be made in both. Empty text stands
 * for missing art, which WriteAppIconSvg reports without touching the disk.
 */
#include "app/art/AppIconSvg.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "app/art/AppIcon.h"
#include "platform/host/WholeFile.h"

namespace app {
namespace {

// Units of the SVG's view box: the tile's geometry is that of the PNG icons at this size.
constexpr int kBox = 96;

// One channel to a hex digit: 16 levels keep the art's flat faces and let neighbours merge.
int Level(uint8_t channel) {
  // A single hex digit h in a colour like #rgb means h * 17, hence the divisor: 255 gives 15, and
  // 128 gives 7.53, rounded to 8.
  return std::clamp(static_cast<int>(std::lround(channel / 17.0)), 0, 15);
}

}  // namespace

std::string AppIconSvg(host::Runtime& runtime) {
  const int unitSize = static_cast<int>(std::lround(kBox * 0.86));
  frontend::RgbaImage unit = UnitIcon(runtime, APP_ICON_UNIT, unitSize);
  if (unit.width == 0) return "";
  // The fractions of Tile at size 96: half 45.12, radius 19.2, border 3.36. Tile's minimum border
  // of 1.5 does not come into play at this size.
  const double half = kBox * 0.47, radius = kBox * 0.2, border = kBox * 0.035;
  const double corner = kBox / 2.0 - half;
  // The face is the outer square drawn in by the border on each side: it starts at 2.88 + 3.36 =
  // 6.24, is 83.52 wide and has radius 15.84, so the two corners stay concentric. crispEdges turns
  // off the smoothing that could show seams between neighbouring runs.
  std::string svg = fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{0}\" viewBox=\"0 0 {0} {0}\">\n"
      "<defs><linearGradient id=\"face\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
      "<stop offset=\"0\" stop-color=\"#70c4ff\"/><stop offset=\"1\" stop-color=\"#2f84ea\"/>"
      "</linearGradient></defs>\n"
      "<rect x=\"{1:.2f}\" y=\"{1:.2f}\" width=\"{2:.2f}\" height=\"{2:.2f}\" rx=\"{3:.2f}\" "
      "fill=\"#1e2433\"/>\n"
      "<rect x=\"{4:.2f}\" y=\"{4:.2f}\" width=\"{5:.2f}\" height=\"{5:.2f}\" rx=\"{6:.2f}\" "
      "fill=\"url(#face)\"/>\n"
      "<g shape-rendering=\"crispEdges\">\n",
      kBox, corner, 2 * half, radius, corner + border, 2 * (half - border), radius - border);
  // The knight as runs of one colour along each row of its picture.
  const int left = (kBox - unit.width) / 2, top = (kBox - unit.height) / 2;
  for (int y = 0; y < unit.height; ++y) {
    int x = 0;
    while (x < unit.width) {
      auto at = [&](int px) { return (static_cast<size_t>(y) * unit.width + px) * 4; };
      // A run is either painted or absent: pixels less than half opaque are left out, the others
      // become fully opaque.
      if (unit.rgba[at(x) + 3] < 128) {
        ++x;
        continue;
      }
      const int r = Level(unit.rgba[at(x)]), g = Level(unit.rgba[at(x) + 1]), b = Level(unit.rgba[at(x) + 2]);
      int end = x + 1;
      // The bound is tested first, so `at(end)` stays within the row. Colours are compared after
      // Level, so slightly different shades join one run.
      while (end < unit.width && unit.rgba[at(end) + 3] >= 128 && Level(unit.rgba[at(end)]) == r &&
             Level(unit.rgba[at(end) + 1]) == g && Level(unit.rgba[at(end) + 2]) == b)
        ++end;
      // Equal pixels at x 10 to 14 end with `end` at 15 and give one rectangle of width 5. Each
      // level is at most 15, so it prints as one digit.
      svg += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"1\" fill=\"#{:x}{:x}{:x}\"/>\n",
                         left + x, top + y, end - x, r, g, b);
      // `end` is at least x + 1, so the loop moves on each time.
      x = end;
    }
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

IconReport WriteAppIconSvg(host::Runtime& runtime, const std::filesystem::path& dir,
                           const std::string& name) {
  IconReport report;
  const std::string svg = AppIconSvg(runtime);
  if (svg.empty()) {
    report.errors.push_back(std::string("no art for the unit \"") + APP_ICON_UNIT + "\"");
    return report;
  }
  const std::filesystem::path folder = dir / "scalable";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path file = folder / (name + ".svg");
  std::string error;
  if (!host::WriteWholeFile(file, svg, error)) {
    report.errors.push_back(error);
    // Set for a failed write only; missing art above leaves it unset.
    report.unwritten = true;
    return report;
  }
  report.written.push_back(file);
  return report;
}

}  // namespace app
