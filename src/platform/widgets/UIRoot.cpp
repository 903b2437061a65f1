/*
 * Fits the interface to the window and works out which part of it is free. VisibleSize is the base
 * of the other sums: Fit scales the root by it, and PixelsPerUnit and FreeArea derive from it.
 * Anchors register through Reserve and Release, and EdgeInset reads their current size on demand.
 */
#include "platform/widgets/UIRoot.h"

#include <algorithm>

#include "platform/host/Camera.h"
#include "platform/host/Runtime.h"
#include "platform/widgets/Widget.h"

namespace widgets {

host::Ref<UIRoot> UIRoot::instance;

void UIRoot::OnCreated() {
  // The first root created holds the instance; a second leaves it alone, and OnDestroyed clears it
  // only for its holder.
  if (!instance) instance = host::Ref<UIRoot>(this);
  Fit();
}

void UIRoot::OnFirstFrame() {
  if (!Object().Parent()) Object().KeepAcrossScenes();
  Fit();
}

void UIRoot::OnDestroyed() {
  if (instance.Get() == this) instance.Reset();
}

host::Vec2 UIRoot::VisibleSize() const {
  const host::ScreenSize& s = GetRuntime().Screen();
  // A window of zero size counts as one pixel, which keeps the scale above zero for the divisions
  // below.
  float w = static_cast<float>(std::max(s.width, 1)), h = static_cast<float>(std::max(s.height, 1));
  // The tighter side sets the scale: at 1920×1080 with both minimums 720 it is min(2.67, 1.5) =
  // 1.5, so 1280×720 units are visible.
  float scale = std::min(w / std::max(minWidth, 1.0f), h / std::max(minHeight, 1.0f));
  return {w / scale, h / scale};
}

float UIRoot::PixelsPerUnit() const {
  return static_cast<float>(std::max(GetRuntime().Screen().height, 1)) / VisibleSize().y;
}

float UIRoot::EdgeInset(Edge edge) const {
  // The largest strip counts, not the sum: strips of 80 and 50 units on one edge keep 80 clear.
  float inset = 0;
  for (const host::Ref<Anchor>& a : strips_) {
    const Anchor* strip = a.Get();
    if (!strip || !strip->IsActiveAndEnabled() || strip->ReservedEdge() != edge) continue;
    if (const auto* w = strip->Object().GetComponent<Widget>())
      inset = std::max(inset, w->size.y + strip->offset.y);
  }
  return inset;
}

UIRoot::Area UIRoot::FreeArea() const {
  const host::Vec2 half = VisibleSize() * 0.5f;
  return {{-half.x, -half.y + EdgeInset(Edge::Bottom)}, {half.x, half.y - EdgeInset(Edge::Top)}};
}

void UIRoot::Reserve(Anchor& strip) {
  Release(strip);
  strips_.emplace_back(&strip);
}

void UIRoot::Release(Anchor& strip) {
  std::erase_if(strips_, [&](const host::Ref<Anchor>& a) { return !a || a.Get() == &strip; });
}

void UIRoot::Fit() {
  float k = 2.0f / VisibleSize().y;
  Object().SetLocalScale({k, k, k});
  for (host::Camera* cam : Object().GetComponentsInChildren<host::Camera>(true)) cam->orthographicSize = 1;
  for (Widget* w : Object().GetComponentsInChildren<Widget>(false))
    if (w->fitCollider) w->FitCollider();
}

}  // namespace widgets
