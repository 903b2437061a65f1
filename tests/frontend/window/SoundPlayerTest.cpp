// The click and the sound player, on SDL's dummy audio device.
#include <SDL2/SDL.h>

#include <fstream>

#include "frontend/support/FrontendTest.h"
#include "frontend/window/SoundPlayer.h"
#include "platform/host/Assets.h"
#include "platform/host/Log.h"
#include "platform/host/WholeFile.h"

namespace {

class SoundPlayerTest : public frontendtest::FrontendTest {};

TEST_F(SoundPlayerTest, PlaysSoundsInsideTheResourceFolderOnly) {
  frontend::SoundPlayer player;
  ASSERT_TRUE(player.Available());
  struct Case {
    const char* path;
    bool plays;
  };
  // Paths are looked up from the resource folder, with or without the .wav ending. One that climbs
  // out with .. or starts at the file system's root must return false, like a missing or an empty
  // one.
  const Case cases[] = {
      {"Sounds/button", true},         {"Sounds/button.wav", true},
      {"Sounds/no-such-sound", false}, {"../assets/Sounds/button", false},
      {"/etc/passwd", false},          {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(player.Play(c.path), c.plays) << c.path;
  EXPECT_TRUE(player.Play("Sounds/button")) << "a second play of a loaded sound";
}

TEST_F(SoundPlayerTest, ASoundThatIsNotAFileOfASaneSizeStaysQuietAndIsNamed) {
  frontend::SoundPlayer player;
  ASSERT_TRUE(player.Available());
  // The root is shared by the whole process, so the shipped one is kept here and put back at the
  // end.
  const std::filesystem::path shipped = host::Assets::Root();
  testsupport::TempDir assets;
  std::filesystem::create_directories(assets.Path() / "Sounds");
  // Reading /dev/zero never comes to an end, so the kind of file has to be checked before its
  // bytes are read.
  std::filesystem::create_symlink("/dev/zero", assets.Path() / "Sounds" / "zero.wav");
  std::ofstream(assets.Path() / "Sounds" / "big.wav");
  // The file is grown without writing its bytes: 64 * 1024 * 1024 is 67108864, and one more gives
  // the 67108865 in the expected log line.
  std::filesystem::resize_file(assets.Path() / "Sounds" / "big.wav", host::MAX_FILE_BYTES + 1);
  host::Assets::SetRoot(assets.Path());
  const struct {
    const char* path;
    const char* logged;
  } cases[] = {
      {"Sounds/zero", "Sounds/zero.wav: a device, not a regular file"},
      {"Sounds/big", "Sounds/big.wav: larger than 64 MiB (67108865 bytes)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // One capture spans both plays, so looking at the file again would show as a second error.
    host::LogCapture log;
    EXPECT_FALSE(player.Play(c.path));
    EXPECT_FALSE(player.Play(c.path)) << "looked at once";
    EXPECT_EQ(log.Errors(), std::vector<std::string>{c.logged});
  }
  host::Assets::SetRoot(shipped);
}

TEST_F(SoundPlayerTest, WithoutAnAudioDeviceItStaysQuiet) {
  // SDL reads this variable when audio is initialised, so it is set before the player is made.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  frontend::SoundPlayer player;
  EXPECT_FALSE(player.Available());
  EXPECT_FALSE(player.Play("Sounds/button"));
}

TEST_F(SoundPlayerTest, TheClickIsShortAndAudible) {
  auto file = host::Assets::Resolve("Sounds/button.wav");
  ASSERT_TRUE(file);
  SDL_AudioSpec audio{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  ASSERT_NE(SDL_LoadWAV(file->string().c_str(), &audio, &data, &bytes), nullptr) << SDL_GetError();
  ASSERT_EQ(audio.format, AUDIO_S16LSB);
  // Two bytes to a sample, shared among the channels: 8820 bytes of mono at 44100 Hz are 4410
  // samples, or 0.1 seconds.
  size_t samples = bytes / 2 / audio.channels;
  double seconds = static_cast<double>(samples) / audio.freq;
  int peak = 0;
  for (size_t i = 0; i < bytes / 2; ++i)
    peak = std::max(peak, std::abs(int(reinterpret_cast<Sint16*>(data)[i])));
  SDL_FreeWAV(data);
  EXPECT_GT(seconds, 0.01);
  EXPECT_LT(seconds, 0.2);
  EXPECT_GT(peak, 8000);
}

}  // namespace
