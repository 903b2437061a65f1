// The interface's pictures: every sprite of the nine-slice list and every sprite the interface
// asks for is a picture under UI/Sprites, with borders that fit it, and the glyphs are white on
// clear so a tint colours them.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "frontend/support/FrontendTest.h"
#include "platform/host/Assets.h"
#include "platform/records/Json.h"
#include "platform/widgets/SpriteAtlas.h"

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The picture of a sprite in 32-bit RGBA, or none.
SurfacePtr LoadSprite(const std::string& name) {
  // The name goes in without folder or extension: "coin" is looked up as UI/Sprites/coin.png. A
  // missing file, one that does not decode and a failed conversion all end as a null pointer, so
  // callers assert on the result before they touch it.
  auto file = host::Assets::Resolve("UI/Sprites/" + name + ".png");
  // The deleter is a plain function pointer, so this pointer type cannot be default-constructed;
  // even an empty one has to name SDL_FreeSurface.
  SurfacePtr none(nullptr, SDL_FreeSurface);
  if (!file || !std::filesystem::exists(*file)) return none;
  SurfacePtr loaded(IMG_Load(file->string().c_str()), SDL_FreeSurface);
  if (!loaded) return none;
  // RGBA32 puts the bytes in memory as R, G, B, A on either endianness, which PixelAt's callers
  // rely on when they index 0 to 3. The conversion makes a new surface, so the loaded one can be
  // freed on return.
  return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

const uint8_t* PixelAt(const SDL_Surface& s, int x, int y) {
  // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond w * 4. With a pitch of
  // 256, pixel (3, 2) starts at byte 2 * 256 + 3 * 4 = 524.
  return static_cast<const uint8_t*>(s.pixels) + y * s.pitch + x * 4;
}

struct ListEntry {
  std::vector<float> border;
  template <class V>
  void describe(V& v) {
    v("border", border);
  }
};

std::map<std::string, ListEntry> SliceList() {
  auto text = host::Assets::ReadText("UI/Sprites/Sprites.json");
  // An unreadable list and one that does not parse both give an empty map, which the test reports
  // as a failure instead of passing with nothing to loop over.
  if (!text) return {};
  return records::FromJson<std::map<std::string, ListEntry>>(*text, "UI/Sprites/Sprites.json")
      .value_or(std::map<std::string, ListEntry>{});
}

class SpriteSetTest : public frontendtest::FrontendTest {};

TEST_F(SpriteSetTest, EverySlicedSpriteIsAPictureItsBorderFits) {
  widgets::SpriteAtlas::Reload();
  auto list = SliceList();
  ASSERT_FALSE(list.empty()) << "no UI/Sprites/Sprites.json";
  for (const auto& [name, entry] : list) {
    SurfacePtr s = LoadSprite(name);
    ASSERT_TRUE(s) << "Sprites.json names \"" << name << "\" but there is no UI/Sprites/" << name << ".png";
    ASSERT_EQ(entry.border.size(), 4u) << name;
    auto b = widgets::SpriteAtlas::Border(name);
    for (float v : b) EXPECT_GE(v, 0) << name;
    // Borders run left, top, right, bottom. The comparison is strict so at least some middle
    // remains: borders of 24 and 24 fit a picture 49 wide but not one 48 wide.
    EXPECT_LT(b[0] + b[2], static_cast<float>(s->w)) << name << ": left and right borders leave no middle";
    EXPECT_LT(b[1] + b[3], static_cast<float>(s->h)) << name << ": top and bottom borders leave no middle";
  }
}

TEST_F(SpriteSetTest, EverySpriteTheInterfaceUsesIsThere) {
  // Kept by hand: a sprite the interface newly asks for is checked only once its name is added
  // here.
  const char* names[] = {
      "white",
      "round_white",
      "panel",
      "panel_dark",
      "header",
      "button_green",
      "button_blue",
      "button_red",
      "button_orange",
      "button_grey",
      "button_round",
      "icon_frame",
      "icon_frame_selected",
      "coin",
      "bar_bg",
      "bar_fill",
      "icon_play",
      "icon_trash",
      "icon_replay",
      "icon_next",
      "icon_video",
      "icon_info",
      "icon_gear",
      "icon_close",
      "icon_hp",
      "icon_damage",
      "icon_speed",
      "icon_range",
      "icon_skill",
      "icon_tip",
      "hand",
      "star",
      "trophy",
      "skull",
  };
  for (const char* name : names) {
    SurfacePtr s = LoadSprite(name);
    ASSERT_TRUE(s) << "no picture UI/Sprites/" << name << ".png";
    EXPECT_GE(s->w, 8) << name;
    EXPECT_GE(s->h, 8) << name;
  }
}

// A tint multiplies: the glyph's face must be white to take the tint's colour, the outline
// dark to stay readable, the rest clear to show the button under it.
TEST_F(SpriteSetTest, GlyphsAreWhiteWithADarkOutlineOnClear) {
  for (const char* name :
       {"icon_play", "icon_trash", "icon_replay", "icon_next", "icon_video", "icon_info", "icon_gear",
        "icon_close", "icon_hp", "icon_damage", "icon_speed", "icon_range", "icon_skill", "icon_tip"}) {
    SurfacePtr s = LoadSprite(name);
    ASSERT_TRUE(s) << name;
    SDL_LockSurface(s.get());
    int white = 0, dark = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        const uint8_t* p = PixelAt(*s, x, y);
        // Half-clear edge pixels count as neither white nor dark, but they do stay in the area the
        // shares are taken from.
        if (p[3] < 250) continue;
        if (p[0] > 245 && p[1] > 245 && p[2] > 245) ++white;
        if (p[0] < 60 && p[1] < 60 && p[2] < 80) ++dark;
      }
    // Between lock and unlock the checks are EXPECT, since a failing ASSERT would return with the
    // surface still locked.
    for (auto [x, y] : {std::pair{0, 0}, {s->w - 1, 0}, {0, s->h - 1}, {s->w - 1, s->h - 1}})
      EXPECT_EQ(PixelAt(*s, x, y)[3], 0) << name << " corner " << x << "," << y;
    SDL_UnlockSurface(s.get());
    // Shares make the limits independent of picture size: at 64x64 the area is 4096, so at least
    // 342 white and 205 dark pixels are needed.
    const int area = s->w * s->h;
    EXPECT_GT(white, area / 12) << name << ": too little white face";
    EXPECT_GT(dark, area / 20) << name << ": too little dark outline";
  }
}

TEST_F(SpriteSetTest, PlainWhiteIsOpaqueWhite) {
  SurfacePtr s = LoadSprite("white");
  ASSERT_TRUE(s);
  SDL_LockSurface(s.get());
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const uint8_t* p = PixelAt(*s, x, y);
      // The AND is 255 only when all four bytes are 255; a single 254 makes it 254.
      EXPECT_EQ(p[0] & p[1] & p[2] & p[3], 255) << x << "," << y;
    }
  SDL_UnlockSurface(s.get());
}

}  // namespace
