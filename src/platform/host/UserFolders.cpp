/*
 * Applies the folder rule to plain strings in GameFolderFrom, while GameFolder gathers them from
 * the process; neither creates the folder.
 */
#include "platform/host/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace host {
namespace {

bool Absolute(const char* path) {
  // Null and "" both fail: the first character of "" is its terminator.
  return path && path[0] == '/';
}

}  // namespace

std::filesystem::path GameFolderFrom(UserFolder which, const char* xdg, const char* home,
                                     const char* accountHome) {
  const bool data = which == UserFolder::Data;
  std::filesystem::path base;
  // For Data, an xdg of "data" and a home of "/home/ann" give /home/ann/.local/share/skirmish.
  if (Absolute(xdg))
    base = xdg;
  else if (const char* h = Absolute(home) ? home : accountHome; Absolute(h))
    base = std::filesystem::path(h) / ".local" / (data ? "share" : "state");
  else
    return {};
  return base / "skirmish";
}

std::filesystem::path GameFolder(UserFolder which) {
  const char* xdg = std::getenv(which == UserFolder::Data ? "XDG_DATA_HOME" : "XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  const char* accountHome = nullptr;
  if (!Absolute(home)) {
    // The account's entry: asked only when $HOME does not say, as a login shell would set it.
    if (const passwd* entry = getpwuid(getuid())) accountHome = entry->pw_dir;
  }
  // accountHome may point into getpwuid's static storage, which a later lookup can overwrite, so
  // it is used at once.
  return GameFolderFrom(which, xdg, home, accountHome);
}

}  // namespace host
