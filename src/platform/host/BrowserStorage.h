// The page's localStorage, which the web build's preference store writes through. Every call
// catches what the browser throws: a page without storage (cookies blocked) reads as empty.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host::browser {

std::optional<std::string> StorageGet(std::string_view key);
// "" when written; else why the browser refused (private window, quota full, storage blocked).
std::string StorageSet(std::string_view key, std::string_view value);
std::string StorageRemove(std::string_view key);

}  // namespace host::browser
