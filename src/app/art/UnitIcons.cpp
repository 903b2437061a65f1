#include "app/art/UnitIcons.h"

#include <fmt/core.h>

#include "game/config/ConfigsManager.h"
#include "game/units/Unit.h"
#include "platform/host/Runtime.h"

namespace app {
namespace {

// Long enough for the unit to load its looks and finish popping in.
constexpr float kSettleSeconds = 1.0f;
constexpr float kStep = 1.0f / 60.0f;

// The unit is turned toward the scene's light (which comes from behind a unit facing +z), so the
// side the picture shows is lit.
constexpr float kFacing = 220;

// Seen from the side of the weapon hand, so the weapon shows against the body, not behind it.
PortraitView ViewOf(const game::UnitConfig& config) {
  PortraitView view;
  view.pitch = 20;
  view.yaw = kFacing + (config.weapon == game::WeaponType::Sword ? 240 : 120);
  return view;
}

}  // namespace

std::string UnitIconName(const std::string& unitType) {
  return "icon_unit_" + unitType;
}

frontend::RgbaImage UnitIcon(host::Runtime& runtime, const std::string& unitType, int size) {
  auto type = game::ConfigsManager::units().find(unitType);
  if (type == game::ConfigsManager::units().end()) return {};
  host::Ref<host::SceneObject> object = runtime.Instantiate("Units/Unit");
  if (!object) return {};
  auto* unit = object->GetComponent<game::Unit>();
  if (!unit) {
    runtime.DestroyImmediate(*object);
    return {};
  }
  unit->unitName = unitType;
  unit->team = game::TeamEnum::Ally;
  object->SetRotation(host::Quat::Euler(0, kFacing, 0));
  for (float t = 0; t < kSettleSeconds; t += kStep) runtime.Step(kStep);
  frontend::RgbaImage image;
  if (object && unit->ConfigLoaded() && unit->visual)
    image = Portrait(runtime, *object, size, ViewOf(type->second));
  if (object) runtime.DestroyImmediate(*object);
  return image;
}

IconReport WriteUnitIcons(host::Runtime& runtime, const std::filesystem::path& dir, int size) {
  IconReport report;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (game::ConfigsManager::units().empty()) report.errors.push_back("no unit types in the configuration");
  for (const auto& [name, config] : game::ConfigsManager::units()) {
    frontend::RgbaImage image = UnitIcon(runtime, name, size);
    if (image.width == 0) {
      report.errors.push_back(
          fmt::format("{}: nothing to draw (no character art \"{}\"?)", name, config.character));
      continue;
    }
    std::filesystem::path file = dir / (UnitIconName(name) + ".png");
    std::string error;
    if (frontend::SavePng(image, file, &error)) {
      report.written.push_back(file);
    } else {
      // A full disk or a folder that cannot be written fails the rest the same way.
      report.errors.push_back(error);
      report.unwritten = true;
      break;
    }
  }
  return report;
}

}  // namespace app
