// Sound requests: the game asks for a sound by resource path ("Sounds/button") and the front end
// plays what was asked at the end of each frame. Headless runs only collect them (tests read them).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host::Audio {

void Play(std::string_view resourcePath);
// Everything asked since the last call, in order.
std::vector<std::string> TakeRequests();

// The player's sound settings, which the front end applies: sounds off, and the volume from 0
// (silent) to 1 (full). Requests are queued either way; the front end drops them when off.
void SetSoundOn(bool on);
bool SoundOn();
void SetVolume(float volume);  // clamped to 0..1
float Volume();
// What the front end plays at: 0 when off, else the volume.
inline float Loudness() {
  return SoundOn() ? Volume() : 0.0f;
}

}  // namespace host::Audio
