// The packaged resources under assets/. Resource paths are relative ("Configs/unit.json");
// a path that would leave the resource folder (absolute, "..", a drive) is refused.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace host::Assets {

// The resource folder: set by SetRoot (the --assets option), else $SKIRMISH_ASSETS, else the
// folder the build was configured with.
const std::filesystem::path& Root();
void SetRoot(const std::filesystem::path& root);

// The file for a resource path, or none when the path is not a plain relative path inside the
// resource folder. Does not check that the file exists.
std::optional<std::filesystem::path> Resolve(std::string_view resourcePath);

// The whole text of a resource file; none when it is missing, unreadable, a folder or outside
// the resource folder.
std::optional<std::string> ReadText(std::string_view resourcePath);

// What keeps ReadText from giving the text, in words to follow the path: "missing", "is a
// folder, not a file", "cannot be read (permission denied)", "is not a path inside the resource
// folder"; empty when it reads.
std::string ReadProblem(std::string_view resourcePath);

bool IsSafeResourcePath(std::string_view resourcePath);

// Texts ReadText returns in place of the files at their resource paths: a tool process playing
// a level whose edits are not saved yet. Replaces any set before; an empty map clears them.
void SetTexts(std::map<std::string, std::string> texts);

}  // namespace host::Assets
