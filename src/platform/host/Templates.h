// Templates: object factories registered under resource paths ("Popups/PopupGameEnd",
// "Characters/Knight"). A factory fills in a fresh root object; the runtime names it after the
// last part of the path and runs the callbacks once the whole tree is built.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class SceneObject;

using TemplateFactory = std::function<void(SceneObject& root)>;

class Templates {
 public:
  void Register(std::string path, TemplateFactory factory);
  bool Has(std::string_view path) const;
  // nullptr when none is registered under `path`.
  const TemplateFactory* Find(std::string_view path) const;
  std::vector<std::string> Paths() const;

 private:
  std::map<std::string, TemplateFactory, std::less<>> factories_;
};

// A designer-set reference to a template, held by path.
struct TemplateRef {
  std::string path;
  bool Empty() const { return path.empty(); }
};

}  // namespace host
