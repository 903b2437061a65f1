// What the real game window costs while the player looks: starts the built `skirmish` as a player
// would (SDL's offscreen video driver without a display, x11 with one) and, for each of
//   - the still placement screen of a level (the tutorial behind the player, nothing touched);
//   - a running battle (`watch`: the battle screen over a battle of eight on the last level),
// lets it settle, then takes the process's CPU time (user + system, all threads, /proc) over the
// measured seconds and ends it with SIGTERM. The window logs the frames it stepped and drew over
// the whole run. Min and median of --runs launches.
//   idle_bench [--exe build/src/skirmish] [--runs 5] [--seconds 10] [--settle 2] [--level 2]
//              [--watch-level 14] [--army A] [-- args]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/config/GameData.h"
#include "platform/host/Runtime.h"

namespace {

struct Sample {
  bool ok = false;
  double cpuSeconds = 0;  // over the measured seconds
  long stepped = 0, drawn = 0;
  double wallSeconds = 0;  // of the whole run
};

// User + system seconds of every thread of `pid` so far; < 0 when it cannot be read.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name is in parentheses and may hold spaces: fields count from after it.
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::atol(field.c_str());
    if (i == 15) stime = std::atol(field.c_str());
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The window's own count from its log line "window: N frames stepped, M drawn".
bool ReadFrames(const std::filesystem::path& log, long& stepped, long& drawn) {
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);)
    if (std::sscanf(line.c_str(), "window: %ld frames stepped, %ld drawn", &stepped, &drawn) == 2)
      return true;
  return false;
}

Sample Run(const std::string& exe, const std::vector<std::string>& args, double settle, double seconds,
           const std::filesystem::path& log) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(exe.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid < 0) return {};
  if (pid == 0) {
    if (std::FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), STDOUT_FILENO);
    if (std::FILE* err = std::fopen(log.c_str(), "w")) dup2(fileno(err), STDERR_FILENO);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(settle));
  const double before = CpuSeconds(pid);
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double after = CpuSeconds(pid);
  kill(pid, SIGTERM);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return {};
  Sample s;
  s.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  s.cpuSeconds = after - before;
  s.ok = before >= 0 && after >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
         ReadFrames(log, s.stepped, s.drawn);
  return s;
}

template <class F>
void Report(const char* what, std::vector<Sample> runs, double seconds, F key) {
  std::sort(runs.begin(), runs.end(), [&](const Sample& a, const Sample& b) { return key(a) < key(b); });
  const Sample& lo = runs.front();
  const Sample& mid = runs[runs.size() / 2];
  auto line = [&](const char* which, const Sample& s) {
    std::printf(
        "  %-6s %5.3f s CPU in %.0f s (%5.2f %% of a core); %ld frames drawn of %ld stepped in %.1f s\n",
        which, s.cpuSeconds, seconds, 100 * s.cpuSeconds / seconds, s.drawn, s.stepped, s.wallSeconds);
  };
  std::printf("%s (%zu runs)\n", what, runs.size());
  line("min", lo);
  line("median", mid);
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string a, b, c;
  in >> a >> b >> c;
  return a + " " + b + " " + c;
}

}  // namespace

int main(int argc, char** argv) {
  std::error_code ec;
  std::string exe =
      (std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "src" / "skirmish")
          .string();
  int runs = 5, level = 2, watchLevel = 14;
  double seconds = 10, settle = 2;
  // An army the last level's budget buys, as startup_bench fields it.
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
    else if (a == "--seconds")
      seconds = std::max(1.0, std::atof(next().c_str()));
    else if (a == "--settle")
      settle = std::max(0.5, std::atof(next().c_str()));
    else if (a == "--level")
      level = std::max(1, std::atoi(next().c_str()));
    else if (a == "--watch-level")
      watchLevel = std::max(1, std::atoi(next().c_str()));
    else if (a == "--army")
      army = next();
    else if (a == "--")
      extra.assign(argv + i + 1, argv + argc), i = argc;
    else {
      std::fprintf(stderr, "idle_bench: unknown argument %s\n", a.c_str());
      return 2;
    }
  }
  // The player's files go to a scratch folder, never to the real ones.
  const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "skirmish-idle-bench";
  std::filesystem::create_directories(scratch);
  setenv("XDG_DATA_HOME", scratch.c_str(), 1);
  setenv("XDG_STATE_HOME", scratch.c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const char* display = std::getenv("DISPLAY");
  if (!std::getenv("SDL_VIDEODRIVER"))
    setenv("SDL_VIDEODRIVER", display && *display ? "x11" : "offscreen", 1);
  const std::string prefs = (scratch / "prefs.sqlite").string();
  const std::filesystem::path log = scratch / "log.txt";

  // A player past the tutorial, on the level asked for (counted from 1, as the game shows it).
  std::filesystem::remove(prefs, ec);
  {
    host::RuntimeOptions o;
    o.prefsFile = prefs;
    host::Runtime store(o);
    game::GameData seen;
    seen.tutorial = 1 << 20;
    seen.level = level - 1;
    store.Prefs().SetString(game::GameData::KEY, seen.ToSavedText());
  }

  // Offscreen, a window opens only for a bounded run.
  std::vector<std::string> common = {"--prefs", prefs, "--verbose", "--frames", "1000000000"};
  common.insert(common.end(), extra.begin(), extra.end());
  std::vector<std::string> still = common;
  std::vector<std::string> battle = common;
  for (const std::string& a : {std::string("watch"), std::string("--level"), std::to_string(watchLevel),
                               std::string("--army"), army})
    battle.push_back(a);

  std::printf("video driver %s, load average %s\n", std::getenv("SDL_VIDEODRIVER"), LoadAverage().c_str());
  struct Case {
    std::string what;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"still placement screen, level " + std::to_string(level), still},
      {"running battle, level " + std::to_string(watchLevel), battle},
  };
  for (const Case& c : cases) {
    std::vector<Sample> samples;
    for (int i = 0; i < runs; ++i) {
      Sample s = Run(exe, c.args, settle, seconds, log);
      if (!s.ok) {
        std::fprintf(stderr, "idle_bench: %s: the run failed (see %s)\n", c.what.c_str(), log.c_str());
        return 1;
      }
      samples.push_back(s);
    }
    Report(c.what.c_str(), samples, seconds, [](const Sample& s) { return s.cpuSeconds; });
  }
  std::printf("load average after: %s\n", LoadAverage().c_str());
  return 0;
}
