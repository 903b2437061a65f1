#include "platform/host/Audio.h"

namespace host::Audio {
namespace {
std::vector<std::string>& Pending() {
  static std::vector<std::string> pending;
  return pending;
}
}  // namespace

void Play(std::string_view resourcePath) {
  // Nobody plays them headless: keep the queue from growing without bound.
  if (Pending().size() < 64) Pending().emplace_back(resourcePath);
}

std::vector<std::string> TakeRequests() {
  std::vector<std::string> out;
  out.swap(Pending());
  return out;
}

}  // namespace host::Audio
