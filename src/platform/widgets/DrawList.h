// What the interface looks like this frame, as a flat list the front end paints in order: the
// widget tree seen through the interface camera, sorted by the one key that also orders hit
// testing (sorting order, panel depth, widget depth, tree order). Pixels are from the top left
// of the screen, as SDL draws; colours carry the alpha multiplied down the tree.
#pragma once

#include <string>
#include <vector>

#include "platform/host/Math.h"

namespace host {
class Runtime;
class Camera;
}  // namespace host

namespace widgets {

struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;  // top left corner and size, in pixels
  bool operator==(const PixelRect&) const = default;
};

enum class DrawKind {
  Image,  // a picture from assets/, simple or nine-sliced, tinted
  Text,   // a line or paragraph of text
  Mask,   // the whole rect darkened except for a touch-through hole
  Ring,   // the keys' focus: a rounded outline `thickness` pixels wide, inside `rect`
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct DrawItem {
  DrawKind kind = DrawKind::Image;
  PixelRect rect;
  host::Color color = host::Color::White();  // tint × alpha; for a mask, the darkness colour

  // Image: the resource path of the picture ("UI/Sprites/button_green.png"). An empty path
  // fills the rect with `color`.
  std::string image;
  // Nine-slicing: the border of the source picture that keeps its size, in source pixels
  // (left, top, right, bottom); all zero draws the picture stretched. `borderScale` is how many
  // screen pixels one source pixel of the border takes.
  float border[4] = {0, 0, 0, 0};
  float borderScale = 1;
  bool flipX = false;

  // Text (UTF-8), laid out inside `rect` by the alignment; wrapped at rect.w when `wrap`.
  std::string text;
  int fontSize = 24;  // pixels
  bool bold = false;
  HAlign align = HAlign::Center;
  VAlign valign = VAlign::Middle;
  bool wrap = false;
  bool shrinkToFit = false;  // a line wider than rect.w is drawn at a smaller size that fits
  int outline = 0;           // pixels of outline round the glyphs; 0: none
  host::Color outlineColor = host::Color{0, 0, 0, 1};

  // Mask: the hole the touches go through, and the radius of its rounded corners (pixels).
  PixelRect hole;
  float holeRadius = 0;
  std::vector<PixelRect> lit;  // more windows left bright, which take no touch

  // Ring: its width and the radius of its outer corners (pixels); `color` is its bright middle,
  // `outlineColor` the dark edges either side of it, so it shows on light and dark alike.
  float thickness = 0;
  float radius = 0;

  // Every field: a window draws again only when a list differs (frontend/window/FrameChanges).
  bool operator==(const DrawItem&) const = default;
};

// The focus ring's look: a bright yellow between dark edges, a few interface units wide.
inline constexpr host::Color kFocusRingColor{1.0f, 0.85f, 0.0f, 1};
inline constexpr host::Color kFocusRingEdge{0.05f, 0.05f, 0.1f, 1};
inline constexpr float kFocusRingUnits = 5;  // width, interface units (5 px at 720p)
inline constexpr float kFocusRingGap = 4;    // between the control and the ring, interface units

// A text item as the high-contrast look draws it (HostSettings::highContrast): a wider, darker
// edge where it has one, a dark edge for light text without one, dark text darker.
void StrengthenText(DrawItem& item);

// The interface as seen through `camera`, in painting order. Only active, visible widgets on
// the camera's layers, fully transparent ones left out; the keys' focus ring over the focused
// button, above everything else of its panel.
std::vector<DrawItem> BuildDrawList(const host::Runtime& runtime, const host::Camera& camera);

}  // namespace widgets
