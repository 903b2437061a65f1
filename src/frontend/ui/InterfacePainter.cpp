/*
 * Paints a list of interface items onto a canvas, later items over earlier ones. Draw builds the
 * list for a camera and hands it to Paint, which picks a painter by each item's kind, then flushes
 * the canvas and brings the counts up to date. Pictures, text and resized pictures come from three
 * caches on one renderer. NewFrame has to run before a frame's first Paint, since it restarts the
 * counts and ages the resized pictures. Masks and rings share triangles_ as scratch, so each
 * clears it before filling it.
 */
#include "frontend/ui/InterfacePainter.h"

#include <algorithm>
#include <cmath>

#include "frontend/paint/Canvas.h"
#include "frontend/ui/NineSlice.h"
#include "platform/host/Camera.h"
#include "platform/host/Runtime.h"

namespace frontend {
namespace {

Uint8 Channel(float c) {
  // Clamped before the cast, so a channel of 1.5 gives 255 instead of wrapping; 0.5 gives 128.
  return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255));
}

SDL_Color ToSdl(const host::Color& c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

LineAlign LineAlignOf(widgets::HAlign a) {
  switch (a) {
    case widgets::HAlign::Left:
      return LineAlign::Left;
    case widgets::HAlign::Right:
      return LineAlign::Right;
    case widgets::HAlign::Center:
      break;
  }
  return LineAlign::Center;
}

// Where a box of `size` starts inside [start, start + span] by the alignment (0 low, 1 high).
float Place(float start, float span, float size, int align) {
  // With a span of 100 and a size of 40 the offsets are 0, 30 and 60. A centred box larger than
  // its span sticks out equally at both ends.
  if (align == 0) return start;
  if (align == 2) return start + span - size;
  return start + (span - size) / 2;
}

// Triangles as MaskGeometry lists them (three points each), filled in one colour.
void FillTriangles(const std::vector<MaskPoint>& t, SDL_Color colour, Canvas& canvas) {
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    SDL_FPoint corners[3] = {{t[i].x, t[i].y}, {t[i + 1].x, t[i + 1].y}, {t[i + 2].x, t[i + 2].y}};
    // An opaque colour goes without blending.
    canvas.Polygon(corners, 3, colour, colour.a < 255);
  }
}

}  // namespace

InterfacePainter::InterfacePainter(SDL_Renderer* target) : images_(target), texts_(target), slices_(target) {}

void InterfacePainter::NewFrame() {
  texts_.NewFrame();
  slices_.NewFrame();
  stats_ = {};
}

void InterfacePainter::Draw(const host::Runtime& runtime, const host::Camera& camera, Canvas& canvas) {
  Paint(widgets::BuildDrawList(runtime, camera), canvas);
}

void InterfacePainter::Paint(const std::vector<widgets::DrawItem>& items, Canvas& canvas) {
  if (!canvas.Target()) return;
  for (const widgets::DrawItem& item : items) {
    switch (item.kind) {
      case widgets::DrawKind::Image:
        PaintImage(item, canvas);
        break;
      case widgets::DrawKind::Text:
        PaintText(item, canvas);
        break;
      case widgets::DrawKind::Mask:
        PaintMask(item, canvas);
        break;
      case widgets::DrawKind::Ring:
        PaintRing(item, canvas);
        break;
    }
    // Counts each listed item, also one whose painter returned early.
    ++stats_.items;
  }
  canvas.Flush();
  stats_.textRenders = texts_.RendersThisFrame();
  // The cache keeps a running count since NewFrame, so it is assigned, not added: a second
  // camera's Paint would otherwise count the first one's slices again.
  stats_.slicesMade = slices_.MadeThisFrame();
}

void InterfacePainter::PaintImage(const widgets::DrawItem& item, Canvas& canvas) {
  SDL_Color tint = ToSdl(item.color);
  const widgets::PixelRect& r = item.rect;
  if (item.image.empty()) {
    // The width is the difference of two rounded edges, so neighbours meet: x 10.4 and width 5.3
    // fill 10 to 16, and a rect starting at 15.7 also starts at 16. Rounding the width itself
    // would give 5 and leave a gap.
    canvas.FillRect({std::round(r.x), std::round(r.y), std::round(r.x + r.w) - std::round(r.x),
                     std::round(r.y + r.h) - std::round(r.y)},
                    tint);
    return;
  }
  const Picture* picture = images_.Get(item.image);
  if (!picture) return;
  SliceInput in;
  in.pictureWidth = static_cast<float>(picture->width);
  in.pictureHeight = static_cast<float>(picture->height);
  std::copy(std::begin(item.border), std::end(item.border), in.border);
  in.borderScale = item.borderScale;
  in.dest = {r.x, r.y, r.w, r.h};
  in.flipX = item.flipX;
  SlicePatch patches[9];
  int n = NineSlice(in, patches);
  if (n == 0) return;
  // Patches come in row order, so the first holds the top left corner and the last the bottom
  // right; together they span the whole picture on screen.
  const SliceRect& first = patches[0].dest;
  const SliceRect& last = patches[n - 1].dest;
  SDL_FRect box{first.x, first.y, last.x + last.w - first.x, last.y + last.h - first.y};
  bool scaled = n > 1 || box.w != in.pictureWidth || box.h != in.pictureHeight;
  // A backdrop made larger than any screen is not kept whole: SDL copies only what shows.
  bool fits = box.w <= static_cast<float>(canvas.Width()) && box.h <= static_cast<float>(canvas.Height());
  if (keepScaledPictures && scaled && fits && canvas.Software()) {
    canvas.Flush();  // the cache draws into a texture of its own
    // Moved to the origin, so that a picture which only changes place finds the same cache entry.
    SliceInput local = in;
    local.dest = {0, 0, box.w, box.h};
    if (SDL_Texture* sized = slices_.Get(picture->texture, item.image, local)) {
      // No flip here: `local` carries flipX, so the kept texture is already mirrored. Should the
      // cache return null, the patches are drawn one by one below.
      canvas.Copy(sized, nullptr, box, tint);
      return;
    }
  }
  for (int i = 0; i < n; ++i) {
    const SliceRect& s = patches[i].source;
    const SliceRect& d = patches[i].dest;
    SDL_Rect source{static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)),
                    static_cast<int>(std::lround(s.w)), static_cast<int>(std::lround(s.h))};
    // A strip narrower than half a picture pixel rounds to nothing and is left out.
    if (source.w <= 0 || source.h <= 0) continue;
    // NineSlice has already mirrored where the patches go; flipX here mirrors the pixels inside
    // each one.
    canvas.Copy(picture->texture, &source, {d.x, d.y, d.w, d.h}, tint, item.flipX);
  }
}

void InterfacePainter::PaintText(const widgets::DrawItem& item, Canvas& canvas) {
  ++stats_.texts;
  TextStyle style;
  style.pixelSize = item.fontSize;
  style.bold = item.bold;
  // At least 1 when wrapping, because 0 is the value given to text that does not wrap.
  style.wrapWidth = item.wrap ? std::max(1, static_cast<int>(std::lround(item.rect.w))) : 0;
  style.outline = item.outline;
  style.lineAlign = LineAlignOf(item.align);
  SDL_Color colour = ToSdl(item.color), outline = ToSdl(item.outlineColor);
  style.colour = colour;
  style.outlineColour = outline;
  const TextTexture* t = texts_.Get(item.text, style);
  if (!t || !t->fill) return;
  const widgets::PixelRect& r = item.rect;
  if (item.shrinkToFit && t->width > r.w && r.w >= 1) {
    // Glyph widths do not scale exactly with the size: a pixel smaller until it fits.
    int size = std::max(1, static_cast<int>(style.pixelSize * r.w / static_cast<float>(t->width)));
    // Size 30 and width 200 in a rect of 120 start at 18, then go down to 17, 16 and so on. At
    // size 6 or below the search ends even if the text is still too wide, which bounds the number
    // of renders.
    for (;; --size) {
      TextStyle smaller = style;
      smaller.pixelSize = size;
      // Integer division: outline 3 going from size 30 to 18 becomes 1. The inner max keeps a thin
      // outline from vanishing, and the outer min keeps a text without one at 0.
      smaller.outline = std::min(style.outline, std::max(1, style.outline * size / style.pixelSize));
      const TextTexture* fitted = texts_.Get(item.text, smaller);
      if (!fitted || !fitted->fill) return;
      t = fitted;
      if (t->width <= r.w || size <= 6) break;
    }
  }
  float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
  // Whole pixels: the glyphs are drawn at their own size and stay sharp.
  float x = std::round(Place(r.x, r.w, w, static_cast<int>(item.align)));
  float y = std::round(Place(r.y, r.h, h, static_cast<int>(item.valign)));
  // The outline goes first so that the fill lands on top. It is centred on the fill: widths 106
  // and 100 shift it 3 pixels left. White leaves the texture's colours alone, as they were passed
  // in the style.
  if (t->outline) {
    float ow = static_cast<float>(t->outlineWidth), oh = static_cast<float>(t->outlineHeight);
    canvas.Copy(t->outline, nullptr, {x + std::round((w - ow) / 2), y + std::round((h - oh) / 2), ow, oh},
                {255, 255, 255, outline.a});
  }
  canvas.Copy(t->fill, nullptr, {x, y, w, h}, {255, 255, 255, colour.a});
}

void InterfacePainter::PaintRing(const widgets::DrawItem& item, Canvas& canvas) {
  // Dark edge, bright middle, dark edge: three rings, each inside the one before.
  const float edge = std::max(1.0f, std::round(item.thickness / 5));
  // The outline colour takes the full thickness and the bright band is painted over its middle, so
  // the order matters. Thickness 10 gives edges of 2 round a bright 6; at thickness 2 or less the
  // bright band has no width and adds no triangles.
  const struct {
    float inset, width;
    host::Color colour;
  } bands[] = {{0, item.thickness, item.outlineColor}, {edge, item.thickness - 2 * edge, item.color}};
  for (const auto& band : bands) {
    triangles_.clear();
    const widgets::PixelRect r = item.rect;
    // The radius shrinks with the inset, so both bands curve about the same corner centres: radius
    // 12 at inset 2 becomes 10.
    RingTriangles({r.x + band.inset, r.y + band.inset, r.w - 2 * band.inset, r.h - 2 * band.inset},
                  std::max(0.0f, item.radius - band.inset), band.width, triangles_);
    FillTriangles(triangles_, ToSdl(band.colour), canvas);
  }
  canvas.Flush();
}

void InterfacePainter::PaintMask(const widgets::DrawItem& item, Canvas& canvas) {
  // Its widget is made larger than any screen: only what is on the canvas is drawn.
  widgets::PixelRect outer = item.rect;
  float x0 = std::max(outer.x, 0.0f), y0 = std::max(outer.y, 0.0f);
  float x1 = std::min(outer.x + outer.w, static_cast<float>(canvas.Width()));
  float y1 = std::min(outer.y + outer.h, static_cast<float>(canvas.Height()));
  triangles_.clear();
  std::vector<widgets::PixelRect> holes = item.lit;
  // The main hole joins the lit rects as one more opening; empty ones are dropped when the
  // triangles are made.
  holes.insert(holes.begin(), item.hole);
  // A widget wholly off the canvas gives a width or height of zero or less here, and no triangles.
  MaskTriangles({x0, y0, x1 - x0, y1 - y0}, holes, item.holeRadius, triangles_);
  FillTriangles(triangles_, ToSdl(item.color), canvas);
  canvas.Flush();
}

}  // namespace frontend
