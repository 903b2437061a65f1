/*
 * Hands each log line to the sink when one is set, or else to the open log file and stderr. Sink
 * and outputs are function-local statics, built on first use, so logging works even during static
 * initialisation. LogCapture swaps its own sink in through SetSink and puts the earlier one back
 * when it ends.
 */
#include "platform/host/Log.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <system_error>

#include "platform/host/UserFolders.h"

namespace host {
namespace {

constexpr std::uintmax_t kRotateBytes = 1 << 20;

Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

struct Outputs {
  std::unique_ptr<std::FILE, FileCloser> file;
  bool verbose = false;
};

Outputs& CurrentOutputs() {
  static Outputs outputs;
  return outputs;
}

void WriteFileLine(std::FILE* file, LogLevel level, std::string_view text) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  // The space after "info" matches the width of "error", so texts line up; the precision bounds a
  // view that need not end in a null.
  std::fprintf(file, "%s %s %.*s\n", stamp, level == LogLevel::Error ? "error" : "info ",
               static_cast<int>(text.size()), text.data());
  // A line must be on disk before a crash that may follow it.
  std::fflush(file);
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  if (auto& sink = CurrentSink()) {
    sink(line);
    return;
  }
  Outputs& out = CurrentOutputs();
  if (out.file) WriteFileLine(out.file.get(), level, text);
  if (level == LogLevel::Error || out.verbose)
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", static_cast<int>(text.size()),
                 text.data());
}

bool OpenFile(const std::filesystem::path& file) {
  Outputs& out = CurrentOutputs();
  // Closing first means the rename below never moves a file still open here.
  out.file.reset();
  if (file.empty()) return false;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // For a missing file file_size returns the largest value and sets ec, so the size test passes
  // and only !ec prevents a rename. Exactly 1048576 bytes stays; one more rotates.
  if (std::filesystem::file_size(file, ec) > kRotateBytes && !ec) {
    std::filesystem::path old = file;
    old += ".1";
    std::filesystem::rename(file, old, ec);
  }
  out.file.reset(std::fopen(file.c_str(), "a"));
  return out.file != nullptr;
}

void SetVerbose(bool verbose) {
  CurrentOutputs().verbose = verbose;
}

std::filesystem::path DefaultFile() {
  std::filesystem::path folder = GameFolder(UserFolder::State);
  // An empty folder is returned as it is, since appending to it would name a file in the working
  // directory.
  return folder.empty() ? folder : folder / "skirmish.log";
}

void Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

Sink SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

}  // namespace Log

LogCapture::LogCapture() {
  // The sink holds this object's address, so the capture must not be copied or moved.
  previous_ = Log::SetSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
  // Nested captures must end in reverse order, or an ended one's sink would be put back.
  Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view text) const {
  return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (const auto& line : lines_) n += line.text == text;
  return n;
}

std::vector<std::string> LogCapture::Errors() const {
  std::vector<std::string> out;
  for (const auto& line : lines_)
    if (line.level == LogLevel::Error) out.push_back(line.text);
  return out;
}

}  // namespace host
