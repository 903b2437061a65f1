// A runtime with its preference store in a fresh temporary folder, and a driver to step it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/host/HeadlessDriver.h"
#include "platform/host/Runtime.h"

namespace testsupport {

// A folder under the system's temporary directory, removed when the object goes.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("skirmish-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class HostTest : public ::testing::Test {
 protected:
  host::RuntimeOptions Options() const {
    host::RuntimeOptions o;
    o.prefsFile = (dir.Path() / "prefs.sqlite").string();
    return o;
  }
  // Recreates the runtime (a new process, as far as the game can tell); the store file stays.
  void Restart(host::RuntimeOptions o) {
    driver.reset();
    rt.reset();
    rt = std::make_unique<host::Runtime>(std::move(o));
    driver = std::make_unique<host::HeadlessDriver>(*rt);
  }
  void SetUp() override { Restart(Options()); }
  void TearDown() override {
    driver.reset();
    rt.reset();
  }

  TempDir dir;
  std::unique_ptr<host::Runtime> rt;
  std::unique_ptr<host::HeadlessDriver> driver;
};

}  // namespace testsupport
