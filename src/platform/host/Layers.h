// Named layers of scene objects; ray casts and cameras select them by mask.
#pragma once

#include <cstdint>
#include <string_view>

namespace host {

namespace Layers {
constexpr int Default = 0;
constexpr int UI = 5;
constexpr uint32_t Everything = 0xffffffffu;

// -1 for a name that is not a layer.
constexpr int NameToLayer(std::string_view name) {
  if (name == "Default") return Default;
  if (name == "UI") return UI;
  return -1;
}
constexpr uint32_t Mask(int layer) {
  return layer < 0 ? 0u : (1u << layer);
}
// What world cameras draw and world ray casts hit: every layer but the interface's.
constexpr uint32_t World = Everything & ~Mask(UI);
}  // namespace Layers

}  // namespace host
