/*
 * OnCreate fills the window once, all from the unit type's name: it is the key into the unit
 * configuration and also completes the picture's name and the localisation keys. SkillNames and
 * SkillLines turn the skill list into text and need no open popup. A name missing from the
 * configuration still sets picture and name, while the other labels are blanked.
 */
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
  // Only the first {0} is replaced, and a text without one comes back unchanged: "HP: {0}" with
  // 120 gives "HP: 120".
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
  std::string text;
  for (size_t i = 0; i < unit.skills.size(); ++i) {
    text += Localised("skill_name_" + SkillKey(unit.skills[i]));
    // The comma goes in only when another skill follows, so one skill stands alone and no skills
    // give an empty text.
    if (i + 1 < unit.skills.size()) text += ", ";
  }
  return text;
}

std::string PopupUnitInfo::SkillLines(const UnitConfig& unit) {
  if (unit.skills.empty()) return Localised("unit_info_no_skill");
  std::string text;
  for (SkillType skill : unit.skills) {
    // The break comes before every line but the first, which leaves no empty line at the end.
    if (!text.empty()) text += "\n";
    const std::string key = SkillKey(skill);
    text += Localised("skill_name_" + key) + ": " + Localised("skill_desc_" + key);
  }
  return text;
}

void PopupUnitInfo::OnCreate(const PopupArgs& args) {
  bool enemy = false;
  {
    PopupArgReader read(CLASS_NAME, args, {"unit: text", "enemy: bool"}, 1);
    // An argument that is not there leaves its default: an empty name, and no enemy mark.
    if (const std::string* name = read.Get<std::string>(0)) unitName = *name;
    if (const bool* mark = read.Get<bool>(1)) enemy = *mark;
  }
  host::SceneObject& self = Object();
  if (host::SceneObject* mark = enemyMark.Get(self)) mark->SetActive(enemy);
  if (widgets::Sprite* picture = icon.Get(self)) picture->spriteName = "icon_unit_" + unitName;
  if (widgets::Label* name = nameLbl.Get(self)) {
    // An empty name gets empty text, since the bare prefix "unit_name_" would name no unit.
    if (unitName.empty())
      name->SetText("");
    else
      name->key = "unit_name_" + unitName;
  }

  auto found = ConfigsManager::units().find(unitName);
  if (found == ConfigsManager::units().end()) {
    // Shown as far as it goes: the name (its key when untranslated), no stats to make up.
    if (!unitName.empty()) host::Log::Error("PopupUnitInfo: no unit type \"" + unitName + "\"");
    // Blanking these keeps the template's own text from passing for the unit's stats.
    for (auto* l : {hpLbl.Get(self), damageLbl.Get(self), speedLbl.Get(self), rangeLbl.Get(self),
                    skillLbl.Get(self), aboutLbl.Get(self), skillInfoLbl.Get(self)})
      Show(l, "");
    // Without this return the code below would read through the end iterator.
    return;
  }
  const UnitConfig& unit = found->second;
  Show(hpLbl.Get(self), Format("unit_info_hp", std::to_string(unit.hp)));
  Show(damageLbl.Get(self), Format("unit_info_damage", std::to_string(unit.damage)));
  Show(speedLbl.Get(self), Format("unit_info_speed", std::to_string(unit.speed)));
  Show(rangeLbl.Get(self), Format("unit_info_range", std::to_string(unit.range)));
  Show(skillLbl.Get(self), Format("unit_info_skill", SkillNames(unit)));
  Show(aboutLbl.Get(self), Localised("unit_desc_" + unitName));
  Show(skillInfoLbl.Get(self), SkillLines(unit));
}

}  // namespace game
