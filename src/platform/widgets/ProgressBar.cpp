#include "platform/widgets/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "platform/host/SceneObject.h"

namespace widgets {

void ProgressBar::OnCreated() {
  Apply();
}

void ProgressBar::SetValue(float v) {
  // 0 ÷ 0 (a unit whose stats are not loaded yet) shows an empty bar until the next change.
  value = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
  Apply();
}

void ProgressBar::Apply() {
  Widget* fg = foreground.Get(Object());
  if (!fg) return;
  if (fullWidth_ < 0) {
    // The foreground as designed is the full bar; from now on it grows from its left edge.
    fullWidth_ = fg->size.x;
    host::SceneObject& o = fg->Object();
    host::Vec3 p = o.LocalPosition();
    o.SetLocalPosition({p.x - (fg->pivot.x * fullWidth_) * o.LocalScale().x, p.y, p.z});
    fg->pivot.x = 0;
  }
  fg->size.x = fullWidth_ * value;
}

}  // namespace widgets
