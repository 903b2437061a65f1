/*
 * Moves a factor between 0 and 1 on each tick, eases it and lets the concrete tween apply it as a
 * position, alpha or camera size. Each Begin reuses the object's tween of that type or adds one,
 * sets its range, applies the start and plays it forward. At the end the tween disables itself,
 * then runs its callbacks and sends its messages.
 */
#include "platform/host/Tween.h"

#include <algorithm>
#include <utility>

#include "platform/host/Camera.h"
#include "platform/host/Runtime.h"

namespace host {

Ref<Tween> Tween::current;

// The factor is kept, so reversing halfway continues from there; the delay starts anew.
void Tween::Play(bool forward) {
  direction_ = forward ? 1.0f : -1.0f;
  delayLeft_ = delay;
  SetEnabled(true);
}

void Tween::Sample(float f) {
  factor_ = std::clamp(f, 0.0f, 1.0f);
  Apply(ApplyEase(ease, factor_));
}

void Tween::ResetToBeginning() {
  Sample(direction_ > 0 ? 0.0f : 1.0f);
}

void Tween::OnTick() {
  const Time& t = GetRuntime().GetTime();
  float dt = ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime;
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    // The time left over after the delay goes into the motion: with 0.1 s to wait and a tick of
    // 0.25 s, 0.15 s is played.
    dt = -delayLeft_;
  }
  // A duration of 0 or less completes in a single step.
  float step = duration > 0 ? dt / duration : 1.0f;
  float next = factor_ + step * direction_;
  bool finished = direction_ > 0 ? next >= 1.0f : next <= 0.0f;
  Sample(next);
  if (!finished) return;
  // Disabled before the callbacks, so one that plays this tween again is not overruled.
  SetEnabled(false);
  Ref<Tween> self(this);
  Ref<Tween> outer = std::exchange(current, self);
  auto callbacks = onFinished_;  // a callback may clear or add callbacks
  for (auto& cb : callbacks) {
    cb();
    if (!self) break;
  }
  auto messages = onFinishedMessages;  // a handler may change the list
  for (auto& op : messages) {
    if (!self) break;
    Object().SendMessageUpwards(op);
  }
  current = outer;
}

template <class T>
static T& GetOrAdd(SceneObject& object) {
  if (auto* t = object.GetComponent<T>()) return *t;
  return object.AddComponent<T>();
}

// A reused tween keeps its other settings, such as delay, ease and callbacks.
TweenPosition& TweenPosition::Begin(SceneObject& object, float duration, Vec3 to, bool worldSpace) {
  auto& tw = GetOrAdd<TweenPosition>(object);
  tw.worldSpace = worldSpace;
  tw.from = worldSpace ? object.Position() : object.LocalPosition();
  tw.to = to;
  tw.duration = duration;
  // Rewinds a reused tween, whose factor may still be at 1 from its last run.
  tw.Sample(0);
  tw.PlayForward();
  return tw;
}

void TweenPosition::Apply(float f) {
  Vec3 p = Lerp(from, to, f);
  if (worldSpace)
    Object().SetPosition(p);
  else
    Object().SetLocalPosition(p);
}

float TweenAlpha::CurrentAlpha(const SceneObject& object) {
  for (auto& c : object.Components())
    if (auto* a = dynamic_cast<AlphaTarget*>(c.get())) return a->GetAlpha();
  // An object without an alpha target counts as fully opaque.
  return 1;
}

TweenAlpha& TweenAlpha::Begin(SceneObject& object, float duration, float alpha) {
  auto& tw = GetOrAdd<TweenAlpha>(object);
  tw.from = CurrentAlpha(object);
  tw.to = alpha;
  tw.duration = duration;
  tw.Sample(0);
  tw.PlayForward();
  return tw;
}

void TweenAlpha::Apply(float f) {
  for (auto& c : Object().Components())
    if (auto* a = dynamic_cast<AlphaTarget*>(c.get())) {
      a->SetAlpha(Lerp(from, to, f));
      // Only the first target is set, the same one CurrentAlpha reads.
      return;
    }
}

TweenOrthoSize& TweenOrthoSize::Begin(SceneObject& object, float duration, float size) {
  auto& tw = GetOrAdd<TweenOrthoSize>(object);
  // Without a camera `from` keeps its earlier value, and Apply has no effect.
  if (auto* cam = object.GetComponent<Camera>()) tw.from = cam->orthographicSize;
  tw.to = size;
  tw.duration = duration;
  tw.Sample(0);
  tw.PlayForward();
  return tw;
}

void TweenOrthoSize::Apply(float f) {
  if (auto* cam = Object().GetComponent<Camera>()) cam->orthographicSize = Lerp(from, to, f);
}

}  // namespace host
