/*
 * Keeps factories in a map by exact path; registering a path again replaces its factory, and Paths
 * lists them in sorted order.
 */
#include "platform/host/Templates.h"

namespace host {

void Templates::Register(std::string path, TemplateFactory factory) {
  factories_[std::move(path)] = std::move(factory);
}

bool Templates::Has(std::string_view path) const {
  return Find(path) != nullptr;
}

// The pointer stays valid while other paths are registered, since map nodes do not move.
const TemplateFactory* Templates::Find(std::string_view path) const {
  auto it = factories_.find(path);
  return it == factories_.end() ? nullptr : &it->second;
}

std::vector<std::string> Templates::Paths() const {
  std::vector<std::string> out;
  for (auto& [path, _] : factories_) out.push_back(path);
  return out;
}

}  // namespace host
