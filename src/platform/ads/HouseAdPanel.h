// The panel a house advert shows: full screen for interstitials and rewarded videos, a strip for
// the banner. It runs on the interface's unscaled time, so an advert plays out whatever the
// game's time scale. The panel's template names its parts; the service fills them in.
#pragma once

#include <functional>
#include <string>

#include "platform/host/Behaviour.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Link.h"
#include "platform/widgets/ProgressBar.h"
#include "platform/widgets/Sprite.h"

namespace ads {

class HouseAdPanel : public host::Behaviour {
 public:
  widgets::Link<host::SceneObject> closeButton;  // hidden until closeAfterSeconds
  widgets::Link<widgets::Sprite> picture;
  widgets::Link<widgets::Label> title;
  widgets::Link<widgets::Label> text;
  widgets::Link<widgets::Label> countdown;  // a video's seconds left, through countdownKey
  widgets::Link<widgets::ProgressBar> progress;
  std::string countdownKey;  // localised format, {0} = whole seconds left

  // Set by the service when it opens the panel.
  double closeAfterSeconds = 0;
  double runSeconds = 0;                         // > 0: a video that completes when this has run out
  std::function<void(bool completed)> onClosed;  // once, when it closes
  std::function<void()> onClicked;               // a tap on the advert itself

  // Closes it now (completed: the video ran out); the panel goes at the end of the frame.
  void Close(bool completed);
  // Shows the close button, bar and countdown as they are now (the service calls it once it has
  // set the panel up, so the first frame drawn is already right).
  void Refresh();
  double Shown() const { return shown_; }

  template <class V>
  void describe(V& v) {
    v("closeButton", closeButton);
    v("picture", picture);
    v("title", title);
    v("text", text);
    v("countdown", countdown);
    v("progress", progress);
    v("countdownKey", countdownKey);
  }

 protected:
  void OnCreated() override;
  void OnEnabled() override { Refresh(); }
  void OnTick() override;

 private:
  double shown_ = 0;
  bool closed_ = false;
};

// Registers the panel for interface templates ("type": "HouseAdPanel").
void RegisterHouseAdTypes();

}  // namespace ads
