// One purchasable unit type on the battle screen: its picture, its cost coloured by whether the
// player can still afford it, and (a look of our own) a frame that shows it is armed for placing.
// The icon's button is bound to the screen's OnUnitIconClick; the icon itself does nothing on it.
// Beside the picture it names its unit type and marks a type the player meets for the first time.
#pragma once

#include <string>

#include "platform/host/Behaviour.h"
#include "platform/host/Event.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Link.h"
#include "platform/widgets/Sprite.h"

namespace game {

class UIUnitIcon : public host::Behaviour {
 public:
  host::Color costDefaultColor = host::Color::White();
  host::Color noMoneyColor{1, 0.3f, 0.3f, 1};
  widgets::Link<widgets::Sprite> icon;
  widgets::Link<widgets::Label> costLbl;
  std::string unitName;
  int index = 0;
  // The frame around the picture and its look while this icon is the armed one ("" keeps it).
  widgets::Link<widgets::Sprite> frame;
  std::string frameSprite;
  std::string selectedFrameSprite;
  widgets::Link<widgets::Label> nameLbl;     // the type's localised name
  widgets::Link<host::SceneObject> newMark;  // shown while the type is new to the player

  void SetUnit(int index, const std::string& unit);
  void OnBtnClick() {}
  void SetSelected(bool selected);
  void SetNew(bool isNew);
  bool IsNew();

  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<UIUnitIcon>(*this); }

  template <class V>
  void describe(V& v) {
    v("costDefaultColor", costDefaultColor);
    v("noMoneyColor", noMoneyColor);
    v("icon", icon);
    v("costLbl", costLbl);
    v("unitName", unitName);
    v("index", index);
    v("frame", frame);
    v("frameSprite", frameSprite);
    v("selectedFrameSprite", selectedFrameSprite);
    v("nameLbl", nameLbl);
    v("newMark", newMark);
  }

 protected:
  void OnFirstFrame() override;
  void OnDestroyed() override { moneyChanged_.Reset(); }

 private:
  void UpdateMoney();
  host::Subscription<> moneyChanged_;
};

}  // namespace game
