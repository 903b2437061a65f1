#include "platform/host/Log.h"

#include <cstdio>

namespace host {
namespace {

Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  if (auto& sink = CurrentSink()) {
    sink(line);
    return;
  }
  std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", static_cast<int>(text.size()),
               text.data());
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
  previous_ = Log::SetSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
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
