// A screen: loaded by the interface manager from "Screens/Screen" + its name, one current at a
// time. OnActive/OnDeactive come with each switch; firstTimeInit with the first activation.
#pragma once

#include <memory>
#include <vector>

#include "game/ui/GameDataObject.h"
#include "platform/widgets/Link.h"
#include "platform/widgets/Widget.h"

namespace game {

class ScreenBase : public GameDataObject {
 public:
  bool isShowAccountResources = false;
  widgets::Link<host::SceneObject> testGroup;  // hidden on the first activation, when set
  host::Ref<widgets::Panel> panel;             // set by the manager on every switch

  virtual void OnActive();
  virtual void OnDeactive() {}
  virtual void firstTimeInit();
  // The back key with no popup open; the base does nothing.
  virtual void OnBackBtnClick() {}
  // Adds the rectangles (world space) that this screen's controls take over the battlefield,
  // shown now or once they show, so the battle camera frames the field clear of them.
  virtual void AddFieldBlocks(std::vector<widgets::WorldRect>& /*out*/) const {}

  ScreenBase() = default;
  // The manager gives each screen its panel when it switches to it.
  ScreenBase(const ScreenBase& other)
      : GameDataObject(other),
        isShowAccountResources(other.isShowAccountResources),
        testGroup(other.testGroup) {}
  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<ScreenBase>(*this); }

  template <class V>
  void describe(V& v) {
    v("isShowAccountResources", isShowAccountResources);
    v("testGroup", testGroup);
  }
};

}  // namespace game
