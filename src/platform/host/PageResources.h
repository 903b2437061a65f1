// Resource texts a web page keeps in its storage over the packaged files: what the level editor
// saved in this browser. The page's resource folder is a copy in memory, rebuilt on every load,
// so the kept texts are written over it at start-up and the game and the editor read them as
// files. The web build only (PageResourcesWeb.cpp).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace host::page {

// The item of the page's storage that holds them, one JSON object of resource path -> text.
inline constexpr const char* KEPT_RESOURCES_ITEM = "skirmish/resources";

// The kept texts by resource path; a path that would leave the resource folder is dropped.
std::map<std::string, std::string> KeptResources();
// Adds `texts` (replacing texts kept at the same paths); "" when kept, else why not (the page
// refused to store them, a path outside the resource folder).
std::string KeepResources(const std::vector<std::pair<std::string, std::string>>& texts);
// Writes the kept texts over the files of the resource folder; the resource paths written.
// Errors go to the log and leave the packaged file as it was.
std::vector<std::string> RestoreKeptResources();

}  // namespace host::page
