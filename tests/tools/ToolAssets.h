// A copy of the shipped resources (without the sounds) in a temporary folder,
// in use for the test, so a test can edit a level or a unit type and see what the tools make
// of it.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/host/Assets.h"
#include "support/HostFixture.h"

namespace testsupport {

class ToolAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shipped_ = host::Assets::Root();
    CopyShipped();
    host::Assets::SetRoot(dir.Path());
  }
  void TearDown() override { host::Assets::SetRoot(shipped_); }

  // The folder as shipped again, for the next case of a table.
  void CopyShipped() {
    for (const char* folder : {"Configs", "Scenes", "Units", "Characters", "ColumnVisuals", "Localization",
                               "UI", "Screens", "Popups", "Tools"}) {
      std::filesystem::remove_all(dir.Path() / folder);
      if (std::filesystem::exists(shipped_ / folder))
        std::filesystem::copy(shipped_ / folder, dir.Path() / folder,
                              std::filesystem::copy_options::recursive);
    }
  }

  // A tutorial script that names no object, so a check of the folder stands apart from the
  // interface's progress; the shipped script's translated captions go with it.
  void QuietTutorial() {
    Write("Configs/tutorial.json", R"({ "camSize": 6, "steps": [ { "id": "only", "duration": 1 } ] })");
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "Localization"))
      EditJson("Localization/" + entry.path().filename().string(), [](Json::Value& table) {
        for (const std::string& key : table.getMemberNames())
          if (key.rfind("tutorial_", 0) == 0) table.removeMember(key);
      });
  }

  void Write(const std::string& path, const std::string& text) {
    auto file = dir.Path() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  std::string Read(const std::string& path) const {
    std::ifstream in(dir.Path() / path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Replaces the first `from` in the resource `path`; fails the test when it is not there.
  void Edit(const std::string& path, const std::string& from, const std::string& to) {
    std::string text = Read(path);
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << path << " has no \"" << from << "\"";
    Write(path, text.replace(at, from.size(), to));
  }
  // Rewrites the resource `path` through its JSON tree (its comments are lost).
  void EditJson(const std::string& path, const std::function<void(Json::Value&)>& edit) {
    Json::Value root = Tree(path);
    edit(root);
    Write(path, Json::writeString(Json::StreamWriterBuilder(), root));
  }
  Json::Value Tree(const std::string& path) const {
    Json::CharReaderBuilder builder;
    Json::Value root;
    std::string errors;
    std::istringstream in(Read(path));
    EXPECT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << path << ": " << errors;
    return root;
  }
  std::string File(const std::string& name) const { return (dir.Path() / name).string(); }

  TempDir dir;

 private:
  std::filesystem::path shipped_;
};

}  // namespace testsupport
