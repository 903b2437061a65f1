// Pictures the interface painter cannot draw as given: missing, outside the resources, not a
// file of a sane size; and pictures kept at their drawn size, which must look as if scaled each frame.
#include "frontend/ui/InterfacePainterFixture.h"

namespace {

// The bench's helpers and the names it takes in (Rgb, Color, AddWidget, ...).
using namespace paintertest;

TEST_F(InterfacePainterTest, AMissingOrOutsidePictureIsReportedOnceAndDrawnAsNothing) {
  frontend::ImageCache cache(canvas.Target());
  ASSERT_NE(cache.Get("UI/Sprites/white.png"), nullptr);
  EXPECT_EQ(cache.Get("UI/Sprites/white.png")->width, 4);
  int reads = cache.Reads();
  struct Case {
    const char* path;
    std::string line;  // the start of the one line logged
  };
  const Case cases[] = {
      {"UI/Sprites/none.png", "interface picture not found: UI/Sprites/none.png"},
      {"../outside.png", "interface picture not found: ../outside.png"},
      {"/etc/hostname", "interface picture not found: /etc/hostname"},
      // There, but not a picture: said as such, not as missing.
      {"UI/Sprites/Sprites.json", "interface picture UI/Sprites/Sprites.json: not a picture that reads: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    host::LogCapture log;
    EXPECT_EQ(cache.Get(c.path), nullptr);
    EXPECT_EQ(cache.Get(c.path), nullptr);
    EXPECT_EQ(cache.Reads(), ++reads);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text.rfind(c.line, 0), 0u) << log.Lines()[0].text;
    EXPECT_EQ(frontend::PictureProblem(c.path).empty(), false);
  }
  EXPECT_EQ(frontend::PictureProblem("UI/Sprites/white.png"), "");
}

TEST_F(InterfacePainterTest, APictureThatIsNotAFileOfASaneSizeIsNamedWithTheReason) {
  auto sprites = assets.Path() / "UI" / "Sprites";
  std::filesystem::create_symlink("/dev/zero", sprites / "zero.png");
  std::filesystem::create_directory(sprites / "folder.png");
  std::ofstream(sprites / "big.png");
  std::filesystem::resize_file(sprites / "big.png", host::MAX_FILE_BYTES + 1);  // sparse: no disk used
  frontend::ImageCache cache(canvas.Target());
  const struct {
    const char* path;
    const char* logged;
  } cases[] = {
      {"UI/Sprites/zero.png", "interface picture UI/Sprites/zero.png: a device, not a regular file"},
      {"UI/Sprites/folder.png", "interface picture UI/Sprites/folder.png: a folder, not a file"},
      {"UI/Sprites/big.png", "interface picture UI/Sprites/big.png: larger than 64 MiB (67108865 bytes)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    host::LogCapture log;
    EXPECT_EQ(cache.Get(c.path), nullptr);
    EXPECT_EQ(cache.Get(c.path), nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{c.logged});
  }
}

TEST_F(InterfacePainterTest, PicturesKeptAtTheirDrawnSizeLookAsIfScaledEachFrame) {
  auto sprite = [this](const char* picture, Vec2 at, Vec2 size, widgets::SpriteType type, bool flip) {
    auto& s = AddWidget<widgets::Sprite>(*rt, *root, picture, at, size);
    s.spriteName = picture;
    s.spriteType = type;
    s.borderScale = 1.5f;
    s.flipX = flip;
    return &s;
  };
  sprite("frame", {-200, 80}, {160, 90}, widgets::SpriteType::Sliced, false);
  sprite("frame", {0, 80}, {20, 90}, widgets::SpriteType::Sliced, true);  // narrower than its borders
  sprite("halves", {200, 80}, {150, 40}, widgets::SpriteType::Simple, true)->color = {0.5f, 1, 1, 0.7f};
  widgets::Sprite* bar = sprite("frame", {0, -80}, {300, 60}, widgets::SpriteType::Sliced, false);
  // A backdrop far larger than the screen is drawn, not kept.
  widgets::Sprite* backdrop = sprite("white", {0, 0}, {6000, 6000}, widgets::SpriteType::Simple, false);
  backdrop->color = {0.1f, 0.1f, 0.3f, 1};
  backdrop->depth = -1;
  driver->Step();
  const host::Camera& camera = *testsupport::InterfaceCamera(*rt);

  frontend::InterfacePainter painter(canvas.Target());
  frontend::Canvas target(canvas.Target());
  auto paint = [&](bool keep) {
    painter.keepScaledPictures = keep;
    painter.NewFrame();
    target.BeginFrame();
    target.Clear({0, 0, 0, 255});
    painter.Draw(*rt, camera, target);
    return canvas.Pixels();
  };
  frontend::Image scaled = paint(false);
  frontend::Image kept = paint(true);
  EXPECT_EQ(painter.Stats().slicesMade, 4);
  int differ = 0;
  for (size_t i = 0; i < kept.pixels.size(); ++i) differ += !Near(kept.pixels[i], scaled.pixels[i], 2);
  EXPECT_EQ(differ, 0);
  EXPECT_TRUE(Near(kept.At(5, 5), {26, 26, 77}, 2));

  // A steady frame lays nothing out again; a new size lays out that one.
  paint(true);
  EXPECT_EQ(painter.Stats().slicesMade, 0);
  bar->size.x = 200;
  driver->Step();
  paint(true);
  EXPECT_EQ(painter.Stats().slicesMade, 1);
}

}  // namespace
