// The front end's test fixture: a runtime with a driver, SDL told to use no display and no sound
// device, and a place to keep shots for a person to look at.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontend/Offscreen.h"
#include "support/HostFixture.h"

namespace frontendtest {

inline void UseHeadlessSdl() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

class FrontendTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    UseHeadlessSdl();
    HostTest::SetUp();
  }

  // Saves the canvas under $SKIRMISH_SHOT_DIR when it is set, else in the test's folder.
  std::filesystem::path Keep(const frontend::OffscreenCanvas& canvas, const std::string& name) {
    const char* dirEnv = std::getenv("SKIRMISH_SHOT_DIR");
    std::filesystem::path out = dirEnv ? std::filesystem::path(dirEnv) : dir.Path();
    std::filesystem::create_directories(out);
    std::filesystem::path file = out / (name + ".png");
    std::string error;
    EXPECT_TRUE(canvas.SavePng(file, &error)) << error;
    return file;
  }
};

}  // namespace frontendtest
