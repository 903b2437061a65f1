// The player's own folders, by the XDG rules: $XDG_DATA_HOME or $XDG_STATE_HOME when they are
// absolute paths (relative ones are to be ignored), else under ~/.local. The game's files sit in
// a "skirmish" folder there: the saved progress and kept edits in the data folder, the log in
// the state folder.
#pragma once

#include <filesystem>

namespace host {

enum class UserFolder { Data, State };

// <base>/skirmish; empty when neither the variable nor $HOME gives a base.
std::filesystem::path GameFolder(UserFolder which);

}  // namespace host
