// The unit information popup, opened from the battle screen by clicking the selected unit icon
// again, or by a tap on an enemy during placement: the unit type's picture, name, stats and
// skills from the unit configuration, a line on what the type is for and one on what each of its
// skills does, and a mark when the unit is the enemy's.
#pragma once

#include <string>

#include "game/ui/PopupBase.h"
#include "game/ui/PopupNames.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Link.h"
#include "platform/widgets/Sprite.h"

namespace game {

struct UnitConfig;

class PopupUnitInfo : public PopupBase {
 public:
  static constexpr const char* CLASS_NAME = POPUP_UNIT_INFO;

  widgets::Link<widgets::Sprite> icon;

 private:
  std::string unitName;

 public:
  widgets::Link<widgets::Label> nameLbl;
  widgets::Link<widgets::Label> hpLbl;
  widgets::Link<widgets::Label> damageLbl;
  widgets::Link<widgets::Label> speedLbl;
  widgets::Link<widgets::Label> rangeLbl;
  widgets::Link<widgets::Label> skillLbl;
  widgets::Link<widgets::Label> aboutLbl;      // "unit_desc_" + name
  widgets::Link<widgets::Label> skillInfoLbl;  // one line a skill: its name and what it does
  widgets::Link<host::SceneObject> enemyMark;  // shown for the enemy's unit

  // Arguments: position 0, the unit type's name (a key of the unit configuration); position 1,
  // optional, true for a unit of the enemy.
  void OnCreate(const PopupArgs& args) override;
  // The close button and a tap beside the panel.
  void OnCloseBtnClick();
  const std::string& UnitName() const { return unitName; }

  // The skill text of a unit type: its skills' localised names joined by ", ".
  static std::string SkillNames(const UnitConfig& unit);
  // What each skill does, a line each ("Name: what it does"); for a type without skills, the
  // localised "unit_info_no_skill".
  static std::string SkillLines(const UnitConfig& unit);

  template <class V>
  void describe(V& v) {
    PopupBase::describe(v);
    v("icon", icon);
    v("nameLbl", nameLbl);
    v("hpLbl", hpLbl);
    v("damageLbl", damageLbl);
    v("speedLbl", speedLbl);
    v("rangeLbl", rangeLbl);
    v("skillLbl", skillLbl);
    v("aboutLbl", aboutLbl);
    v("skillInfoLbl", skillInfoLbl);
    v("enemyMark", enemyMark);
  }

 protected:
  void OnCreated() override;
};

}  // namespace game
