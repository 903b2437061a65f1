// Whole texts and lines over a pipe or socket between the program and the worker processes it
// starts (battle pools, the background search).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tools {

// Writes all of `text`, through interruptions; false once the other side is gone. A socket whose
// reader has gone reports it without raising SIGPIPE.
bool WriteAll(int fd, const std::string& text);
// One line from `fd` without its newline, kept whole across reads in `pending`; none at the end
// of the stream.
std::optional<std::string> ReadLine(int fd, std::string& pending);
// Exactly `size` bytes after what `pending` already holds; none when the stream ends first.
std::optional<std::string> ReadBytes(int fd, std::string& pending, std::size_t size);

}  // namespace tools
