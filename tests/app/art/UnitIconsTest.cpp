// The unit icons: drawn from the units' own art on a clear background, filling the picture, and
// shipped for every unit type of the configuration.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/art/UnitArtTest.h"
#include "app/art/UnitIcons.h"
#include "game/config/ConfigsManager.h"
#include "platform/host/Assets.h"
#include "platform/host/Camera.h"
#include "support/FileSizeLimit.h"

namespace {

using UnitIconsTest = frontendtest::UnitArtTest;

// The edges, in pixels and inclusive, of the drawn part of a picture. All four stay -1 when
// nothing is drawn, and -1 for the bottom then fails the check on the figure's lower edge.
struct Covered {
  int top = -1, bottom = -1, left = -1, right = -1;
};

// Rows are read from the top down, so the first hit fixes the top and the last hit leaves the
// bottom. Pixels with an alpha of 128 or less count as clear, which keeps faint soft edges from
// widening the bounds.
Covered OpaqueBounds(const frontend::RgbaImage& image) {
  Covered c;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.Alpha(x, y) > 128) {
        if (c.top < 0) c.top = y;
        c.bottom = y;
        // Every row starts again at x = 0, so a later row can still move the left edge outward.
        // The test for a negative value is needed because no x is smaller than the -1 that means
        // unset.
        if (c.left < 0 || x < c.left) c.left = x;
        c.right = std::max(c.right, x);
      }
  return c;
}

TEST_F(UnitIconsTest, EveryShippedTypeHasAnIconPicture) {
  ASSERT_FALSE(game::ConfigsManager::units().empty());
  for (const auto& [name, config] : game::ConfigsManager::units()) {
    std::string resource = "UI/Sprites/" + app::UnitIconName(name) + ".png";
    auto file = host::Assets::Resolve(resource);
    ASSERT_TRUE(file && std::filesystem::exists(*file))
        << "no icon " << resource << " for unit type " << name << "; draw them with `skirmish icons`";
    SDL_Surface* s = IMG_Load(file->string().c_str());
    ASSERT_NE(s, nullptr) << resource << ": " << IMG_GetError();
    EXPECT_EQ(s->w, s->h) << resource;
    EXPECT_GE(s->w, 96) << resource;
    EXPECT_TRUE(s->format->Amask != 0) << resource << " has no alpha";
    SDL_FreeSurface(s);
  }
}

TEST_F(UnitIconsTest, TheFigureFillsTheHeightOnAClearBackground) {
  const int size = 64;
  for (const char* type : {"Swordsman", "Archer", "Knight"}) {
    frontend::RgbaImage icon = app::UnitIcon(*rt, type, size);
    ASSERT_EQ(icon.width, size) << type;
    ASSERT_EQ(icon.height, size) << type;
    for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
      EXPECT_EQ(icon.Alpha(x, y), 0) << type << " corner " << x << "," << y;
    Covered c = OpaqueBounds(icon);
    // Integer division makes size / 10 equal to 6, so the figure must begin by row 6 and reach at
    // least row 57 of 0 to 63. An empty picture has top -1 and passes here, but its bottom of -1
    // fails the next line.
    EXPECT_LE(c.top, size / 10) << type;
    EXPECT_GE(c.bottom, size - 1 - size / 10) << type;
    // Centred across: the figure's middle near the picture's.
    EXPECT_NEAR(0.5f * static_cast<float>(c.left + c.right), size / 2, size / 8) << type;
  }
}

TEST_F(UnitIconsTest, ThePlayersTeamRingShowsUnderTheFeet) {
  const int size = 64;
  frontend::RgbaImage icon = app::UnitIcon(*rt, "Spearman", size);
  ASSERT_EQ(icon.width, size);
  int blue = 0;
  // The search covers the lowest quarter, rows 48 to 63, so blue higher up on the figure does not
  // count towards the ring.
  for (int y = size * 3 / 4; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const uint8_t* p = &icon.rgba[static_cast<size_t>((y * size + x) * 4)];
      // The bytes are red, green, blue and alpha. A fully opaque 60, 120, 200 counts, since 200 is
      // above both 150 and 60 + 80, while white fails because its blue does not exceed its red.
      if (p[3] == 255 && p[2] > 150 && p[2] > p[0] + 80) ++blue;
    }
  EXPECT_GT(blue, 20);
}

TEST_F(UnitIconsTest, TheRuntimeIsLeftAsItWas) {
  host::SceneObject& other = *rt->CreateObject("Main Camera").Get();
  auto& camera = other.AddComponent<host::Camera>();
  camera.cullingMask = 0x3u;
  // Counted after the camera's object is made, so that object is in both counts and a difference
  // can come from the icon drawing alone.
  size_t before = rt->TopLevelObjects().size();
  // The picture must really have been made: the checks after this would also hold if UnitIcon
  // returned early without touching the runtime.
  ASSERT_GT(app::UnitIcon(*rt, "Gunner", 32).width, 0);
  EXPECT_EQ(rt->TopLevelObjects().size(), before);
  EXPECT_EQ(camera.cullingMask, 0x3u);
  EXPECT_TRUE(camera.clearBackground);
  EXPECT_FALSE(rt->Settings().fog);
}

TEST_F(UnitIconsTest, AnUnknownTypeGivesNoPicture) {
  EXPECT_EQ(app::UnitIcon(*rt, "Dragon", 32).width, 0);
}

TEST_F(UnitIconsTest, WritesOnePictureForEveryType) {
  app::IconReport report = app::WriteUnitIcons(*rt, dir.Path() / "icons", 24);
  // The message is evaluated when the expectation fails, which means errors has an entry, so
  // front() is not called on an empty vector.
  EXPECT_TRUE(report.errors.empty()) << report.errors.front();
  ASSERT_EQ(report.written.size(), game::ConfigsManager::units().size());
  for (const auto& file : report.written) {
    SDL_Surface* s = IMG_Load(file.string().c_str());
    ASSERT_NE(s, nullptr) << file;
    EXPECT_EQ(s->w, 24);
    SDL_FreeSurface(s);
  }
}

// A disk that fills up while the icons are drawn: the icons already there (the committed art)
// stay as they were, nothing half written is left beside them, and the first failure says why.
TEST_F(UnitIconsTest, IconsThatCannotBeWrittenLeaveTheOldOnesWhole) {
  const std::filesystem::path icons = dir.Path() / "icons";
  std::filesystem::create_directories(icons);
  // The names go through UnitIconName so that these files stand exactly where the new icons would
  // go. The temporary stream closes at the end of the statement, before the size limit starts.
  for (const auto& [name, config] : game::ConfigsManager::units())
    std::ofstream(icons / (app::UnitIconName(name) + ".png"), std::ios::binary) << "old " << name;
  app::IconReport report;
  {
    // The limit object dies at the end of this block, before the files are read back; the report
    // is declared outside so that it outlives it.
    testsupport::FileSizeLimit disk(64);
    report = app::WriteUnitIcons(*rt, icons, 24);
  }
  EXPECT_TRUE(report.unwritten);
  EXPECT_TRUE(report.written.empty());
  ASSERT_EQ(report.errors.size(), 1u) << "the rest would fail the same way";
  EXPECT_NE(report.errors[0].find(": cannot write (File too large)"), std::string::npos) << report.errors[0];
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(icons)) {
    ++files;
    std::ifstream in(entry.path(), std::ios::binary);
    // Searching backward from position 0 can match at the very start alone, so this asks whether
    // the file begins with the old text. An emptied file or one holding picture data fails.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}).rfind("old ", 0), 0u) << entry.path();
  }
  // More files than types would mean something half written was left behind, fewer that an old
  // icon was lost.
  EXPECT_EQ(files, game::ConfigsManager::units().size());
}

}  // namespace
