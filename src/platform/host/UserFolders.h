// The player's own folders, by the XDG rules: $XDG_DATA_HOME or $XDG_STATE_HOME when they are
// absolute paths (relative ones are to be ignored), else under the home folder's .local. The
// home folder is $HOME when it is absolute, else the account's own from the password database:
// never a shared folder such as /tmp, where another user could plant or read the files. The
// game's files sit in a "skirmish" folder there: the saved progress and kept edits in the data
// folder, the log in the state folder.
#pragma once

#include <filesystem>

namespace host {

enum class UserFolder { Data, State };

// <base>/skirmish; empty when neither the variable, $HOME nor the account gives a base.
std::filesystem::path GameFolder(UserFolder which);

// The same rule over given values (null: unset): the XDG variable of that folder, $HOME, and the
// account's home folder.
std::filesystem::path GameFolderFrom(UserFolder which, const char* xdg, const char* home,
                                     const char* accountHome);

}  // namespace host
