#include "platform/host/WholeFile.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace host {
namespace {

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

std::string NotAFile(mode_t mode) {
  return KindOf(mode) + (S_ISDIR(mode) ? ", not a file" : ", not a regular file");
}

std::string TooLarge(std::uintmax_t size) {
  std::string bytes = size > 0 ? fmt::format(" ({} bytes)", size) : "";
  return fmt::format("larger than {} MiB{}", MAX_FILE_BYTES >> 20, bytes);
}

std::string Because(const char* what, int error) {
  return fmt::format("{} ({})", what, std::strerror(error));
}

// Every byte written, through interruptions; 0 or the errno of the failure.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), std::min<size_t>(bytes.size(), size_t{1} << 30));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

// A device or a pipe takes the bytes as they come: there is nothing to put beside it.
bool WriteInto(const std::filesystem::path& file, std::string_view bytes, std::string& why) {
  int fd = ::open(file.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    why = Because("cannot be opened", errno);
    return false;
  }
  int failed = WriteAll(fd, bytes);
  if (::close(fd) != 0 && failed == 0) failed = errno;
  if (failed != 0) why = Because("cannot write", failed);
  return failed == 0;
}

// A name beside `target` that no other write of this or another process uses.
int CreateBeside(const std::filesystem::path& target, std::filesystem::path& temporary) {
  static std::atomic<unsigned> next{0};
  for (int tries = 0;; ++tries) {
    temporary = target;
    temporary += fmt::format(".saving-{}-{}", ::getpid(), next++);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST || tries == 100) return fd;
  }
}

bool WriteBeside(const std::filesystem::path& target, const struct stat* old, std::string_view bytes,
                 std::string& why) {
  std::filesystem::path temporary;
  int fd = CreateBeside(target, temporary);
  if (fd < 0) {
    const int error = errno;
    why = fmt::format("cannot create {} beside it ({})", temporary.string(), std::strerror(error));
    return false;
  }
  int failed = 0;
  if (old && ::fchmod(fd, old->st_mode & 0777) != 0) failed = errno;
  if (failed == 0) failed = WriteAll(fd, bytes);
  if (failed == 0 && ::fsync(fd) != 0) failed = errno;
  if (::close(fd) != 0 && failed == 0) failed = errno;
  if (failed != 0) {
    ::unlink(temporary.c_str());
    why = Because("cannot write", failed);
    return false;
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    failed = errno;
    ::unlink(temporary.c_str());
    why = Because("cannot be replaced", failed);
    return false;
  }
  // The rename itself reaches the disk with the folder. Some file systems cannot sync a folder;
  // the file is in place by then either way.
  std::filesystem::path folder = target.parent_path();
  int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace

FileRead ReadWholeFile(const std::filesystem::path& file) {
  FileRead out;
  // The kind is looked at before opening: opening a device or a pipe may block or act.
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    out.missing = errno == ENOENT || errno == ENOTDIR;
    out.why = out.missing ? "no such file" : Because("cannot be read", errno);
    return out;
  }
  if (!S_ISREG(st.st_mode)) {
    out.why = NotAFile(st.st_mode);
    return out;
  }
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    out.why = Because("cannot be read", errno);
    return out;
  }
  // What was opened may no longer be what was looked at.
  if (::fstat(fd, &st) != 0)
    out.why = Because("cannot be read", errno);
  else if (!S_ISREG(st.st_mode))
    out.why = NotAFile(st.st_mode);
  else if (static_cast<std::uintmax_t>(st.st_size) > MAX_FILE_BYTES)
    out.why = TooLarge(static_cast<std::uintmax_t>(st.st_size));
  if (!out.why.empty()) {
    ::close(fd);
    return out;
  }
  // Read to the end rather than to the size: files of /proc say 0 and a file may grow meanwhile.
  std::string bytes(static_cast<size_t>(st.st_size) + 1, '\0');
  size_t have = 0;
  int failed = 0;
  for (;;) {
    if (have == bytes.size()) {
      if (have > MAX_FILE_BYTES) break;
      bytes.resize(std::min<size_t>(std::max<size_t>(have * 2, 4096), MAX_FILE_BYTES + 1));
    }
    ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed = errno;
    if (n <= 0) break;
    have += static_cast<size_t>(n);
  }
  ::close(fd);
  if (failed != 0) {
    out.why = Because("cannot be read", failed);
  } else if (have > MAX_FILE_BYTES) {
    out.why = TooLarge(0);
  } else {
    bytes.resize(have);
    out.bytes = std::move(bytes);
  }
  return out;
}

bool WriteWholeFile(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  std::string why;
  struct stat st {};
  bool ok;
  if (::stat(file.c_str(), &st) != 0) {
    if (errno == ENOENT) {
      ok = WriteBeside(file, nullptr, bytes, why);
    } else {
      why = Because("cannot write", errno);
      ok = false;
    }
  } else if (S_ISDIR(st.st_mode)) {
    why = NotAFile(st.st_mode);
    ok = false;
  } else if (!S_ISREG(st.st_mode)) {
    ok = WriteInto(file, bytes, why);
  } else {
    // Through a link to the file it names, as a plain write would go; the link stays.
    std::error_code ec;
    std::filesystem::path target = file;
    if (std::filesystem::is_symlink(file, ec)) target = std::filesystem::canonical(file, ec);
    ok = !ec && WriteBeside(target, &st, bytes, why);
    if (ec) why = "cannot follow the link (" + ec.message() + ")";
  }
  if (!ok) error = fmt::format("{}: {}", file.string(), why);
  return ok;
}

}  // namespace host
