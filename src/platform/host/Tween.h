// Tweens: a value moved from `from` to `to` over `duration` seconds with an easing. A tween is a
// behaviour that is enabled exactly while it runs. Sample(f) sets the value at factor f at once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/host/Behaviour.h"
#include "platform/host/Easing.h"
#include "platform/host/Math.h"

namespace host {

class Tween : public Behaviour {
 public:
  float duration = 1;  // seconds; 0 jumps to the end on the next tick
  float delay = 0;     // seconds before a play starts moving
  Ease ease = Ease::Linear;
  bool ignoreTimeScale = false;  // run on unscaled time (interface fades during slow motion)

  // Operation names sent when a play reaches its end, after the callbacks: each goes to this
  // object, then up its ancestors until one handles it (a designer's "when the fade is done").
  std::vector<std::string> onFinishedMessages;
  // The tween whose end is being dispatched (its callbacks and messages), none at any other time.
  static Ref<Tween> current;

  Tween() { SetEnabled(false); }
  // A copy keeps the designer data, the messages and where the play stands, but not the
  // callbacks: they capture whoever added them.
  Tween(const Tween& other)
      : Behaviour(other),
        duration(other.duration),
        delay(other.delay),
        ease(other.ease),
        ignoreTimeScale(other.ignoreTimeScale),
        onFinishedMessages(other.onFinishedMessages),
        factor_(other.factor_),
        direction_(other.direction_),
        delayLeft_(other.delayLeft_) {}

  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Play(bool forward);
  // Sets the value at factor f (clamped to [0, 1], then eased). Does not start or stop the tween.
  void Sample(float f);
  // Back to the start of the current direction (factor 0 forward, 1 reverse), sampled there.
  void ResetToBeginning();
  bool Running() const { return Enabled(); }
  float Factor() const { return factor_; }

  // Callbacks run (in order) when a play reaches its end.
  void AddOnFinished(std::function<void()> callback) { onFinished_.push_back(std::move(callback)); }
  void ClearOnFinished() { onFinished_.clear(); }

 protected:
  void OnTick() override;
  virtual void Apply(float easedFactor) = 0;

 private:
  float factor_ = 0;
  float direction_ = 1;
  float delayLeft_ = 0;
  std::vector<std::function<void()>> onFinished_;
};

class TweenPosition : public Tween {
 public:
  Vec3 from, to;
  bool worldSpace = false;  // false: local position

  // Starts a tween on `object` from its current position to `to` (adding the component when
  // missing); returns it.
  static TweenPosition& Begin(SceneObject& object, float duration, Vec3 to, bool worldSpace = false);
  std::unique_ptr<Component> Copy() const override { return std::make_unique<TweenPosition>(*this); }

 protected:
  void Apply(float f) override;
};

// Anything whose transparency a tween can drive (a panel, a sprite).
class AlphaTarget {
 public:
  virtual ~AlphaTarget() = default;
  virtual float GetAlpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

class TweenAlpha : public Tween {
 public:
  float from = 1, to = 1;

  static TweenAlpha& Begin(SceneObject& object, float duration, float alpha);
  // The alpha of the object's first AlphaTarget component, 1 without one.
  static float CurrentAlpha(const SceneObject& object);
  std::unique_ptr<Component> Copy() const override { return std::make_unique<TweenAlpha>(*this); }

 protected:
  void Apply(float f) override;
};

// Drives the orthographic size of the camera on the same object.
class TweenOrthoSize : public Tween {
 public:
  float from = 5, to = 5;

  static TweenOrthoSize& Begin(SceneObject& object, float duration, float size);
  std::unique_ptr<Component> Copy() const override { return std::make_unique<TweenOrthoSize>(*this); }

 protected:
  void Apply(float f) override;
};

}  // namespace host
