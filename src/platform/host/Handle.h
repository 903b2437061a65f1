// Weak handles. Anything that may be destroyed (scene objects, components) is Trackable; a
// Ref to it reads as none from the moment it is destroyed, so no pointer outlives its object.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace host {

class Trackable {
 public:
  Trackable() : life_(std::make_shared<char>(0)) {}
  // A copy is a new thing with a life of its own.
  Trackable(const Trackable&) : Trackable() {}
  Trackable& operator=(const Trackable&) { return *this; }
  virtual ~Trackable() = default;

  bool Alive() const { return life_ != nullptr; }
  std::weak_ptr<const void> LifeToken() const { return life_; }

 protected:
  friend class SceneObject;
  // Every handle reads none from now on; memory may live a little longer (see Runtime).
  void EndLife() { life_.reset(); }

 private:
  std::shared_ptr<char> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) life_ = p->LifeToken();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  // The object, or nullptr once it is destroyed.
  T* Get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  // Equal when both name the same living object, or both are none.
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  void Reset() { *this = Ref(); }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

 private:
  std::weak_ptr<const void> life_;
  T* ptr_ = nullptr;
};

}  // namespace host
