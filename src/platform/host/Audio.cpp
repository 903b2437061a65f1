#include "platform/host/Audio.h"

namespace host::Audio {
namespace {
std::vector<std::string>& Pending() {
  static std::vector<std::string> pending;
  return pending;
}
struct Settings {
  bool on = true;
  float volume = 1;
};
Settings& Current() {
  static Settings settings;
  return settings;
}
}  // namespace

void SetSoundOn(bool on) {
  Current().on = on;
}
bool SoundOn() {
  return Current().on;
}
void SetVolume(float volume) {
  // NaN reads as silent rather than poisoning the mixer's volume.
  Current().volume = volume >= 0 ? (volume <= 1 ? volume : 1.0f) : 0.0f;
}
float Volume() {
  return Current().volume;
}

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
