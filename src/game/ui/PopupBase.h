// A popup: created by the interface manager from "Popups/" + its name in front of the earlier
// ones, faded in, and closed with Dismiss (faded out, then destroyed).
#pragma once

#include <functional>

#include "game/ui/GameDataObject.h"
#include "game/ui/PopupArgs.h"
#include "platform/widgets/Link.h"

namespace game {

class PopupBase : public GameDataObject {
 public:
  widgets::Link<host::SceneObject> childsContainer;
  bool fadeOnShow = true;
  std::function<void()> OnShowFinished;  // run when the popup has finished appearing
  bool destroyed = false;                // dismissal has started

  // Called by the manager once the popup is placed and counted; the base does nothing.
  virtual void OnCreate(const PopupArgs& args);
  // Called first thing in Dismiss(); the base does nothing.
  virtual void OnDismiss() {}
  // Closes the popup with a fade.
  void Dismiss();

  PopupBase() = default;
  // A copy is not being dismissed, and its show handler captures nothing of the original's.
  PopupBase(const PopupBase& other)
      : GameDataObject(other), childsContainer(other.childsContainer), fadeOnShow(other.fadeOnShow) {}
  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<PopupBase>(*this); }

  template <class V>
  void describe(V& v) {
    v("childsContainer", childsContainer);
    v("fadeOnShow", fadeOnShow);
  }
};

}  // namespace game
