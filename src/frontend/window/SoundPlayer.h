// Short sounds by resource path ("Sounds/button"), through SDL_mixer. Without an audio device
// it stays silent and says so through Available(); playing then does nothing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace frontend {

class SoundPlayer {
 public:
  SoundPlayer();
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  bool Available() const { return open_; }
  // Plays the sound at `resourcePath` inside the resource folder, with or without its ".wav" or
  // ".ogg" ending; false when there is no device, no such sound, or the path leaves the folder.
  bool Play(std::string_view resourcePath);
  // Every channel's volume, 0 (silent) to 1 (full); sounds already playing follow at once.
  void SetVolume(float volume);

 private:
  struct Chunk;
  Chunk* Load(std::string_view resourcePath);

  bool open_ = false;
  std::map<std::string, std::unique_ptr<Chunk>, std::less<>> chunks_;
};

}  // namespace frontend
