// A designer-set reference from one interface object to another, written in data as a path
// relative to the object that holds it ("Label", "../Icon", "" for the object itself). It is
// resolved when first used (a link to host::SceneObject gives the object itself). When the
// component holding it is copied with its subtree (a pool item, a grid cell), the copy's link
// points at the copy of its target when that lies inside the subtree, and at the same target
// when it lies outside.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/host/CopyMap.h"
#include "platform/host/Handle.h"
#include "platform/host/SceneObject.h"

namespace widgets {

// The object at `path` from `from`: "" is `from` itself, ".." steps up, any other segment is a
// child by name (inactive ones included). nullptr when nothing is there.
host::SceneObject* ResolveRelative(host::SceneObject& from, std::string_view path);

template <class T>
class Link {
 public:
  Link() = default;
  explicit Link(std::string p) : path(std::move(p)) {}
  // A plain copy resolves its path afresh (or keeps the target code set); inside a copied
  // subtree it is relinked as the header says.
  Link(const Link& other) : path(other.path), setByCode_(other.setByCode_) {
    if (setByCode_) {
      cached_ = other.cached_;
      resolved_ = true;
    }
    if (!host::CopyMap::Copying()) return;
    copyLife_ = std::make_shared<char>(0);
    host::CopyMap::RelinkAfterCopy(
        copyLife_, [this, &other](const host::Component& holder, const host::CopyMap& copies) {
          Relink(other, holder, copies);
        });
  }
  Link& operator=(const Link& other) {
    path = other.path;
    setByCode_ = other.setByCode_;
    cached_ = setByCode_ ? other.cached_ : host::Ref<T>();
    resolved_ = setByCode_;
    return *this;
  }

  std::string path;

  // The component T on the linked object (or on its children when the object has none);
  // nullptr when the path leads nowhere. `from` is the object holding the link.
  T* Get(host::SceneObject& from) const {
    if (resolved_ && cached_) return cached_.Get();
    resolved_ = true;
    if (path.empty() && !setByCode_) return nullptr;
    if (setByCode_) return cached_.Get();
    host::SceneObject* o = ResolveRelative(from, path);
    T* found = nullptr;
    if constexpr (std::is_same_v<T, host::SceneObject>) {
      found = o;
    } else {
      found = o ? o->GetComponent<T>() : nullptr;
      if (!found && o) found = o->GetComponentInChildren<T>(true);
    }
    cached_ = host::Ref<T>(found);
    return found;
  }
  // Points the link at a component directly (code that builds a tree by hand).
  void Set(T* target) {
    cached_ = host::Ref<T>(target);
    resolved_ = true;
    setByCode_ = target != nullptr;
  }
  bool Empty() const { return path.empty() && !setByCode_; }

  // Read from and written to data as the path text.
  bool ReadText(const std::string& text) {
    path = text;
    cached_.Reset();
    resolved_ = setByCode_ = false;
    return true;
  }
  const std::string& Text() const { return path; }

 private:
  // `original` is the link this one was copied from, held by `holder` in the original subtree.
  void Relink(const Link& original, const host::Component& holder, const host::CopyMap& copies) {
    copyLife_.reset();
    T* target = original.Get(holder.Object());
    if (!target) return;  // nothing there yet: the copy resolves its path when used
    cached_ = copies.MapOrKeep(host::Ref<T>(target));
    resolved_ = true;
  }

  std::shared_ptr<char> copyLife_;  // only while a relink is pending
  mutable host::Ref<T> cached_;
  mutable bool resolved_ = false;
  bool setByCode_ = false;
};

}  // namespace widgets
