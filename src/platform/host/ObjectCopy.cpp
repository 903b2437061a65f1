// Runtime::Clone: deep copies of built subtrees (pools, grids and tables copy their first child).
#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>
#include <utility>

#include "platform/host/CopyMap.h"
#include "platform/host/Log.h"
#include "platform/host/Runtime.h"

namespace host {
namespace {

std::string TypeName(const Component& c) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : typeid(c).name();
  std::free(demangled);
  return name;
}

void Forget(const SceneObject& original, CopyMap& copies) {
  copies.Remove(original);
  for (auto& c : original.Components()) copies.Remove(*c);
  for (SceneObject* child : original.Children()) Forget(*child, copies);
}

}  // namespace

bool CopyMap::Inside(const Trackable& original) const {
  const Trackable* object = &original;
  if (auto* c = dynamic_cast<const Component*>(&original)) object = c->Attached() ? &c->Object() : nullptr;
  return object && inside_.count(object) > 0;
}

struct Runtime::CopyPass {
  struct Failure {
    std::string path;
    std::string component;
  };
  struct Copied {
    const Component* original;
    Component* copy;
    std::vector<CopyMap::Pending> relinks;  // what the copy's links asked for while copied
  };
  CopyMap copies;
  std::vector<Copied> components;
  std::vector<Failure> failures;
};

std::unique_ptr<SceneObject> Runtime::CopyTree(const SceneObject& original, CopyPass& pass) {
  auto copy = std::make_unique<SceneObject>(*this, original.name_);
  copy->templatePath_ = original.templatePath_;
  copy->layer_ = original.layer_;
  copy->NoteBelow(Layers::Mask(original.layer_), 0);
  copy->activeSelf_ = original.activeSelf_;
  copy->localPosition_ = original.localPosition_;
  copy->localRotation_ = original.localRotation_;
  copy->localScale_ = original.localScale_;
  pass.copies.Add(original, *copy);
  pass.copies.inside_.insert(&original);

  size_t failuresBefore = pass.failures.size();
  size_t componentsBefore = pass.components.size();
  for (auto& c : original.components_) {
    std::vector<CopyMap::Pending> relinks;
    auto* outer = std::exchange(CopyMap::collecting_, &relinks);
    std::unique_ptr<Component> cc = c->Copy();
    CopyMap::collecting_ = outer;
    // A subclass that did not override Copy would come back as its base: as bad as none.
    const Component* made = cc.get();
    const Component& from = *c;  // typeid of a plain reference: no call inside it
    if (!made || typeid(*made) != typeid(from)) {
      pass.failures.push_back({original.Path(), TypeName(*c)});
      continue;
    }
    cc->object_ = copy.get();
    ComponentAttached(*cc);
    pass.copies.Add(*c, *cc);
    pass.components.push_back({c.get(), cc.get(), std::move(relinks)});
    copy->NoteBelow(0, cc->Kinds());
    copy->components_.push_back(std::move(cc));
  }
  for (auto& child : original.children_) {
    auto cc = CopyTree(*child, pass);
    cc->parent_ = copy.get();
    copy->NoteChild(*cc);
    copy->children_.push_back(std::move(cc));
    copy->ChildrenChanged();
  }

  if (pass.failures.size() == failuresBefore || original.templatePath_.empty()) return copy;
  // Made from a template: make it again from there, as a whole, rather than copy it in part.
  auto remade = BuildFromTemplate(original.templatePath_);
  if (!remade) return copy;
  pass.failures.resize(failuresBefore);
  pass.components.resize(componentsBefore);  // the partial copy goes; nothing may link into it
  Forget(original, pass.copies);
  remade->name_ = original.name_;
  remade->layer_ = original.layer_;
  remade->NoteBelow(Layers::Mask(original.layer_), 0);
  remade->activeSelf_ = original.activeSelf_;
  remade->localPosition_ = original.localPosition_;
  remade->localRotation_ = original.localRotation_;
  remade->localScale_ = original.localScale_;
  remade->TransformChanged();
  pass.copies.Add(original, *remade);
  return remade;
}

Ref<SceneObject> Runtime::Clone(const SceneObject& original, SceneObject* parent) {
  CopyPass pass;
  auto copy = CopyTree(original, pass);
  for (auto& f : pass.failures)
    Log::Error("cannot copy the " + f.component + " of " + f.path + "; the copy goes without it");
  for (auto& c : pass.components)
    for (auto& r : c.relinks)
      if (!r.alive.expired()) r.relink(*c.original, pass.copies);
  for (auto& c : pass.components)
    if (c.copy->Alive()) c.copy->OnCopied(*c.original, pass.copies);  // an earlier OnCopied may drop a part
  // Only a top-level copy can be kept across scenes, as only top-level objects are.
  if (!parent && original.keepAcrossScenes_ && !original.Parent()) copy->keepAcrossScenes_ = true;
  Ref<SceneObject> ref(copy.get());
  Adopt(std::move(copy), parent);
  return ref;
}

}  // namespace host
