/*
 * Advances the runtime by fixed frames until a time or condition is reached, and turns scripted
 * taps and fingers into its input events. Input queued beforehand is seen by the next step.
 */
#include "platform/host/HeadlessDriver.h"

namespace host {

bool HeadlessDriver::RunFor(double seconds, long maxFrames) {
  // The small tolerance keeps rounding in the summed frame times from costing an extra frame.
  double end = rt_.GetTime().time + seconds - 1e-9;
  for (long i = 0; i < maxFrames; ++i) {
    if (rt_.GetTime().time >= end) return true;
    if (i == 0)
      Step();
    else
      rt_.StepUntouched(dt_);
  }
  return rt_.GetTime().time >= end;
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& done, double maxSeconds, long maxFrames) {
  double end = rt_.GetTime().time + maxSeconds;
  for (long i = 0; i < maxFrames && rt_.GetTime().time < end; ++i) {
    if (i == 0)
      Step();
    else
      rt_.StepUntouched(dt_);
    // Checked only after a frame, so a condition that already holds still costs one step.
    if (done()) return true;
  }
  return false;
}

void HeadlessDriver::Tap(Vec2 screen) {
  PressPointer(screen);
  Step();
  ReleasePointer(screen);
  Step();
}

void HeadlessDriver::PutFingerDown(int64_t id, Vec2 screen) {
  rt_.InputEvents().FingerDown(id, screen);
  // A later finger stays a finger only; the pointer follows the first until it lifts.
  if (primaryFinger_) return;
  primaryFinger_ = id;
  PressPointer(screen);
}

void HeadlessDriver::MoveFinger(int64_t id, Vec2 screen) {
  rt_.InputEvents().FingerMove(id, screen);
  if (primaryFinger_ == id) MovePointer(screen);
}

void HeadlessDriver::LiftFinger(int64_t id, Vec2 screen) {
  rt_.InputEvents().FingerUp(id);
  if (primaryFinger_ != id) return;
  primaryFinger_.reset();
  ReleasePointer(screen);
}

}  // namespace host
