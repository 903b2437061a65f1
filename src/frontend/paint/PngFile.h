// PNG files: pictures encoded in memory and written whole through host::WriteWholeFile, so a
// full disk or a crash never leaves a truncated picture under the name asked for.
#pragma once

#include <filesystem>
#include <string>

struct SDL_Surface;

namespace frontend {

// False, with the file and the cause in `error`, when the picture could not be encoded or written.
bool SavePngFile(SDL_Surface* surface, const std::filesystem::path& file, std::string* error);

}  // namespace frontend
