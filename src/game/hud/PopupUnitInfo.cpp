#include "game/hud/PopupUnitInfo.h"

#include "game/config/ConfigsManager.h"
#include "game/config/UnitConfig.h"
#include "game/ui/PopupArgReader.h"
#include "platform/host/Log.h"
#include "platform/widgets/Localization.h"

namespace game {
namespace {

std::string Localised(std::string_view key) {
  return widgets::Localization::Current().Get(key, true);
}

// The localised format of `key` with {0} replaced by `value`.
std::string Format(std::string_view key, const std::string& value) {
  std::string text = Localised(key);
  auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

void Show(widgets::Label* label, std::string text) {
  if (label) label->SetText(std::move(text));
}

}  // namespace

void PopupUnitInfo::OnCreated() {
  OnMessage("OnCloseBtnClick", [this] { OnCloseBtnClick(); });
}

void PopupUnitInfo::OnCloseBtnClick() {
  if (!destroyed) Dismiss();
}

std::string PopupUnitInfo::SkillNames(const UnitConfig& unit) {
  const records::EnumDesc names = records::EnumOf<SkillType>();
  std::string text;
  for (size_t i = 0; i < unit.skills.size(); ++i) {
    auto value = static_cast<size_t>(unit.skills[i]);
    std::string skill = value < names.names.size() ? std::string(names.names[value]) : std::to_string(value);
    text += Localised("skill_name_" + skill);
    if (i + 1 < unit.skills.size()) text += ", ";
  }
  return text;
}

void PopupUnitInfo::OnCreate(const PopupArgs& args) {
  {
    PopupArgReader read(CLASS_NAME, args, {"unit: text"}, 1);
    if (const std::string* name = read.Get<std::string>(0)) unitName = *name;
  }
  host::SceneObject& self = Object();
  if (widgets::Sprite* picture = icon.Get(self)) picture->spriteName = "icon_unit_" + unitName;
  if (widgets::Label* name = nameLbl.Get(self)) {
    if (unitName.empty())
      name->SetText("");
    else
      name->key = "unit_name_" + unitName;
  }

  auto found = ConfigsManager::units().find(unitName);
  if (found == ConfigsManager::units().end()) {
    // Shown as far as it goes: the name (its key when untranslated), no stats to make up.
    if (!unitName.empty()) host::Log::Error("PopupUnitInfo: no unit type \"" + unitName + "\"");
    for (auto* l :
         {hpLbl.Get(self), damageLbl.Get(self), speedLbl.Get(self), rangeLbl.Get(self), skillLbl.Get(self)})
      Show(l, "");
    return;
  }
  const UnitConfig& unit = found->second;
  Show(hpLbl.Get(self), Format("unit_info_hp", std::to_string(unit.hp)));
  Show(damageLbl.Get(self), Format("unit_info_damage", std::to_string(unit.damage)));
  Show(speedLbl.Get(self), Format("unit_info_speed", std::to_string(unit.speed)));
  Show(rangeLbl.Get(self), Format("unit_info_range", std::to_string(unit.range)));
  Show(skillLbl.Get(self), Format("unit_info_skill", SkillNames(unit)));
}

}  // namespace game
