/*
 * Decides which controls the keys can reach, in what order, and moves and presses the focus among
 * them. Reachability is a hit test at the control's drawn centre, so whatever would block a tap
 * there also blocks the focus. FocusNavigator::Tick runs once per frame: it first repairs a focus
 * that is no longer reachable, then applies movement keys, then tells fields about gaining or
 * losing the focus, and presses last. Handlers may destroy objects, so the focus is held in Refs.
 */
#include "platform/widgets/Focus.h"

#include <algorithm>
#include <cmath>

#include "platform/host/Camera.h"
#include "platform/host/Layers.h"
#include "platform/host/Runtime.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/SortKey.h"
#include "platform/widgets/UIInput.h"
#include "platform/widgets/Widget.h"

namespace widgets {
namespace {

// Earlier focuses kept to go back to: popups rarely stack deeper than this.
constexpr size_t kRemembered = 16;

// The first camera that sees the UI layer. Without one DrawnAt gives nothing, so no control is
// reachable and the focus order is empty.
const host::Camera* InterfaceCamera(const host::Runtime& runtime) {
  for (const host::Camera* c : runtime.Cameras())
    if (c->cullingMask & host::Layers::Mask(host::Layers::UI)) return c;
  return nullptr;
}

// The part of a button or field that decides whether it is a stop; nullptr: not a control.
bool IsControl(const host::SceneObject& o) {
  if (auto* f = o.GetComponent<FocusField>(); f && f->Enabled()) return true;
  auto* b = o.GetComponent<Button>();
  return b && b->Enabled() && b->focusable && (b->isEnabled || !b->onDisabledClick.empty());
}

// Multiplies the enabled panels' alphas from the object up to the root: 0.5 under 0.01 gives
// 0.005, which counts as unseen. The widget's own alpha is not considered.
bool Seen(const host::SceneObject& o) {
  float alpha = 1;
  for (const host::SceneObject* p = &o; p; p = p->Parent())
    if (auto* panel = p->GetComponent<Panel>(); panel && panel->Enabled()) alpha *= panel->alpha;
  return alpha > 0.01f;
}

std::optional<PixelRect> DrawnAt(const host::Runtime& runtime, const host::SceneObject& o) {
  const host::Camera* cam = InterfaceCamera(runtime);
  const auto* w = o.GetComponent<Widget>();
  if (!cam || !w) return std::nullopt;
  const WorldRect r = w->GetWorldRect();
  const host::Vec3 a = cam->WorldToScreen(r.min), b = cam->WorldToScreen(r.max);
  const float h = static_cast<float>(runtime.Screen().height);
  const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
  const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  // The camera's y runs up and PixelRect's runs down: on a 720-pixel screen, a control from y 100
  // to 160 has its top at 720 - 160 = 560. Centre turns this back, giving 720 - 590 = 130.
  return PixelRect{x0, h - y1, x1 - x0, y1 - y0};
}

host::Vec2 Centre(const PixelRect& r, int screenHeight) {
  return {r.x + r.w / 2, static_cast<float>(screenHeight) - (r.y + r.h / 2)};  // from the bottom left
}

bool ReachableAt(const host::Runtime& runtime, const host::SceneObject& o, const PixelRect& rect) {
  if (!o.ActiveInHierarchy() || !IsControl(o) || !Seen(o)) return false;
  const host::Vec2 c = Centre(rect, runtime.Screen().height);
  if (c.x < 0 || c.y < 0 || c.x > runtime.Screen().width || c.y > runtime.Screen().height) return false;
  const host::SceneObject* top = HitTest(runtime, c);
  if (o.GetComponent<FocusField>()) return top == nullptr;  // the field takes what the interface leaves
  // A hit on a child, such as the button's label, counts as a hit on the button.
  return top && (top == &o || top->IsDescendantOf(o));
}

}  // namespace

void FocusField::SetFocused(bool focused) {
  // Listeners hear changes only, which lets Tick call this every frame.
  if (focused == focused_) return;
  focused_ = focused;
  OnFocus.Raise(focused);
}

bool Reachable(const host::Runtime& runtime, const host::SceneObject& object) {
  std::optional<PixelRect> rect = DrawnAt(runtime, object);
  return rect && ReachableAt(runtime, object, *rect);
}

std::vector<FocusStop> FocusOrder(const host::Runtime& runtime) {
  std::vector<FocusStop> stops;
  WalkInterface(runtime, host::Layers::Mask(host::Layers::UI), [&](host::SceneObject& o, const Panel*, int) {
    if (!IsControl(o)) return;
    std::optional<PixelRect> rect = DrawnAt(runtime, o);
    if (!rect || !ReachableAt(runtime, o, *rect)) return;
    auto* b = o.GetComponent<Button>();
    stops.push_back({&o, *rect, b ? b->focusOrder : 0});
  });
  // Groups first, then rows from the top, then left to right.
  std::stable_sort(stops.begin(), stops.end(), [](const FocusStop& a, const FocusStop& b) {
    // Sorting by top edge within a group lets the loop below cut rows off the front one at a time.
    return a.group != b.group ? a.group < b.group : a.rect.y < b.rect.y;
  });
  std::vector<FocusStop> out;
  for (size_t i = 0; i < stops.size();) {
    const FocusStop& first = stops[i];
    size_t end = i + 1;
    // With a first control at y 100 and height 60, one at y 120 of the same height has its centre
    // at 150 and joins the row; one at y 140 has it at 170 and starts the next. Only the bottom
    // needs testing, as tops ascend.
    while (end < stops.size() && stops[end].group == first.group &&
           stops[end].rect.y + stops[end].rect.h / 2 <= first.rect.y + first.rect.h)
      ++end;
    // This may move another stop into the place `first` refers to, so the row's end must be
    // settled before it.
    std::stable_sort(stops.begin() + static_cast<ptrdiff_t>(i), stops.begin() + static_cast<ptrdiff_t>(end),
                     [](const FocusStop& a, const FocusStop& b) {
                       return a.rect.x + a.rect.w / 2 < b.rect.x + b.rect.w / 2;
                     });
    out.insert(out.end(), stops.begin() + static_cast<ptrdiff_t>(i),
               stops.begin() + static_cast<ptrdiff_t>(end));
    i = end;
  }
  return out;
}

// Expects `dir` of length 1. Going up from (100, 100), the point (100, 200) scores 100 and (130,
// 160) scores 60 + 2 × 30 = 120, so the first wins though it is farther up. The starting point
// itself has `along` 0 and is skipped, so callers may pass every stop. On a tie the lower index
// stays.
int NearestInDirection(host::Vec2 from, host::Vec2 dir, const std::vector<host::Vec2>& points) {
  int best = -1;
  float bestScore = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const float dx = points[i].x - from.x, dy = points[i].y - from.y;
    const float along = dx * dir.x + dy * dir.y;
    const float across = std::abs(dx * dir.y - dy * dir.x);
    // Ahead, and more ahead than aside: a control level with this one is not "up" from it.
    if (along <= 0.5f || across > along * 2) continue;
    const float score = along + 2 * across;
    if (best < 0 || score < bestScore) {
      best = static_cast<int>(i);
      bestScore = score;
    }
  }
  return best;
}

void ReleaseOver(host::SceneObject& o) {
  host::Ref<host::SceneObject> alive(&o);
  if (auto* b = o.GetComponent<Button>(); b && b->Enabled()) {
    if (b->isEnabled)
      b->Click();
    else
      b->TapWhileDisabled();
  }
  // The button's click may have destroyed the object, its listener included.
  if (!alive) return;
  if (auto* l = o.GetComponent<EventListener>(); l && l->Enabled()) l->Click();
}

// Press and release happen within one call, so listeners get true, then false, then the click. A
// press handler that destroys the object ends the tap there.
void PressAsTap(host::SceneObject& o) {
  host::Ref<host::SceneObject> alive(&o);
  auto* b = o.GetComponent<Button>();
  auto* l = o.GetComponent<EventListener>();
  if (b && b->isEnabled) b->SetPressed(true);
  if (l) l->Press(true);
  if (!alive) return;
  if (b) b->SetPressed(false);
  if (l) l->Press(false);
  if (alive) ReleaseOver(o);
}

void FocusNavigator::FocusOn(host::SceneObject& object) {
  shown_ = true;
  MoveTo(&object);
}

void FocusNavigator::Hide() {
  shown_ = false;
  // The focus is cleared before the field is told, so a listener asking Shown() already gets
  // nullptr.
  focus_.Reset();
  remembered_.clear();
  if (FocusField* f = field_.Get()) f->SetFocused(false);
  field_.Reset();
}

void FocusNavigator::MoveTo(host::SceneObject* object) {
  focus_ = host::Ref<host::SceneObject>(object);
  // Losing the focus keeps the remembered ones, so Valid can still return to them.
  if (!object) return;
  // Removes dead entries and this object's older one, so each object is held once, at its latest
  // place.
  std::erase_if(remembered_, [&](const host::Ref<host::SceneObject>& r) { return !r || r.Get() == object; });
  remembered_.emplace_back(object);
  if (remembered_.size() > kRemembered) remembered_.erase(remembered_.begin());
}

// When a popup covers focused button A, nothing remembered is reachable and Tick moves to the
// popup's first control, B. Once the popup closes, B fails and the search from the latest back
// finds A.
host::SceneObject* FocusNavigator::Valid(const host::Runtime& runtime) {
  if (host::SceneObject* f = focus_.Get(); f && Reachable(runtime, *f)) return f;
  for (auto it = remembered_.rbegin(); it != remembered_.rend(); ++it)
    if (host::SceneObject* o = it->Get(); o && Reachable(runtime, *o)) return o;
  return nullptr;
}

void FocusNavigator::Tick(const host::Runtime& runtime, const host::InputSnapshot& in) {
  // Comes before the keys, so a key in the same frame as a pointer press shows the ring afresh.
  if (in.pointerDown) Hide();
  using host::Key;
  const bool next = in.KeyDown(Key::Next), previous = in.KeyDown(Key::Previous);
  const host::Vec2 dirs[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  const Key arrows[] = {Key::Up, Key::Down, Key::Left, Key::Right};
  int arrow = -1;
  // With several arrows in one frame the last in this list wins.
  for (int i = 0; i < 4; ++i)
    if (in.KeyDown(arrows[i])) arrow = i;
  // Reads shown_ before the keys below can set it: a Space arriving together with the Tab that
  // first shows the ring presses nothing.
  const bool activate = in.KeyDown(Key::Activate) || (shown_ && in.KeyDown(Key::Space));

  // Screens change under the focus: it follows to what is there now, back to an earlier focus
  // (a popup closed) or, with none, to the first control (a popup opened over it).
  std::vector<FocusStop> order;
  // FocusOrder hit-tests the controls, so it runs at most once a frame and only when needed. The
  // code below reads `order` directly, relying on the stops() call in its condition to have filled
  // it.
  bool ordered = false;
  auto stops = [&]() -> const std::vector<FocusStop>& {
    if (!ordered) order = FocusOrder(runtime);
    ordered = true;
    return order;
  };
  if (shown_) {
    host::SceneObject* valid = Valid(runtime);
    if (!valid && !stops().empty()) valid = stops().front().object;
    // With nothing reachable the focus becomes empty but shown_ stays true, so the ring returns
    // once a control is available.
    if (valid != focus_.Get()) MoveTo(valid);
  }
  if ((next || previous || arrow >= 0) && !stops().empty()) {
    auto at = std::find_if(order.begin(), order.end(),
                           [&](const FocusStop& s) { return s.object == focus_.Get(); });
    if (!shown_ || at == order.end()) {
      // The first key shows the ring; it moves from the next one on.
      shown_ = true;
      MoveTo(previous ? order.back().object : order.front().object);
    } else if (next || previous) {
      const auto n = static_cast<ptrdiff_t>(order.size());
      // Adding n keeps the remainder from going negative: stepping back from 0 of 5 gives (0 - 1 +
      // 5) % 5 = 4.
      const ptrdiff_t i = ((at - order.begin()) + (next ? 1 : -1) + n) % n;
      MoveTo(order[static_cast<size_t>(i)].object);
    } else if (auto* field = focus_->GetComponent<FocusField>()) {
      field->OnMove.Raise(dirs[arrow]);
    } else {
      const int h = runtime.Screen().height;
      std::vector<host::Vec2> points;
      for (const FocusStop& s : order) points.push_back(Centre(s.rect, h));
      const int best = NearestInDirection(Centre(at->rect, h), dirs[arrow], points);
      if (best >= 0) MoveTo(order[static_cast<size_t>(best)].object);
    }
  }

  // Looked up again because a move or an OnMove listener may have changed the focus.
  FocusField* field = shown_ && focus_ ? focus_->GetComponent<FocusField>() : nullptr;
  if (field_.Get() != field) {
    // The old field hears that it lost the focus before the new one hears that it gained it.
    if (FocusField* old = field_.Get()) old->SetFocused(false);
    field_ = host::Ref<FocusField>(field);
  }
  // Repeated every frame, so a field disabled and enabled again between ticks is told once more
  // that it has the focus.
  if (field) field->SetFocused(true);

  if (activate && shown_ && focus_) {
    if (field)
      field->OnActivate.Raise();
    else
      PressAsTap(*focus_);
  }
}

}  // namespace widgets
