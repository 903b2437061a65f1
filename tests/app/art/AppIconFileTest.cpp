// The window's icon comes from the icon theme of the prefix the game is installed in, beside its
// resources, so a moved prefix still finds it; a program run from the build tree takes the source
// tree's.
#include <gtest/gtest.h>

#include <fstream>

#include "app/Icons.h"
#include "platform/host/Assets.h"
#include "support/HostFixture.h"

namespace {

TEST(AppIconFileTest, TheInstalledIconBesideTheResourcesComesFirst) {
  testsupport::TempDir prefix;
  const std::filesystem::path resources = prefix.Path() / "share" / "skirmish";
  const std::filesystem::path installed =
      prefix.Path() / "share" / "icons" / "hicolor" / "64x64" / "apps" / "org.skirmish.skirmish.png";
  const std::filesystem::path built = std::filesystem::path(SKIRMISH_ASSETS_DIR).parent_path() / "packaging" /
                                      "icons" / "64" / "org.skirmish.skirmish.png";
  std::filesystem::create_directories(resources);
  const std::filesystem::path before = host::Assets::Root();
  struct Case {
    const char* what;
    bool installedIcon;
    std::filesystem::path root;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {"an installed game", true, resources, installed},
      {"the root named with a final slash", true, resources.string() + "/", installed},
      {"no icon in the prefix: the source tree's", false, resources, built},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(prefix.Path() / "share" / "icons");
    if (c.installedIcon) {
      std::filesystem::create_directories(installed.parent_path());
      std::ofstream(installed) << "png";
    }
    host::Assets::SetRoot(c.root);
    EXPECT_EQ(std::filesystem::path(app::AppIconFile(64)), c.expected) << c.what;
  }
  host::Assets::SetRoot(before);
}

}  // namespace
