// Scenes by build index. Index 0 is the boot scene; the game registers one builder per scene.
// Loading is asynchronous: the load finishes at the end of a later frame, replacing every object
// that is not kept across scenes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {

class Runtime;

struct SceneInfo {
  std::string name;
  std::function<void(Runtime&)> build;  // creates the scene's objects
};

class SceneLoad {
 public:
  int buildIndex = -1;
  bool isDone = false;
  bool failed = false;  // no such scene: nothing was replaced

  // Runs once the scene is loaded (at once when it already is).
  void OnCompleted(std::function<void(SceneLoad&)> callback);

 private:
  friend class Runtime;
  double requestedAt = 0;  // unscaled time
  std::vector<std::function<void(SceneLoad&)>> callbacks;
};

}  // namespace host
