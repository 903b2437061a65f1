/*
 * Tests a tutorial script's object paths without playing it. The script's paths are gathered once
 * each, looked up in the running scene, and those not found there are walked segment by segment
 * through interface templates built for the purpose. Where the walk reaches a manager's screen or
 * popup container, it jumps into a freshly built template of that name, because such content is
 * loaded at run time and is not a child yet. What is built belongs to the call and goes when it
 * returns.
 */
#include "game/tutorial/TutorialPaths.h"

#include <algorithm>
#include <memory>

#include "game/ui/GUIManager.h"
#include "platform/host/Layers.h"
#include "platform/host/Runtime.h"

namespace game {
namespace {

// Empty segments are kept, so "a//b" gives "a", "" and "b", and an empty path gives one empty
// segment; segments[0] therefore exists for every path. The views point into the caller's text,
// which must outlive them.
std::vector<std::string_view> Segments(std::string_view path) {
  std::vector<std::string_view> out;
  for (size_t start = 0;;) {
    size_t slash = path.find('/', start);
    out.push_back(
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) return out;
    start = slash + 1;
  }
}

bool IsNumber(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A template built apart from the scene: no callbacks run and nothing joins the scene.
std::unique_ptr<host::SceneObject> BuildApart(host::Runtime& runtime, const std::string& path,
                                              std::string_view name) {
  const host::TemplateFactory* factory = runtime.GetTemplates().Find(path);
  if (!factory) return nullptr;
  auto root = std::make_unique<host::SceneObject>(runtime, std::string(name));
  root->SetLayer(host::Layers::UI);
  host::TemplateFactory build = *factory;
  build(*root);
  return root;
}

host::SceneObject* DirectChild(const host::SceneObject& o, std::string_view name) {
  for (int i = 0; i < o.ChildCount(); ++i)
    if (o.Child(i)->Name() == name) return o.Child(i);
  return nullptr;
}

}  // namespace

std::vector<std::string> TutorialObjectPaths(const TutorialConfig& script) {
  std::vector<std::string> out;
  auto add = [&](const std::string& p) {
    if (!p.empty() && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
  };
  for (const TutorialStepConfig& s : script.steps) {
    add(s.target);
    if (s.hand) add(s.hand->target);
    if (s.ui) add(s.ui->path);
    if (s.button) add(s.button->path);
  }
  return out;
}

bool ResolvesInInterfaceTemplates(host::Runtime& runtime, std::string_view path) {
  const std::vector<std::string_view> segments = Segments(path);
  // Owns each tree built during the walk; `at`, `screens` and `popups` point into these trees, so
  // they must last until the return.
  std::vector<std::unique_ptr<host::SceneObject>> built;
  built.push_back(BuildApart(runtime, "UI/" + std::string(segments[0]), segments[0]));
  if (!built.back()) return false;
  host::SceneObject* root = built.back().get();
  GUIManager* manager = root->GetComponent<GUIManager>();
  host::SceneObject* screens = manager ? manager->ScreenContainer.Get(*root) : nullptr;
  host::SceneObject* popups = manager ? manager->popUpContainer.Get(*root) : nullptr;

  host::SceneObject* at = root;
  for (size_t i = 1; i < segments.size(); ++i) {
    const std::string_view seg = segments[i];
    host::SceneObject* next = DirectChild(*at, seg);
    // A child already in the template wins over a loaded one. Under the screen container "Shop"
    // builds "Screens/ScreenShop", matching LoadScreen, which gives the object the bare name.
    if (!next && (at == screens || at == popups)) {
      std::string tpl = at == screens ? "Screens/Screen" + std::string(seg) : "Popups/" + std::string(seg);
      built.push_back(BuildApart(runtime, tpl, seg));
      next = built.back().get();
    }
    // Pools and grids name their items by position; each is a copy of the first child.
    if (!next && IsNumber(seg) && at->ChildCount() > 0) next = at->Child(0);
    if (!next) return false;
    at = next;
  }
  return true;
}

std::vector<std::string> UnresolvedTutorialPaths(host::Runtime& runtime, const TutorialConfig& script) {
  std::vector<std::string> out;
  for (const std::string& p : TutorialObjectPaths(script))
    if (!runtime.Find(p) && !ResolvesInInterfaceTemplates(runtime, p)) out.push_back(p);
  return out;
}

}  // namespace game
