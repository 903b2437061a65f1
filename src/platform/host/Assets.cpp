/*
 * Turns a resource path into its contents: the path's spelling is checked first, then the texts
 * held in memory are searched, and only then is the file under the root read. The root and the
 * held texts are function-local statics, built on first use and shared by every call here.
 */
#include "platform/host/Assets.h"

#include <fmt/core.h>

#include <cstdlib>

#include "platform/host/Log.h"

namespace host::Assets {
namespace {

std::filesystem::path& RootSlot() {
  static std::filesystem::path root = [] {
    // An empty variable counts as unset. This runs once, so later changes to the environment have
    // no effect.
    if (const char* env = std::getenv("SKIRMISH_ASSETS"); env && *env) return std::filesystem::path(env);
    return std::filesystem::path(SKIRMISH_ASSETS_DIR);
  }();
  return root;
}

std::map<std::string, std::string, std::less<>>& Texts() {
  static std::map<std::string, std::string, std::less<>> texts;
  return texts;
}

}  // namespace

const std::filesystem::path& Root() {
  return RootSlot();
}
void SetRoot(const std::filesystem::path& root) {
  RootSlot() = root;
}

bool IsSafeResourcePath(std::string_view resourcePath) {
  if (resourcePath.empty() || resourcePath.find('\0') != std::string_view::npos) return false;
  // Refused by hand because some platforms take both as ordinary characters in a name.
  if (resourcePath.find('\\') != std::string_view::npos || resourcePath.find(':') != std::string_view::npos)
    return false;
  std::filesystem::path p{std::string(resourcePath)};
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  // Any ".." part is refused, even in "a/../b", which would stay inside.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

std::optional<std::filesystem::path> Resolve(std::string_view resourcePath) {
  if (!IsSafeResourcePath(resourcePath)) return std::nullopt;
  return Root() / std::filesystem::path(std::string(resourcePath));
}

FileRead Read(std::string_view resourcePath) {
  auto file = Resolve(resourcePath);
  if (!file) return {std::nullopt, true, "not a resource path"};
  // Keys match by exact spelling: "Configs//unit.json" misses a text held as "Configs/unit.json"
  // and goes to the disk.
  if (auto held = Texts().find(resourcePath); held != Texts().end()) return {held->second, false, ""};
  return ReadWholeFile(*file);
}

std::optional<std::string> ReadText(std::string_view resourcePath) {
  FileRead read = Read(resourcePath);
  if (!read.bytes && !read.missing) Log::Error(fmt::format("{}: {}", resourcePath, read.why));
  return std::move(read.bytes);
}

std::string ReadProblem(std::string_view resourcePath) {
  // Asked first, since Read reports a refused path as missing.
  if (!Resolve(resourcePath)) return "is not a path inside the resource folder";
  FileRead read = Read(resourcePath);
  if (read.bytes) return "";
  return read.missing ? "missing" : read.why;
}

void SetTexts(std::map<std::string, std::string> texts) {
  Texts().clear();
  for (auto& [path, text] : texts) Texts().emplace(path, std::move(text));
}

}  // namespace host::Assets
