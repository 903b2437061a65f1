/*
 * Loads sounds through SDL_mixer the first time they are played and keeps them by the path asked
 * for. open_ is set only once both the audio subsystem and the device are up, and playing, volume
 * and shutdown depend on it.
 */
#include "frontend/window/SoundPlayer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/host/Assets.h"

namespace frontend {

struct SoundPlayer::Chunk {
  Mix_Chunk* chunk = nullptr;
  ~Chunk() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

SoundPlayer::SoundPlayer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
    // Balances the start above, as the destructor does so only when open_ is set.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
}

SoundPlayer::~SoundPlayer() {
  // Chunks must be freed while the mixer is still open.
  chunks_.clear();
  if (!open_) return;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundPlayer::Chunk* SoundPlayer::Load(std::string_view resourcePath) {
  if (auto it = chunks_.find(resourcePath); it != chunks_.end()) return it->second.get();
  auto chunk = std::make_unique<Chunk>();
  for (std::string_view ending : {"", ".wav", ".ogg"}) {
    std::string path = std::string(resourcePath) + std::string(ending);
    if (!host::Assets::IsSafeResourcePath(path)) break;  // outside the resource folder, whatever the ending
    std::optional<std::string> bytes = host::Assets::ReadText(path);
    if (!bytes) continue;
    // The final 1 has SDL_mixer close the stream; the decoded chunk has its own memory, so `bytes`
    // may go afterwards.
    chunk->chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (chunk->chunk) break;
  }
  // Missing sounds are remembered too, so a bad path costs one look.
  Chunk* out = chunk.get();
  chunks_.emplace(std::string(resourcePath), std::move(chunk));
  return out;
}

bool SoundPlayer::Play(std::string_view resourcePath) {
  if (!open_) return false;
  Chunk* c = Load(resourcePath);
  if (!c || !c->chunk) return false;
  // Channel -1 means the first free one; with all of them busy the sound is dropped and this
  // returns false.
  return Mix_PlayChannel(-1, c->chunk, 0) >= 0;
}

}  // namespace frontend

namespace frontend {

void SoundPlayer::SetVolume(float volume) {
  if (!open_) return;
  volume = std::clamp(volume, 0.0f, 1.0f);
  // MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
  Mix_Volume(-1, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

}  // namespace frontend
