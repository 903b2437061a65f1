// The host's log: info and error lines. Texts are the game's own and are written exactly as
// given. Lines go to stderr unless a capture is installed (tests) or the sink is replaced.
#pragma once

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

// Replaces where lines go; an empty function restores stderr. Returns the previous sink.
using Sink = std::function<void(const LogLine&)>;
Sink SetSink(Sink sink);
}  // namespace Log

// Records every line written while it lives (and still forwards nothing to stderr).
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
