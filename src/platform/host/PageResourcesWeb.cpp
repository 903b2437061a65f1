/*
 * Keeps edited resource texts in one JSON object in browser storage and writes them back over the
 * resource files. Reading and adding both start from KeptObject; restoring goes through
 * KeptResources, so its path and type checks apply before a file is touched.
 */
#include <json/json.h>

#include <filesystem>
#include <memory>

#include "platform/host/Assets.h"
#include "platform/host/BrowserStorage.h"
#include "platform/host/Log.h"
#include "platform/host/PageResources.h"
#include "platform/host/WholeFile.h"

namespace host::page {
namespace {

Json::Value KeptObject() {
  Json::Value kept(Json::objectValue);
  const std::optional<std::string> text = browser::StorageGet(KEPT_RESOURCES_ITEM);
  if (!text) return kept;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value read;
  std::string error;
  // Valid JSON such as [1] is refused too, because callers use the result by member name; error is
  // then empty.
  if (!reader->parse(text->data(), text->data() + text->size(), &read, &error) || !read.isObject()) {
    Log::Error(std::string("page: ") + KEPT_RESOURCES_ITEM + " does not read, left as it is: " + error);
    return kept;
  }
  return read;
}

}  // namespace

std::map<std::string, std::string> KeptResources() {
  std::map<std::string, std::string> out;
  const Json::Value kept = KeptObject();
  for (const std::string& path : kept.getMemberNames())
    if (Assets::IsSafeResourcePath(path) && kept[path].isString()) out[path] = kept[path].asString();
  return out;
}

std::string KeepResources(const std::vector<std::pair<std::string, std::string>>& texts) {
  Json::Value kept = KeptObject();
  for (const auto& [path, text] : texts) {
    // Returns before StorageSet, so one bad path keeps the whole batch from being stored.
    if (!Assets::IsSafeResourcePath(path)) return path + " is not a path inside the resource folder";
    kept[path] = text;
  }
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return browser::StorageSet(KEPT_RESOURCES_ITEM, Json::writeString(writer, kept));
}

std::vector<std::string> RestoreKeptResources() {
  std::vector<std::string> written;
  for (const auto& [path, text] : KeptResources()) {
    const std::optional<std::filesystem::path> file = Assets::Resolve(path);
    if (!file) continue;
    std::error_code ec;
    // The error is dropped here; a file that then cannot be written is reported below.
    std::filesystem::create_directories(file->parent_path(), ec);
    std::string error;
    if (!WriteWholeFile(*file, text, error)) {
      Log::Error("page: " + path + " kept in this browser cannot be restored: " + error);
      // One failure skips only its own path.
      continue;
    }
    written.push_back(path);
  }
  return written;
}

}  // namespace host::page
