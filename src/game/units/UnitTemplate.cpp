/*
 * Turns the designer's unit file into the recipe for building a unit. The file is read once, at
 * registration, and its values are captured by the function registered under "Units/Unit", which
 * puts components and child marks on the root object it is given. A file that is missing or does
 * not read leaves the built-in values in place, and the reason, if there is one, stays in
 * LoadError for UnitTemplateError to return.
 */
#include "game/units/UnitTemplate.h"

#include <fmt/core.h>

#include "game/config/ColorText.h"
#include "game/units/Unit.h"
#include "platform/host/Assets.h"
#include "platform/host/Collider.h"
#include "platform/host/Log.h"
#include "platform/host/MeshRenderer.h"
#include "platform/host/Runtime.h"
#include "platform/records/Json.h"

namespace game {

namespace {

std::string& LoadError() {
  static std::string error;
  return error;
}

}  // namespace

const std::string& UnitTemplateError() {
  return LoadError();
}

void RegisterUnitTemplate(host::Templates& templates) {
  constexpr const char* kFile = "Units/Unit.json";
  UnitTemplateData data;
  LoadError().clear();
  if (auto text = host::Assets::ReadText(kFile)) {
    try {
      // A throw skips the assignment and an empty result falls back to data itself, so the
      // defaults survive both.
      data = records::FromJson<UnitTemplateData>(*text, kFile).value_or(data);
    } catch (const std::exception& e) {
      LoadError() = e.what();
      host::Log::Error(e.what());
    }
  } else if (std::string why = host::Assets::ReadProblem(kFile); why != "missing") {
    LoadError() = fmt::format("{}: {}", kFile, why);
    host::Log::Error(LoadError());
  }
  // Captured by copy, because data ends with this call while the registered function stays.
  templates.Register("Units/Unit", [data](host::SceneObject& root) {
    auto& unit = root.AddComponent<Unit>();
    unit.team = TeamEnum::Ally;
    unit.moveSpeed = data.moveSpeed;
    for (size_t i = 0; i < unit.weaponsPref.size(); ++i) {
      // Slot i pairs a weapon with its projectile: by default slot 1 gets Weapons/Bow and
      // Bullets/Arrow. Surplus entries are ignored.
      if (i < data.weapons.size()) unit.weaponsPref[i].path = data.weapons[i];
      if (i < data.bullets.size()) unit.bulletPref[i].path = data.bullets[i];
    }
    unit.horsePref.path = data.horse;
    // Climb, drop, then the dash of a bonus attack: in this order, as the unit reads them.
    auto& climb = root.AddComponent<host::TweenPosition>();
    climb.worldSpace = true;
    climb.duration = data.climbTime;
    climb.ease = host::Ease::EaseOut;
    auto& drop = root.AddComponent<host::TweenPosition>();
    drop.worldSpace = true;
    drop.duration = data.dropTime;
    drop.ease = host::Ease::EaseIn;
    auto& dash = root.AddComponent<host::TweenPosition>();
    dash.worldSpace = true;
    auto& box = root.AddComponent<host::BoxCollider>();
    box.size = {0.5f, 1.0f, 0.5f};

    auto mark = root.GetRuntime().CreateObject("TeamMark", &root);
    mark->SetLocalPosition({0, -0.49f, 0});
    auto& ring = mark->AddComponent<host::MeshRenderer>();
    ring.shape = host::Shape::Cylinder;
    ring.size = {0.62f, 0.025f, 0.62f};
    auto& tm = mark->AddComponent<TeamMark>();
    tm.allyColor = data.allyColor.text;
    tm.enemyColor = data.enemyColor.text;
    AddSelectionRing(root, data.selectionColor.text, 0.47f, -0.49f);
  });
}

}  // namespace game
