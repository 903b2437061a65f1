#include "platform/host/UserFolders.h"

#include <cstdlib>

namespace host {

std::filesystem::path GameFolder(UserFolder which) {
  const bool data = which == UserFolder::Data;
  std::filesystem::path base;
  if (const char* xdg = std::getenv(data ? "XDG_DATA_HOME" : "XDG_STATE_HOME"); xdg && xdg[0] == '/')
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = std::filesystem::path(home) / ".local" / (data ? "share" : "state");
  else
    return {};
  return base / "skirmish";
}

}  // namespace host
