// The front end's test fixture: a runtime with a driver, SDL told to use no display and no sound
// device, and a place to keep shots for a person to look at.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontend/window/Offscreen.h"
#include "platform/host/Math.h"
#include "support/HostFixture.h"

namespace frontendtest {

// The pixel shows `expected` lit by a white light: the same proportions of red, green and blue,
// brighter or darker.
inline ::testing::AssertionResult SameHue(frontend::Rgb pixel, host::Color expected,
                                          float tolerance = 0.12f) {
  float p[3] = {static_cast<float>(pixel.r), static_cast<float>(pixel.g), static_cast<float>(pixel.b)};
  float e[3] = {expected.r, expected.g, expected.b};
  float pm = std::max({p[0], p[1], p[2]}), em = std::max({e[0], e[1], e[2]});
  if (pm <= 0 || em <= 0) return ::testing::AssertionFailure() << "black pixel or colour";
  for (int i = 0; i < 3; ++i)
    if (std::abs(p[i] / pm - e[i] / em) > tolerance)
      return ::testing::AssertionFailure()
             << "pixel (" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b)
             << ") is not the hue of (" << expected.r << ", " << expected.g << ", " << expected.b << ")";
  return ::testing::AssertionSuccess();
}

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
