/*
 * The panel adds up its own shown time each tick and derives the close button, the bar and the
 * countdown from it. Its close message, the running out of its time and the service's own call all
 * end in Close, which reports the result at most once.
 */
#include "platform/ads/HouseAdPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/host/Runtime.h"
#include "platform/widgets/ComponentTypes.h"
#include "platform/widgets/Localization.h"

namespace ads {

void HouseAdPanel::OnCreated() {
  OnMessage("OnAdCloseBtnClick", [this] { Close(false); });
  OnMessage("OnAdClick", [this] {
    if (onClicked) onClicked();
  });
}

void HouseAdPanel::OnTick() {
  if (closed_) return;
  shown_ += GetRuntime().GetTime().unscaledDeltaTime;
  if (runSeconds > 0 && shown_ >= runSeconds) {
    Close(true);
    return;
  }
  Refresh();
}

void HouseAdPanel::Refresh() {
  host::SceneObject& self = Object();
  if (host::SceneObject* close = closeButton.Get(self)) close->SetActive(shown_ >= closeAfterSeconds);
  if (runSeconds <= 0) return;
  if (widgets::ProgressBar* bar = progress.Get(self))
    bar->SetValue(static_cast<float>(std::clamp(shown_ / runSeconds, 0.0, 1.0)));
  if (widgets::Label* label = countdown.Get(self)) {
    // Rounded up, so 0 appears only at the end: with runSeconds 5 and 3.2 shown, 1.8 is left and
    // the label says 2.
    int left = static_cast<int>(std::ceil(std::max(0.0, runSeconds - shown_)));
    std::string format =
        countdownKey.empty() ? "{0}" : widgets::Localization::Current().Get(countdownKey, true);
    std::string number = std::to_string(left);
    auto at = format.find("{0}");
    label->SetText(at == std::string::npos ? number : format.replace(at, 3, number));
  }
}

void HouseAdPanel::Close(bool completed) {
  if (closed_) return;
  closed_ = true;
  // Both callbacks are emptied before `done` runs, so whatever they captured is released and a
  // nested Close returns at the top.
  auto done = std::move(onClosed);
  onClosed = nullptr;
  onClicked = nullptr;
  // Gone from the screen and from hit tests at once; destroyed at the end of the frame.
  Object().SetActive(false);
  GetRuntime().Destroy(Object());
  if (done) done(completed);
}

void RegisterHouseAdTypes() {
  widgets::ComponentTypes::Register<HouseAdPanel>("HouseAdPanel");
}

}  // namespace ads
