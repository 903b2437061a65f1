/*
 * Keeps a column's visual child and the renderers that tint it. The first frame gathers the
 * renderers below the column, and SetColor later passes its colour to those that still exist.
 */
#include "game/map/HexColumn.h"

#include <fmt/format.h>

#include "platform/host/Log.h"
#include "platform/host/Runtime.h"

namespace game {

void HexColumn::OnFirstFrame() {
  materials.clear();
  for (host::MeshRenderer* renderer : Object().GetComponentsInChildren<host::MeshRenderer>())
    materials.emplace_back(renderer);
}

void HexColumn::OnCopied(const host::Component& original, const host::CopyMap& copies) {
  // The copy constructor left visual and materials empty, so this fills them from nothing;
  // renderers without a copy are dropped.
  const auto& from = static_cast<const HexColumn&>(original);
  visual = copies.Map(from.visual);
  for (auto& m : from.materials)
    if (auto copy = copies.Map(m)) materials.push_back(copy);
}

void HexColumn::LoadVisual(const std::string& name) {
  // Works because the instance is renamed to the bare name below.
  if (visual && visual->Name() == name) return;
  host::Runtime& runtime = GetRuntime();
  std::string path = "ColumnVisuals/" + name;
  // Checked before the old visual goes, so a misspelt name leaves the column as it was.
  if (!runtime.GetTemplates().Has(path)) {
    host::Log::Error(fmt::format("{}: no column visual \"{}\"", Object().Name(), path));
    return;
  }
  if (host::SceneObject* old = visual.Get()) runtime.DestroyImmediate(*old);
  visual = runtime.Instantiate(path, &Object());
  visual->SetName(name);
  visual->SetLocalPosition({});
}

void HexColumn::SetColor(host::Color color) {
  for (auto& renderer : materials)
    if (host::MeshRenderer* r = renderer.Get()) r->SetColor(color);
}

}  // namespace game
