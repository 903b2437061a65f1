#include "game/hud/UnitIntro.h"

#include "platform/host/SceneObject.h"
#include "platform/widgets/Localization.h"

namespace game {
namespace {

std::string Localised(const std::string& key) {
  return widgets::Localization::Current().Get(key, true);
}

}  // namespace

void UnitIntro::OnCreated() {
  OnMessage("OnUnitIntroClick", [this] { Hide(); });
}

void UnitIntro::Show(const std::vector<std::string>& types) {
  if (types.empty()) {
    Hide();
    return;
  }
  std::string names, about;
  for (const std::string& type : types) {
    const std::string name = Localised("unit_name_" + type);
    names += (names.empty() ? "" : ", ") + name;
    // One type needs no name before its line; two do; more leave the lines to their cards.
    if (types.size() <= MAX_DESCRIBED)
      about += (types.size() == 1 ? "" : name + ": ") + Localised("unit_desc_" + type) + "\n";
  }
  // Many names shrink a one-line title past reading: the title counts them and the text,
  // which wraps, names them.
  const bool many = types.size() > MAX_IN_TITLE;
  if (many) about = names + "\n";
  if (widgets::Label* title = titleLbl.Get(Object())) {
    std::string format = Localised(many ? "unit_intro_many" : "unit_intro");
    const std::string filled = many ? std::to_string(types.size()) : names;
    auto at = format.find("{0}");
    title->SetText(at == std::string::npos ? format : format.replace(at, 3, filled));
  }
  if (widgets::Label* text = textLbl.Get(Object())) text->SetText(about + Localised("unit_intro_hint"));
  Object().SetActive(true);
}

}  // namespace game
