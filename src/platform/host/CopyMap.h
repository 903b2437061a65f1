// While a subtree is copied, which copy stands for which original: objects and components. A
// component that links into its own subtree (a model child, renderers below it) relinks through
// this in OnCopied, so the copy points into the copy and never back into the original.
#pragma once

#include <unordered_map>

#include "platform/host/Handle.h"

namespace host {

class CopyMap {
 public:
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

 private:
  std::unordered_map<const Trackable*, Trackable*> copies_;
};

}  // namespace host
