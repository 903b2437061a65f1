// A bar filled from the left to `value` (0 empty, 1 full): the foreground widget's width is
// the bar's full width times the value.
#pragma once

#include "platform/widgets/Link.h"
#include "platform/widgets/Widget.h"

namespace widgets {

class ProgressBar : public host::Behaviour {
 public:
  Link<Widget> foreground;  // the filled part; its pivot is put at its left edge
  float value = 1;

  void SetValue(float v);
  Widget* Foreground() { return foreground.Get(Object()); }
  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<ProgressBar>(*this); }

  template <class V>
  void describe(V& v) {
    v("foreground", foreground);
    v("value", value);
  }

 protected:
  void OnCreated() override;

 private:
  void Apply();
  float fullWidth_ = -1;
};

}  // namespace widgets
