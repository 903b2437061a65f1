// Fills written straight into a surface take the very pixels SDL's software renderer takes for the
// same shapes, and blend within a step or two of its colours.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "frontend/paint/SurfaceBuffer.h"
#include "frontend/raster/SurfaceFill.h"

namespace {

using frontend::PixelPoint;
using frontend::SurfaceFill;
using frontend::ToPixel;

// Draws each shape twice on equal surfaces, once through SDL's software renderer and once through
// SurfaceFill, and compares the results word by word. The fixture owns both surfaces: Reset gives
// them the same background, a test issues the same shape to both sides, and Compare finishes SDL's
// queued work before reading. Opaque polygons and lines must match exactly, while blended ones may
// differ by a few levels. The last two tests need no SDL surface: they bind plain memory to check
// row gaps, and fills held back by a plane of keys.
constexpr int kWidth = 96, kHeight = 64;
constexpr Uint32 kBackground = 0xff304050;

// The same picture drawn twice: by SDL's software renderer and by the fill.
class SurfaceFillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sdl = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    ours = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(sdl);
    // A failure here skips the test body, but TearDown still runs, which is why it checks the
    // renderer for null.
    ASSERT_TRUE(renderer && frontend::BindSurface(fill, ours)) << SDL_GetError();
    Reset();
  }
  void Reset() {
    // SDL may hold draw commands back. Any still queued must run before the surface is cleared, or
    // they would land on the fresh background later.
    SDL_RenderFlush(renderer);
    SDL_FillRect(sdl, nullptr, kBackground);
    SDL_FillRect(ours, nullptr, kBackground);
  }
  void TearDown() override {
    // The renderer draws into the sdl surface, so it goes first.
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(sdl);
    SDL_FreeSurface(ours);
  }

  // SDL's fill of the polygon as a fan of triangles, as the canvas used to ask for it.
  void SdlPolygon(const std::vector<PixelPoint>& p, SDL_Color c, bool blend) {
    std::vector<SDL_Vertex> v;
    for (const PixelPoint& q : p)
      v.push_back({{static_cast<float>(q.x), static_cast<float>(q.y)}, c, {0, 0}});
    std::vector<int> fan;
    // Corner 0 is shared by all triangles, so n corners give n - 2 of them: a hexagon gives
    // (0,1,2), (0,2,3), (0,3,4) and (0,4,5). Fewer than three corners give none.
    for (int i = 1; i + 1 < static_cast<int>(p.size()); ++i) fan.insert(fan.end(), {0, i, i + 1});
    // Geometry without a texture takes its blend mode from the renderer's draw state, so this has
    // to be set before the call below.
    SDL_SetRenderDrawBlendMode(renderer, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(v.size()), fan.data(),
                       static_cast<int>(fan.size()));
  }

  struct Difference {
    int pixels = 0;
    int largest = 0;  // in colour levels
  };
  // Counts the differing pixels and finds the largest gap in any one channel, alpha included.
  // 0xff304050 against 0xff304252 is one pixel with a largest gap of 2.
  Difference Compare() {
    SDL_RenderFlush(renderer);
    Difference d;
    const auto* a = static_cast<const Uint32*>(sdl->pixels);
    const auto* b = static_cast<const Uint32*>(ours->pixels);
    // Walks both surfaces as one run of words without using their pitch, which relies on rows
    // being exactly kWidth words apart.
    for (int i = 0; i < kWidth * kHeight; ++i) {
      if (a[i] == b[i]) continue;
      ++d.pixels;
      for (int shift = 0; shift < 32; shift += 8)
        d.largest = std::max(d.largest, std::abs(static_cast<int>((a[i] >> shift) & 255) -
                                                 static_cast<int>((b[i] >> shift) & 255)));
    }
    return d;
  }

  SDL_Surface* sdl = nullptr;
  SDL_Surface* ours = nullptr;
  SDL_Renderer* renderer = nullptr;
  SurfaceFill fill;
};

TEST_F(SurfaceFillTest, PolygonsCoverTheSamePixelsAsSdl) {
  struct Case {
    std::string name;
    std::vector<PixelPoint> corners;
  };
  const Case cases[] = {
      {"triangle wound clockwise", {{4, 3}, {40, 12}, {15, 50}}},
      {"triangle wound the other way", {{15, 50}, {40, 12}, {4, 3}}},
      {"edges through pixel centres", {{0, 0}, {20, 10}, {0, 20}}},
      {"hexagon", {{30, 5}, {50, 5}, {60, 22}, {50, 39}, {30, 39}, {20, 22}}},
      {"one pixel high sliver", {{3, 30}, {90, 31}, {2, 31}}},
      {"folded over itself by rounding", {{10, 10}, {30, 12}, {12, 11}, {32, 13}}},
      {"hanging off every edge", {{-20, -10}, {120, 5}, {80, 90}, {-5, 70}}},
      {"wholly off the surface", {{-30, -30}, {-5, -30}, {-5, -2}}},
      {"no area", {{5, 5}, {25, 15}, {45, 25}}},
  };
  for (const Case& c : cases) {
    // Both surfaces start afresh, so a mismatch in one case cannot show up in the next.
    Reset();
    SDL_Color colour{200, 120, 40, 255};
    SdlPolygon(c.corners, colour, false);
    fill.Polygon(c.corners.data(), static_cast<int>(c.corners.size()), ToPixel(colour), false);
    EXPECT_EQ(Compare().pixels, 0) << c.name;
  }
}

TEST_F(SurfaceFillTest, RandomConvexPolygonsMatchSdlAndBlendWithinTwoLevels) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> x(-10, kWidth + 10), y(-10, kHeight + 10), radius(1, 40), byte(0, 255);
  for (int round = 0; round < 400; ++round) {
    Reset();
    // Corner counts run from 3 to 8. Round 3 draws a hexagon, reversed and blended; round 4 draws
    // seven corners, unreversed and opaque.
    const int n = 3 + round % 6;
    const float cx = static_cast<float>(x(rng)), cy = static_cast<float>(y(rng));
    const float rx = static_cast<float>(radius(rng)), ry = static_cast<float>(radius(rng));
    std::vector<PixelPoint> p;
    for (int i = 0; i < n; ++i) {
      // The jitter is at most 255 / 512, about 0.5 radians, less than the 0.785 between corners of
      // an octagon. The angles therefore keep rising and the corners go round the ellipse in
      // order, which keeps the shape convex up to rounding.
      float a =
          6.2831853f * static_cast<float>(i) / static_cast<float>(n) + static_cast<float>(byte(rng)) / 512;
      p.push_back({static_cast<int>(std::lround(cx + rx * std::cos(a))),
                   static_cast<int>(std::lround(cy + ry * std::sin(a)))});
    }
    if (round % 2) std::reverse(p.begin(), p.end());
    // Every third round blends with a random alpha. The others use alpha 255 and are held to exact
    // equality.
    const bool blend = round % 3 == 0;
    SDL_Color colour{static_cast<Uint8>(byte(rng)), static_cast<Uint8>(byte(rng)),
                     static_cast<Uint8>(byte(rng)), static_cast<Uint8>(blend ? byte(rng) : 255)};
    SdlPolygon(p, colour, blend);
    fill.Polygon(p.data(), n, ToPixel(colour), blend);
    Difference d = Compare();
    if (blend)
      ASSERT_LE(d.largest, 2) << "round " << round;
    else
      ASSERT_EQ(d.pixels, 0) << "round " << round;
  }
}

TEST_F(SurfaceFillTest, LinesTakeSdlsPixelsOnAndOffTheSurface) {
  struct Case {
    std::string name;
    std::vector<PixelPoint> points;
  };
  // A loop closes by naming its first point again, and a single point is given as a segment of no
  // length. The colour is opaque, so a joint drawn twice looks the same as one drawn once.
  const Case cases[] = {
      {"open", {{2, 2}, {60, 20}, {30, 50}}},
      {"closed loop", {{10, 10}, {50, 10}, {60, 30}, {10, 40}, {10, 10}}},
      {"steep and shallow", {{5, 60}, {7, 1}, {90, 3}}},
      {"leaving the surface", {{-40, 10}, {50, 30}, {130, 80}}},
      {"running along an edge", {{-5, 0}, {120, 0}}},
      {"outside throughout", {{-20, -5}, {-1, -30}}},
      {"a single point", {{20, 20}, {20, 20}}},
      {"a point repeated on the way", {{4, 4}, {4, 4}, {4, 4}, {16, 9}}},
  };
  for (const Case& c : cases) {
    Reset();
    std::vector<SDL_FPoint> f;
    for (const PixelPoint& p : c.points) f.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 250, 240, 10, 255);
    SDL_RenderDrawLinesF(renderer, f.data(), static_cast<int>(f.size()));
    fill.Lines(c.points.data(), static_cast<int>(c.points.size()), {250, 240, 10, 255}, true);
    EXPECT_EQ(Compare().pixels, 0) << c.name;
  }
}

TEST_F(SurfaceFillTest, RectsOverwriteOrBlendAsSdlFillsThem) {
  // Starts 4 pixels left of the surface, so only columns 0 to 45 can be filled.
  const SDL_Rect rect{-4, 6, 50, 30};
  for (Uint8 alpha : {Uint8{255}, Uint8{200}, Uint8{77}, Uint8{1}}) {
    Reset();
    SDL_SetRenderDrawBlendMode(renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 20, 200, 90, alpha);
    SDL_RenderFillRect(renderer, &rect);
    fill.Rect({rect.x, rect.y, rect.w, rect.h}, {20, 200, 90, alpha}, true);
    // The limit catches wrong coverage too: at alpha 255 a missed pixel is off by 200 - 64 = 136
    // in green. At alpha 1 it would be off by less than one level, so the stronger alphas carry
    // that check.
    EXPECT_LE(Compare().largest, 2) << "alpha " << int(alpha);
  }
}

TEST_F(SurfaceFillTest, PicturesBlendAsSdlCopiesThem) {
  // A picture of every alpha over a background of every colour.
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(picture);
  auto* p = static_cast<Uint32*>(picture->pixels);
  std::mt19937 rng(11);
  for (int i = 0; i < 40 * 30; ++i) p[i] = static_cast<Uint32>(rng());
  // The texture takes a copy of the pixels, so the picture must be filled in before this.
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
  ASSERT_TRUE(texture);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  struct Case {
    std::string name;
    SDL_Color tint;
    SDL_Point at;
    int largest;  // SDL's plain copy takes quicker steps than 1/255
  };
  // The last two cases are cut by the surface's edges: at (-15, -7) a part 25 by 23 remains, at
  // (76, 55) a part 20 by 9.
  const Case cases[] = {
      {"plain", {255, 255, 255, 255}, {10, 10}, 2},
      {"faded", {255, 255, 255, 120}, {10, 10}, 0},
      {"tinted", {200, 90, 255, 255}, {10, 10}, 0},
      {"off the top left", {255, 255, 255, 200}, {-15, -7}, 0},
      {"off the bottom right", {255, 255, 255, 200}, {kWidth - 20, kHeight - 9}, 0},
  };
  for (const Case& c : cases) {
    Reset();
    auto* bg = static_cast<Uint32*>(sdl->pixels);
    // The random background is forced opaque and then copied to the other surface, so both blends
    // start from identical pixels. Reset has already flushed SDL's queue, so no earlier copy can
    // land on it.
    for (int i = 0; i < kWidth * kHeight; ++i) bg[i] = static_cast<Uint32>(rng()) | 0xff000000u;
    std::copy(bg, bg + kWidth * kHeight, static_cast<Uint32*>(ours->pixels));
    SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(texture, c.tint.a);
    SDL_Rect dest{c.at.x, c.at.y, 40, 30};
    SDL_RenderCopy(renderer, texture, nullptr, &dest);
    fill.Blit(p, picture->pitch, 40, 30, c.at.x, c.at.y, ToPixel(c.tint));
    Difference d = Compare();
    EXPECT_LE(d.largest, c.largest) << c.name << ": " << d.pixels << " pixels differ";
  }
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(picture);
}

// Any buffer of pixels, not only SDL's: rows `pitch` bytes apart, the words between them left
// alone, and buffers whose rows do not fall on whole pixels refused.
TEST(SurfaceFillBuffer, WritesRowsPitchApartAndLeavesTheGapsAlone) {
  constexpr int kW = 5, kH = 3, kStride = 8;  // pixels a row in memory
  constexpr uint32_t kGap = 0x12345678;
  std::vector<uint32_t> memory(kStride * kH, kGap);
  SurfaceFill fill;
  EXPECT_FALSE(fill.Bind({nullptr, kStride * 4, kW, kH}, {}));
  // A pitch of 30 bytes is long enough for five pixels but is not a whole number of them, so it is
  // refused for that alone.
  EXPECT_FALSE(fill.Bind({memory.data(), kStride * 4 - 2, kW, kH}, {}));
  ASSERT_TRUE(fill.Bind({memory.data(), kStride * 4, kW, kH}, {true, true}));
  fill.Rect({-2, -2, 20, 20}, {1, 2, 3, 255}, false);
  // Runs past both ends of row 1. Only x = 0 to 4 may change, and a line cut at the stride instead
  // of the width would spoil the gap.
  const PixelPoint line[] = {{-4, 1}, {12, 1}};
  fill.Lines(line, 2, {4, 5, 6, 255}, false);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kStride; ++x) {
      // This target keeps red in the lowest byte, so {1, 2, 3, 255} reads 0xff030201. Row 1 holds
      // the line's colour because it was drawn after the rectangle.
      const uint32_t expected = x >= kW ? kGap : y == 1 ? 0xff060504u : 0xff030201u;
      EXPECT_EQ(memory[static_cast<size_t>(y * kStride + x)], expected) << x << "," << y;
    }
}

// Fills through a key plane leave alone exactly the pixels whose key is below theirs, whether or
// not they are told each tile's least key: a polygon is filled without reading the plane only
// where no tile under it holds a nearer pixel, even one pixel at its far corner.
TEST(SurfaceFillKeys, FillsKeepOffNearerPixelsWithOrWithoutTileFloors) {
  constexpr int kTw = SurfaceFill::kTileWidth, kTh = SurfaceFill::kTileHeight;
  constexpr int kW = 3 * kTw, kH = 3 * kTh, kTilesX = 3;
  constexpr uint32_t kBlank = 0xff000000u;
  // Smaller is nearer: a fill at 5 covers pixels keyed 9 and must leave the one keyed 1.
  constexpr float kFar = 9, kNear = 1, kOwn = 5;
  struct Case {
    const char* what;
    std::vector<PixelPoint> polygon;
    PixelPoint nearer;  // the one pixel nearer than the fill
    uint8_t alpha;
    bool under;  // the polygon covers it
  };
  // The first case needs tiles wider than 40 and higher than 13 pixels for its triangle to stay
  // inside one.
  const std::vector<Case> cases = {
      {"inside one tile, the nearer pixel in another", {{4, 2}, {40, 3}, {30, 13}}, {kTw + 5, 5}, 255, false},
      {"over two tiles, the nearer pixel at its right end",
       {{10, 4}, {kTw + 6, 4}, {kTw + 6, 12}, {10, 12}},
       {kTw + 5, 8},
       255,
       true},
      {"over two tile rows, the nearer pixel below",
       {{8, 8}, {30, 8}, {30, kTh + 6}, {8, kTh + 6}},
       {9, kTh + 5},
       255,
       true},
      {"translucent, across the tile with the nearer pixel",
       {{2, 2}, {kW - 2, 2}, {kW - 2, kH - 2}},
       {kW - 4, 4},
       128,
       true},
  };
  for (const Case& c : cases) {
    std::vector<float> keys(kW * kH, kFar);
    keys[static_cast<size_t>(c.nearer.y * kW + c.nearer.x)] = kNear;
    std::vector<float> floors(kTilesX * (kH / kTh), kFar);
    // Tiles are numbered row by row, and a floor is the least key in its tile, so the tile holding
    // the nearer pixel must drop to kNear along with it. A floor left at kFar would contradict the
    // plane.
    floors[static_cast<size_t>(c.nearer.y / kTh * kTilesX + c.nearer.x / kTw)] = kNear;
    const bool blend = c.alpha < 255;
    std::vector<uint32_t> plain(kW * kH, kBlank);
    SurfaceFill fill;
    ASSERT_TRUE(fill.Bind({plain.data(), kW * 4, kW, kH}, {true, false}));
    // Filled before any keys are set, this is the reference for what the polygon covers and how it
    // blends.
    fill.Polygon(c.polygon.data(), static_cast<int>(c.polygon.size()), {200, 100, 50, c.alpha}, blend);
    for (const float* tileFloors :
         {static_cast<const float*>(nullptr), static_cast<const float*>(floors.data())}) {
      std::vector<uint32_t> keyed(kW * kH, kBlank);
      ASSERT_TRUE(fill.Bind({keyed.data(), kW * 4, kW, kH}, {true, false}));
      fill.UseKeys(keys.data(), SurfaceFill::Keys::Test, tileFloors);
      fill.SetKey(kOwn);
      fill.Polygon(c.polygon.data(), static_cast<int>(c.polygon.size()), {200, 100, 50, c.alpha}, blend);
      int differences = 0;
      for (size_t i = 0; i < keyed.size(); ++i)
        differences += keyed[i] != (keys[i] < kOwn ? kBlank : plain[i]);
      EXPECT_EQ(differences, 0) << c.what << (tileFloors ? ", with tile floors" : "");
    }
    // Checks the case itself: the reference fill must reach the nearer pixel exactly when the case
    // says so, otherwise the comparison above would prove less than its name claims.
    EXPECT_EQ(plain[static_cast<size_t>(c.nearer.y * kW + c.nearer.x)] != kBlank, c.under) << c.what;
  }
}

}  // namespace
