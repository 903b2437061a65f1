// Making objects: empty, from templates, adopted copies; find-by-path.
#include "platform/host/Runtime.h"

namespace host {

SceneObject* Runtime::TopLevel() const {
  return staging_ ? staging_.get() : root_.get();
}

Ref<SceneObject> Runtime::CreateObject(std::string name, SceneObject* parent) {
  SceneObject* target = parent ? parent : TopLevel();
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject* obj = owned.get();
  obj->parent_ = target;
  target->children_.push_back(std::move(owned));
  target->ChildrenChanged();
  target->NoteChild(*obj);
  // A new object has no components or children yet, so setting the flag is enough; Adopt goes
  // through Awaken because its tree may already hold behaviours.
  if (target->live_) obj->live_ = true;
  return Ref<SceneObject>(obj);
}

std::unique_ptr<SceneObject> Runtime::BuildFromTemplate(std::string_view path) {
  const TemplateFactory* factory = templates_.Find(path);
  if (!factory) return nullptr;
  // The object is named after the last path segment: "units/tank" gives "tank", and a path without
  // a slash is used whole.
  size_t slash = path.rfind('/');
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  auto owned = std::make_unique<SceneObject>(*this, name);
  owned->templatePath_ = std::string(path);
  // Built apart from the scene: no callbacks until the whole tree exists.
  TemplateFactory build = *factory;  // a copy: the factory may register templates
  build(*owned);
  return owned;
}

void Runtime::Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent) {
  SceneObject* target = parent ? parent : TopLevel();
  SceneObject* obj = object.get();
  obj->parent_ = target;
  obj->TransformChanged();  // its factory may have asked for world positions while it stood alone
  target->children_.push_back(std::move(object));
  target->ChildrenChanged();
  target->NoteChild(*obj);
  // Comes last because Awaken may run callbacks, which must find the object already linked under
  // its parent. Under a target that is not live, no callbacks run here.
  if (target->live_) Awaken(*obj);
}

Ref<SceneObject> Runtime::Instantiate(std::string_view path, SceneObject* parent) {
  auto owned = BuildFromTemplate(path);
  if (!owned) return {};
  // Taken before ownership moves. Callbacks inside Adopt may destroy the object, and the returned
  // ref is then empty.
  Ref<SceneObject> ref(owned.get());
  Adopt(std::move(owned), parent);
  return ref;
}

SceneObject* Runtime::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  // One leading slash is optional: "/a/b" and "a/b" search alike.
  if (path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  // Depth-first through active objects only; the first full match wins.
  auto walk = [](auto& self, const SceneObject& o, std::string_view p) -> SceneObject* {
    if (p.empty()) return const_cast<SceneObject*>(&o);
    size_t s = p.find('/');
    std::string_view h = p.substr(0, s);
    std::string_view r = s == std::string_view::npos ? std::string_view{} : p.substr(s + 1);
    // A failed branch does not end the search: for "a/b/c" with two active children named b under
    // a, the second is tried when the first has no active c.
    for (auto& c : o.children_)
      if (c->activeSelf_ && c->name_ == h)
        if (auto* f = self(self, *c, r)) return f;
    return nullptr;
  };
  // Starts at root_ even while staging_ is set, so objects of a scene still being built are not
  // found.
  for (auto& top : root_->children_)
    if (top->activeSelf_ && top->name_ == head)
      if (auto* f = walk(walk, *top, rest)) return f;
  return nullptr;
}

}  // namespace host
