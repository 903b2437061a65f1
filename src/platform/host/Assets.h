// The packaged resources under assets/. Resource paths are relative ("Configs/unit.json");
// a path that would leave the resource folder (absolute, "..", a drive) is refused.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host/WholeFile.h"

namespace host::Assets {

// The resource folder: set by SetRoot (the --assets option), else $SKIRMISH_ASSETS, else the
// folder the build was configured with.
const std::filesystem::path& Root();
void SetRoot(const std::filesystem::path& root);

// The file for a resource path, or none when the path is not a plain relative path inside the
// resource folder. Does not check that the file exists.
std::optional<std::filesystem::path> Resolve(std::string_view resourcePath);

// A resource file read whole (see ReadWholeFile): a path outside the folder counts as missing.
FileRead Read(std::string_view resourcePath);

// The whole text of a resource file; none when it is missing, outside the folder, or refused by
// ReadWholeFile (not a regular file, too large, unreadable), which is logged as an error
// ("<resource path>: <why>"). Missing files are looked for freely and not logged.
std::optional<std::string> ReadText(std::string_view resourcePath);

// What keeps ReadText from giving the text, in words to follow the path: "missing", "a folder,
// not a file", "cannot be read (Permission denied)", "is not a path inside the resource
// folder"; empty when it reads.
std::string ReadProblem(std::string_view resourcePath);

bool IsSafeResourcePath(std::string_view resourcePath);

// Texts Read and ReadText return in place of the files at their resource paths: a tool process playing
// a level whose edits are not saved yet. Replaces any set before; an empty map clears them.
void SetTexts(std::map<std::string, std::string> texts);

}  // namespace host::Assets
