// Steps a runtime without a window: fixed frame times and scripted input, for tests and tools.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/host/Runtime.h"

namespace host {

class HeadlessDriver {
 public:
  explicit HeadlessDriver(Runtime& runtime, float dt = 1.0f / 60.0f) : rt_(runtime), dt_(dt) {}

  Runtime& GetRuntime() { return rt_; }
  float Dt() const { return dt_; }
  void SetDt(float dt) { dt_ = dt; }
  void SetScreenSize(int width, int height) { rt_.SetScreenSize({width, height}); }

  void Step() { rt_.Step(dt_); }
  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }
  // Steps until `seconds` of game time have passed. Frames are capped (a time scale of 0 would
  // never get there); returns false when the cap was hit. Frames after the first are stepped as
  // untouched (Runtime::StepUntouched).
  bool RunFor(double seconds, long maxFrames = 1'000'000);
  // Steps until `done()` holds, checked after every frame, for at most `maxSeconds` of game
  // time (or maxFrames frames); true when it held. `done()` only looks: frames after the first
  // are stepped as untouched (Runtime::StepUntouched).
  bool RunUntil(const std::function<bool()>& done, double maxSeconds, long maxFrames = 1'000'000);

  // Input for the next frame. Screen positions are pixels from the bottom left.
  void PressPointer(Vec2 screen) { rt_.InputEvents().PointerDown(screen); }
  void MovePointer(Vec2 screen) { rt_.InputEvents().PointerMove(screen); }
  void ReleasePointer(Vec2 screen) { rt_.InputEvents().PointerUp(screen); }
  // Press, one frame, release, one frame.
  void Tap(Vec2 screen);
  void PressKey(Key key) { rt_.InputEvents().KeyPressed(key); }
  void TurnWheel(float notches) { rt_.InputEvents().Wheel(notches); }
  // Fingers as a touch screen reports them: the first one down is also the primary pointer
  // until it lifts.
  void PutFingerDown(int64_t id, Vec2 screen);
  void MoveFinger(int64_t id, Vec2 screen);
  void LiftFinger(int64_t id, Vec2 screen);

 private:
  Runtime& rt_;
  float dt_;
  std::optional<int64_t> primaryFinger_;
};

}  // namespace host
