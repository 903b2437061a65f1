// The host runtime: owns the scene, steps frames, runs callbacks and routines, loads scenes,
// makes objects from templates, answers find-by-path, cameras and ray casts.
//
// One Step(dt), in this order:
//   1. time advances: deltaTime = dt × timeScale; time += deltaTime (unscaled kept beside it)
//   2. the input snapshot is taken
//   3. OnFirstFrame for every behaviour that has not had it, in creation order (objects made
//      during this phase get theirs in the same phase)
//   4. OnTick for every active, enabled behaviour, in hierarchy order
//   5. routines whose wait is over resume (next frame, or game time reached)
//   6. the draw callback runs (front end only)
//   7. routines waiting for the end of the frame resume
//   8. objects marked for the end of the frame, or whose delay ran out, are destroyed; scene
//      loads finish
//
// There is one runtime per process at a time; Runtime::Current() reaches it from code that has
// no object at hand (static game operations, routine waits).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/Behaviour.h"
#include "platform/host/Camera.h"
#include "platform/host/Collider.h"
#include "platform/host/Input.h"
#include "platform/host/PreferenceStore.h"
#include "platform/host/SceneObject.h"
#include "platform/host/Scenes.h"
#include "platform/host/Scheduler.h"
#include "platform/host/Templates.h"

namespace host {

struct Time {
  double time = 0;      // game seconds since start, scaled
  float deltaTime = 0;  // game seconds of this frame
  double unscaledTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  long frameCount = 0;  // frames stepped so far
};

// Settings the front end honours.
struct HostSettings {
  int targetFrameRate = -1;  // -1: as fast as the platform goes
  int vSyncCount = 1;        // 0: off
  bool screenNeverSleeps = false;
  bool fog = false;           // the scene's fog, toggled by the game
  bool highContrast = false;  // texts with stronger dark edges, and no fog over the field
  bool fullScreen = false;    // the window covers the screen; the front end follows changes at once
  bool canQuit = true;        // the game may close itself (a browser page has nothing to close to)

  // Fog hides what a high-contrast look is for.
  bool FogShown() const { return fog && !highContrast; }
};

struct RuntimeOptions {
  std::string prefsFile;                                           // "" → PreferenceStore::DefaultFile()
  int prefsBusyMilliseconds = PreferenceStore::BUSY_MILLISECONDS;  // tests wait less for a lock
  double minimumSceneLoadSeconds = 0;  // tests stretch loads to see loading screens
  bool playing = true;                 // false: a level is being authored
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool Exists();

  // ---- frame ----
  void Step(float dt);
  const Time& GetTime() const { return time_; }
  void SetTimeScale(float scale) { time_.timeScale = scale; }
  bool IsPlaying() const { return options_.playing; }
  const InputSnapshot& Input() const { return input_; }
  InputQueue& InputEvents() { return inputQueue_; }
  const ScreenSize& Screen() const { return screen_; }
  // The front end (its window or offscreen canvas) or the headless driver reports the screen;
  // every camera takes it.
  void SetScreenSize(ScreenSize size);
  HostSettings& Settings() { return settings_; }
  const HostSettings& Settings() const { return settings_; }
  PreferenceStore& Prefs() { return *prefs_; }
  Templates& GetTemplates() { return templates_; }
  Scheduler& Routines() { return scheduler_; }
  void SetDrawCallback(std::function<void()> draw) { draw_ = std::move(draw); }
  // Headless runs: a frame in which nothing but waiting would happen (no input, no first frame,
  // no routine, destroy or load due, every tick waits) only advances time, so course, result
  // and game time stay those of stepping every frame. Never while a draw callback is set.
  void SetSkipWaitingFrames(bool skip) { skipWaiting_ = skip; }
  // Step, for a caller that has done nothing to the scene since its last Step (a loop that only
  // looks between frames): after a skipped frame, the next one is skipped again without asking
  // every behaviour, when only the clock has moved and no routine or destroy has fallen due.
  void StepUntouched(float dt);
  long SkippedFrames() const { return skippedFrames_; }
  // False keeps every behaviour awake (Behaviour::Sleep does nothing): a run that proves
  // sleeping changes nothing compares against one without it.
  void SetSleeping(bool allowed) { sleeping_ = allowed; }

  // ---- objects ----
  // A new, empty, active object under `parent` (nullptr: top level).
  Ref<SceneObject> CreateObject(std::string name, SceneObject* parent = nullptr);
  // An object made from the template at `path`; none when there is no such template.
  Ref<SceneObject> Instantiate(std::string_view path, SceneObject* parent = nullptr);
  // A deep copy of `original` under `parent` (nullptr: top level): name, layer, active flag,
  // local transform, every component through Component::Copy and every child in order. It
  // wakes up like any new object. A subtree made from a template with a component that cannot
  // be copied is made from that template again instead; elsewhere such a component is left out
  // with an error.
  Ref<SceneObject> Clone(const SceneObject& original, SceneObject* parent);
  // At the end of this frame, or after `delaySeconds` of game time (of real time with
  // `realTime`: an interface fade goes on while game time stands still).
  void Destroy(SceneObject& object, float delaySeconds = 0, bool realTime = false);
  void DestroyImmediate(SceneObject& object);

  std::vector<SceneObject*> TopLevelObjects() const { return root_->Children(); }
  // "a/b/c" from a top-level object, through active objects only.
  SceneObject* Find(std::string_view path) const;
  // Every active, enabled behaviour of type T in hierarchy order.
  template <class T>
  std::vector<T*> FindAll() const {
    return root_->GetComponentsInChildren<T>(false);
  }
  template <class T>
  T* FindFirst() const {
    return root_->GetComponentInChildren<T>(false);
  }

  // ---- scenes ----
  void AddScene(SceneInfo scene);
  int SceneCount() const { return static_cast<int>(scenes_.size()); }
  int ActiveSceneIndex() const { return activeScene_; }
  std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
  // Replaces the scene now (tools and tests); false when there is no such scene.
  bool LoadScene(int buildIndex);

  // ---- cameras and ray casts ----
  // Active cameras sorted by their order (battlefield first, interface second).
  std::vector<Camera*> Cameras() const;
  // The camera marked main, else the first active one; nullptr when there is none.
  Camera* MainCamera() const;
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) const;

  // ---- application ----
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }
  // The game's own pause, from the next frame on: game time stands still, and only objects kept
  // across scenes (the interface) get first frames and ticks; routines and game-time destroys
  // wait. Frames keep being drawn and taking input. The next scene starts unheld.
  void HoldScene(bool held) { holdRequested_ = held; }
  bool SceneHeld() const { return holdRequested_; }
  void Quit();
  bool QuitRequested() const { return quitRequested_; }
  // The player asks to close: true when every behaviour lets them (see Behaviour::MayQuit).
  // Does not quit by itself.
  bool AskToQuit();

  // ---- used by SceneObject and Behaviour ----
  void Awaken(SceneObject& object);
  void ActivationChanged(SceneObject& object, bool nowActive);
  // The object moved in the hierarchy (a new parent or sibling place): its ticks move with it.
  void HierarchyMoved(SceneObject& object);
  void BehaviourEnabledChanged(Behaviour& b);
  void ComponentAttached(Component& c);
  void Sleep(Behaviour& b);
  void Wake(Behaviour& b);

 private:
  struct DelayedDestroy {
    Ref<SceneObject> object;
    double at;  // game time (real time with `realTime`); < 0: end of this frame
    bool realTime = false;
  };
  bool Due(const DelayedDestroy& d) const;
  // Whether `b` runs in a held frame: it is on an object kept across scenes.
  bool RunsWhileHeld(const Behaviour& b) const;
  bool MayRun(const Behaviour& b) const;
  bool OnlyWaits() const;  // this frame, time advanced and input taken, would do nothing else
  // The same after a skipped frame with nothing done since: only what the clock can change.
  bool StillOnlyWaits(float dt) const;
  bool DestroyDue() const;
  void CallEnabled(Behaviour& b);
  void CallDisabled(Behaviour& b);
  void RunFirstFrames();
  void RunTicks();
  void AddFirstFrame(Behaviour& b);
  void AddTick(Behaviour& b);
  void RemoveTick(Behaviour& b);
  void RunDestroys();
  void FinishSceneLoads();
  void ReplaceScene(int buildIndex);
  void FreeGraveyard();
  SceneObject* TopLevel() const;
  // In the scene (not a detached template, a scene being built or the graveyard) and active.
  bool InSceneAndActive(const SceneObject& o) const;
  static bool InHierarchyOrder(const Component& a, const Component& b);
  void PruneColliders();  // where top-level objects go: the scene, or a scene being built
  // A detached tree from the template at `path` (no callbacks run); nullptr without one.
  std::unique_ptr<SceneObject> BuildFromTemplate(std::string_view path);
  struct CopyPass;
  std::unique_ptr<SceneObject> CopyTree(const SceneObject& original, CopyPass& pass);
  void Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent);
  template <class F>
  void ForEachBehaviour(SceneObject& from, bool activeOnly, F&& f);
  // The application callbacks (pause, quit) reach every created behaviour.
  template <class F>
  void ForEachAppListener(F&& f);

  RuntimeOptions options_;
  Time time_;
  InputQueue inputQueue_;
  InputSnapshot input_;
  ScreenSize screen_;
  std::vector<Ref<Camera>> cameras_;  // every camera made, alive or not; pruned on use
  // Every collider made, in the order made; gone ones pruned on use. Ray casts and the camera
  // list look at these instead of walking the scene.
  std::vector<Ref<Collider>> colliders_;
  size_t collidersPruned_ = 0;  // the list's length after it was last pruned
  HostSettings settings_;
  std::unique_ptr<PreferenceStore> prefs_;
  Templates templates_;
  Scheduler scheduler_;
  std::unique_ptr<SceneObject> root_;
  std::unique_ptr<SceneObject> staging_;
  std::vector<std::unique_ptr<SceneObject>> graveyard_;
  // First frames to run, in creation order: enabled, active behaviours that have not had theirs.
  struct FirstFrame {
    Ref<Behaviour> behaviour;
    std::uint64_t creation;
  };
  std::vector<FirstFrame> firstFrames_;
  size_t firstFrameAt_ = SIZE_MAX;  // the entry whose first frame runs now; SIZE_MAX between passes
  std::uint64_t creations_ = 0;
  // Enabled, active behaviours past their first frame whose class overrides OnTick, in hierarchy
  // order; kept up to date by CallEnabled, CallDisabled, first frames and HierarchyMoved.
  std::vector<Behaviour*> ticks_;
  std::vector<Behaviour*> ticking_;  // this frame's ticks, as the frame began them (and woken)
  size_t tickAt_ = SIZE_MAX;         // the entry of ticking_ that ticks now; SIZE_MAX between passes
  std::uint64_t tickPass_ = 0;       // counts tick passes
  bool sleeping_ = true;
  std::vector<DelayedDestroy> destroys_;
  std::vector<SceneInfo> scenes_;
  int activeScene_ = -1;
  std::vector<std::shared_ptr<SceneLoad>> loads_;
  std::function<void()> draw_;
  bool paused_ = false;
  bool holdRequested_ = false;
  bool held_ = false;  // this frame is held (holdRequested_ as the frame began)
  bool quitRequested_ = false;
  bool skipWaiting_ = false;
  long skippedFrames_ = 0;
  bool untouched_ = false;  // this Step comes from StepUntouched
  // The frame length and time scale of the last frame when it was skipped.
  struct Skipped {
    float dt, timeScale;
  };
  std::optional<Skipped> lastSkipped_;
  mutable size_t busyHint_ = 0;  // a place in ticks_, only a guess
  friend class SceneObject;
};

}  // namespace host
