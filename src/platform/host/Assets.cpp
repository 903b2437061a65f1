#include "platform/host/Assets.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace host::Assets {
namespace {

std::filesystem::path& RootSlot() {
  static std::filesystem::path root = [] {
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
  if (resourcePath.find('\\') != std::string_view::npos || resourcePath.find(':') != std::string_view::npos)
    return false;
  std::filesystem::path p{std::string(resourcePath)};
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

std::optional<std::filesystem::path> Resolve(std::string_view resourcePath) {
  if (!IsSafeResourcePath(resourcePath)) return std::nullopt;
  return Root() / std::filesystem::path(std::string(resourcePath));
}

std::optional<std::string> ReadText(std::string_view resourcePath) {
  auto file = Resolve(resourcePath);
  if (!file) return std::nullopt;
  if (auto held = Texts().find(resourcePath); held != Texts().end()) return held->second;
  std::error_code ec;
  // A folder opens as a stream on Linux and reads as nothing.
  if (std::filesystem::is_directory(*file, ec)) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

std::string ReadProblem(std::string_view resourcePath) {
  auto file = Resolve(resourcePath);
  if (!file) return "is not a path inside the resource folder";
  if (Texts().count(resourcePath)) return "";
  std::error_code ec;
  const auto status = std::filesystem::status(*file, ec);
  if (status.type() == std::filesystem::file_type::not_found) return "missing";
  if (status.type() == std::filesystem::file_type::directory) return "is a folder, not a file";
  errno = 0;
  std::FILE* f = std::fopen(file->c_str(), "rb");
  if (!f) {
    std::string why = errno ? std::strerror(errno) : "unknown error";
    if (!why.empty()) why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
    return "cannot be read (" + why + ")";
  }
  std::fclose(f);
  return "";
}

void SetTexts(std::map<std::string, std::string> texts) {
  Texts().clear();
  for (auto& [path, text] : texts) Texts().emplace(path, std::move(text));
}

}  // namespace host::Assets
