// While a subtree is copied, which copy stands for which original: objects and components. A
// component that links into its own subtree (a model child, renderers below it) relinks through
// this in OnCopied, so the copy points into the copy and never back into the original.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/host/Handle.h"

namespace host {

class Component;

class CopyMap {
 public:
  // Runs once the whole subtree is copied, before any OnCopied, with the original component
  // the link was copied from.
  using Relink = std::function<void(const Component& original, const CopyMap& copies)>;

  void Add(const Trackable& original, Trackable& copy) { copies_[&original] = &copy; }
  void Remove(const Trackable& original) { copies_.erase(&original); }

  // The copy of what `original` names when it lies inside the copied subtree, else none (a link
  // out of the subtree is a run-time link the copy makes for itself).
  template <class T>
  Ref<T> Map(const Ref<T>& original) const {
    T* o = original.Get();
    if (!o) return {};
    auto it = copies_.find(o);
    return it == copies_.end() ? Ref<T>() : Ref<T>(dynamic_cast<T*>(it->second));
  }
  // The copy when `original` lies inside the copied subtree, else `original` itself (designer
  // links out of the subtree keep pointing where they pointed). None for a part of the subtree
  // that has no copy (left out, or made again from its template): never a link back into the
  // original.
  template <class T>
  Ref<T> MapOrKeep(const Ref<T>& original) const {
    T* o = original.Get();
    if (!o) return {};
    if (auto it = copies_.find(o); it != copies_.end()) return Ref<T>(dynamic_cast<T*>(it->second));
    return Inside(*o) ? Ref<T>() : original;
  }
  // True for the objects of the copied subtree and their components, copied or not.
  bool Inside(const Trackable& original) const;

  // For value types inside components that hold links (the toolkit's Link): their copy
  // constructor asks to be relinked once the subtree is copied, so no component has to relink
  // them by hand. `alive` guards the request: a link destroyed before then is skipped. Outside
  // a copy (a plain C++ copy) the request is dropped.
  static bool Copying() { return collecting_ != nullptr; }
  static void RelinkAfterCopy(std::weak_ptr<const void> alive, Relink relink) {
    if (collecting_) collecting_->push_back({std::move(alive), std::move(relink)});
  }

 private:
  friend class Runtime;
  struct Pending {
    std::weak_ptr<const void> alive;
    Relink relink;
  };
  static inline thread_local std::vector<Pending>* collecting_ = nullptr;

  std::unordered_map<const Trackable*, Trackable*> copies_;
  std::unordered_set<const Trackable*> inside_;  // the original subtree's objects
};

}  // namespace host
