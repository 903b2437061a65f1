// Shots saved as PNG read back as the picture that was drawn.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "frontend/support/FrontendTest.h"
#include "frontend/support/SceneKit.h"
#include "frontend/window/Offscreen.h"
#include "support/FileSizeLimit.h"

namespace {

using namespace scenekit;

class OffscreenTest : public frontendtest::FrontendTest {};

TEST_F(OffscreenTest, APngHoldsThePixelsThatWereDrawn) {
  host::Camera& camera = AddCamera(*rt, {0, 0, 0}, 50, 3);
  AddPlainColumn(*rt, {0, 0, 0}, 1, kRed);
  auto file = dir.Path() / "shot.png";
  std::string error;
  ASSERT_TRUE(frontend::RenderToPng(*rt, 300, 200, file, &error)) << error;
  frontend::Image drawn = frontend::RenderToImage(*rt, 300, 200);

  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  ASSERT_EQ(rgb->w, 300);
  ASSERT_EQ(rgb->h, 200);
  // Screen size during the shot was the shot's; the camera projects the column's top there.
  rt->SetScreenSize({300, 200});
  Vec3 top = camera.WorldToScreen({0, 0, 0});
  int x = static_cast<int>(top.x), y = static_cast<int>(200 - top.y);
  const Uint8* p = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch + x * 3;
  frontend::Rgb fromFile{p[0], p[1], p[2]};
  SDL_FreeSurface(rgb);
  EXPECT_EQ(fromFile, drawn.At(x, y));
  EXPECT_TRUE(frontendtest::SameHue(fromFile, kRed));
}

TEST_F(OffscreenTest, TheScreenSizeIsPutBackAfterAShot) {
  driver->SetScreenSize(1280, 720);
  frontend::RenderToImage(*rt, 64, 48);
  EXPECT_EQ(rt->Screen().width, 1280);
  EXPECT_EQ(rt->Screen().height, 720);
}

TEST_F(OffscreenTest, FailuresSayWhy) {
  std::string error;
  EXPECT_FALSE(frontend::RenderToPng(*rt, 0, 10, dir.Path() / "a.png", &error));
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(frontend::RenderToPng(*rt, 10, 10, dir.Path() / "no-such-folder" / "a.png", &error));
  EXPECT_FALSE(error.empty());
}

// Every write is checked: a picture that does not reach its file is an error naming the file
// and the cause, and the file before it stays whole (written beside, then renamed).
TEST_F(OffscreenTest, AShotThatCannotBeWrittenSaysWhyAndLeavesTheOldPicture) {
  AddCamera(*rt, {0, 0, 0}, 50, 3);
  AddPlainColumn(*rt, {0, 0, 0}, 1, kRed);
  const std::filesystem::path shots = dir.Path() / "shots";
  std::filesystem::create_directories(shots / "folder.png");
  std::ofstream(shots / "old.png", std::ios::binary) << "the picture before";
  struct Case {
    std::filesystem::path file;
    const char* error;  // the end of the error text, which starts with the file
  };
  const Case cases[] = {
      {"/dev/full", ": cannot write (No space left on device)"},
      {"/proc/version", " beside it (No such file or directory)"},
      {shots / "folder.png", ": a folder, not a file"},
      {shots / "old.png", ": cannot write (File too large)"},  // the disk fills up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string error;
    bool written;
    {
      testsupport::FileSizeLimit disk(256);
      written = frontend::RenderToPng(*rt, 300, 200, c.file, &error);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(error.rfind(c.file.string(), 0), 0u) << error;
    EXPECT_TRUE(error.ends_with(c.error)) << error;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(shots))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"folder.png", "old.png"})) << "nothing left beside";
    std::ifstream in(shots / "old.png", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the picture before");
  }
}

}  // namespace
