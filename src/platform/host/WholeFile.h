// Whole files in and out, for resources, replays and the pictures the tools draw.
// A read takes only a regular file of bounded size, so a path that leads to a device, a pipe or
// a folder cannot hang the program or swell it to gigabytes. A write goes into a file beside the
// target that replaces it only once every byte is on the disk, so a full disk or a crash leaves
// the old file (or none), never half of the new one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// Far above any resource or replay of the game (the largest picture is well under 1 MiB).
inline constexpr std::uintmax_t MAX_FILE_BYTES = std::uintmax_t{64} << 20;

struct FileRead {
  std::optional<std::string> bytes;  // the whole file; none when it is missing or refused
  bool missing = false;              // nothing at the path: for files that are looked for
  std::string why;                   // without bytes, why: "no such file", "a device, not a file", ...
};

// The bytes of a regular file of at most MAX_FILE_BYTES. Links are followed.
FileRead ReadWholeFile(const std::filesystem::path& file);

// Makes `bytes` the whole of `file`: written beside it, flushed to the disk, then renamed over
// it (keeping its permissions). A file that is a link is written where the link leads. An
// existing device or pipe (/dev/null, /dev/stdout) is written into directly, since it cannot be
// replaced. False, with `error` naming the file and the cause, when anything fails; the target is
// then as it was and nothing is left beside it.
bool WriteWholeFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace host
