// How interface templates describe the host's own components (cameras, colliders, tweens),
// which carry no describe member of their own.
#pragma once

#include "platform/host/Camera.h"
#include "platform/host/Collider.h"
#include "platform/host/Easing.h"
#include "platform/host/Tween.h"
#include "platform/records/Describe.h"

namespace host {

// Declared in the enum's own namespace, so argument-dependent lookup finds it from an Ease value.
inline records::EnumDesc describeEnum(Ease) {
  static constexpr std::string_view names[] = {"Linear",    "EaseIn",   "EaseOut",
                                               "EaseInOut", "BounceIn", "BounceOut"};
  return {"Ease", names};
}

}  // namespace host

namespace records {

// The culling mask is not listed, so a template entry that names it is refused as an unknown
// member.
template <>
struct External<host::Camera> {
  template <class V>
  static void describe(V& v, host::Camera& c) {
    v("orthographicSize", c.orthographicSize);
    v("nearClip", c.nearClip);
    v("farClip", c.farClip);
    v("order", c.order);
    v("clearBackground", c.clearBackground);
    v("background", c.background);
  }
};

// `enabled` is listed here, so an entry can set it; the camera and tween descriptions offer no
// such member.
template <>
struct External<host::BoxCollider> {
  template <class V>
  static void describe(V& v, host::BoxCollider& c) {
    v("enabled", c.enabled);
    v("center", c.center);
    v("size", c.size);
  }
};

// Called by both tween descriptions below, so a member added here becomes available to both types
// under the same name.
template <class V>
void DescribeTween(V& v, host::Tween& t) {
  v("duration", t.duration);
  v("delay", t.delay);
  v("ease", t.ease);
  v("ignoreTimeScale", t.ignoreTimeScale);
  v("onFinishedMessages", t.onFinishedMessages);
}

template <>
struct External<host::TweenPosition> {
  template <class V>
  static void describe(V& v, host::TweenPosition& t) {
    DescribeTween(v, t);
    v("from", t.from);
    v("to", t.to);
    v("worldSpace", t.worldSpace);
  }
};

// Takes no "worldSpace": that member is accepted for a TweenPosition and refused here.
template <>
struct External<host::TweenAlpha> {
  template <class V>
  static void describe(V& v, host::TweenAlpha& t) {
    DescribeTween(v, t);
    v("from", t.from);
    v("to", t.to);
  }
};

}  // namespace records
