// Start-up and memory of the real game: starts the built `skirmish` as a player would, under
// SDL's offscreen video driver when no display is set (the x11 one when DISPLAY is), and reports
//   - start-up: wall time from launch until `skirmish --frames 1` has presented its first frame
//     and exited, median of --runs launches;
//   - peak RSS of a drawn battle: `skirmish watch --level 14 --army A --frames F` (the battle
//     screen over a battle of eight against the last level's army), the kernel's high-water mark
//     from wait4().
// Anything after `--` goes to every launch (e.g. `-- --renderer opengl` to compare renderers).
//   startup_bench [--exe build/src/skirmish] [--runs 15] [--frames 300] [--level 14] [--army A]
//                 [-- args]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Launch {
  bool ok = false;
  double ms = 0;
  long peakKb = 0;
};

// Runs `exe args...` with its output thrown away; the wall time and peak RSS of the child.
Launch Run(const std::string& exe, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(exe.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid < 0) return {};
  if (pid == 0) {
    if (std::FILE* null = std::fopen("/dev/null", "w")) {
      dup2(fileno(null), STDOUT_FILENO);
      dup2(fileno(null), STDERR_FILENO);
    }
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return {};
  auto end = std::chrono::steady_clock::now();
  Launch l;
  l.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  l.ms = std::chrono::duration<double, std::milli>(end - start).count();
  l.peakKb = usage.ru_maxrss;
  return l;
}

std::string DefaultExe() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (self.parent_path().parent_path() / "src" / "skirmish").string();
}

}  // namespace

int main(int argc, char** argv) {
  std::string exe = DefaultExe();
  int runs = 15, frames = 300, level = 14;
  // An army the last level's budget buys, as `simulate --level 14 --seed 3` draws it.
  std::string army =
      "Crossbowman@117,Skirmisher@84,Skirmisher@82,Skirmisher@81,Ranger@83,Ranger@121,Defender@115,Knight@"
      "114";
  std::vector<std::string> extra;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--exe")
      exe = next();
    else if (a == "--runs")
      runs = std::max(1, std::atoi(next().c_str()));
    else if (a == "--frames")
      frames = std::max(1, std::atoi(next().c_str()));
    else if (a == "--level")
      level = std::max(1, std::atoi(next().c_str()));
    else if (a == "--army")
      army = next();
    else if (a == "--")
      extra.assign(argv + i + 1, argv + argc), i = argc;
    else {
      std::fprintf(stderr, "startup_bench: unknown argument %s\n", a.c_str());
      return 2;
    }
  }
  // The player's files go to a scratch folder, never to the real ones.
  std::filesystem::path scratch = std::filesystem::temp_directory_path() / "skirmish-startup-bench";
  std::filesystem::create_directories(scratch);
  setenv("XDG_DATA_HOME", scratch.c_str(), 1);
  setenv("XDG_STATE_HOME", scratch.c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const char* display = std::getenv("DISPLAY");
  if (!std::getenv("SDL_VIDEODRIVER"))
    setenv("SDL_VIDEODRIVER", display && *display ? "x11" : "offscreen", 1);
  std::string prefs = (scratch / "prefs.sqlite").string();

  std::vector<std::string> boot = {"--prefs", prefs, "--frames", "1"};
  boot.insert(boot.end(), extra.begin(), extra.end());
  std::vector<double> ms;
  long bootPeak = 0;
  for (int i = 0; i < runs; ++i) {
    Launch l = Run(exe, boot);
    if (!l.ok) {
      std::fprintf(stderr, "startup_bench: %s --frames 1 failed\n", exe.c_str());
      return 1;
    }
    ms.push_back(l.ms);
    bootPeak = std::max(bootPeak, l.peakKb);
  }
  std::sort(ms.begin(), ms.end());

  std::vector<std::string> battle = {
      "--prefs", prefs, "--frames", std::to_string(frames), "watch", "--level", std::to_string(level),
      "--army",  army};
  battle.insert(battle.begin(), extra.begin(), extra.end());
  Launch drawn = Run(exe, battle);
  if (!drawn.ok) {
    std::fprintf(stderr, "startup_bench: %s watch --level %d failed\n", exe.c_str(), level);
    return 1;
  }
  std::printf("video driver %s\n", std::getenv("SDL_VIDEODRIVER"));
  std::printf(
      "start-up to the first presented frame: median %.1f ms over %d runs (min %.1f, max %.1f), "
      "peak RSS %.1f MB\n",
      ms[ms.size() / 2], runs, ms.front(), ms.back(), static_cast<double>(bootPeak) / 1024);
  std::printf("drawn battle (level %d, %d frames): peak RSS %.1f MB, %.0f ms\n", level, frames,
              static_cast<double>(drawn.peakKb) / 1024, drawn.ms);
  return 0;
}
