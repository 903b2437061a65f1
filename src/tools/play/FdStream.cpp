/*
 * Loops over partial writes and reads on a descriptor; bytes read beyond the line or block asked
 * for wait in `pending`, so each descriptor needs its own, passed again on every call.
 */
#include "tools/play/FdStream.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace tools {

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    // A pipe is not a socket, so send refuses it and the same bytes go through write. An
    // interrupted write then retries from the top.
    if (n < 0 && errno == ENOTSOCK) n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::optional<std::string> ReadLine(int fd, std::string& pending) {
  for (;;) {
    auto nl = pending.find('\n');
    if (nl != std::string::npos) {
      std::string line = pending.substr(0, nl);
      pending.erase(0, nl + 1);
      return line;
    }
    char buffer[4096];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // An unfinished last line stays in `pending` and is not returned.
    if (n <= 0) return std::nullopt;
    pending.append(buffer, static_cast<size_t>(n));
  }
}

std::optional<std::string> ReadBytes(int fd, std::string& pending, size_t size) {
  while (pending.size() < size) {
    char buffer[4096];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    pending.append(buffer, static_cast<size_t>(n));
  }
  std::string out = pending.substr(0, size);
  pending.erase(0, size);
  return out;
}

}  // namespace tools
