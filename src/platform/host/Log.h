// The host's log: info and error lines. Texts are the game's own and are written exactly as
// given. Without a sink, every line goes to the log file (when one is open) and errors also to
// stderr; info lines reach the terminal only when verbose. stdout is left to the commands.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
  bool operator==(const LogLine&) const = default;
};

namespace Log {
void Info(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Replaces where lines go; an empty function restores the file and terminal. Returns the
// previous sink.
using Sink = std::function<void(const LogLine&)>;
Sink SetSink(Sink sink);

// Appends every line, stamped with the local time, to `file` (folders are made); a file grown
// past 1 MiB is moved to `file`.1 first. False when it cannot be opened (nothing is written then).
// An empty path closes the file.
bool OpenFile(const std::filesystem::path& file);
// Info lines to stderr as well.
void SetVerbose(bool verbose);
// $XDG_STATE_HOME/skirmish/skirmish.log, else ~/.local/state/skirmish/skirmish.log; empty when
// neither is known.
std::filesystem::path DefaultFile();
}  // namespace Log

// Records every line written while it lives (and forwards nothing).
// Captures nest: the innermost one receives the lines.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;  // any line equal to text
  int Count(std::string_view text) const;
  std::vector<std::string> Errors() const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  Log::Sink previous_;
};

}  // namespace host
