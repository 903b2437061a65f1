// A component is a part of a scene object that the object owns: a behaviour, a camera, a
// collider, a renderer. Components can answer messages sent to their object by name.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/host/Handle.h"

namespace host {

class SceneObject;
class Runtime;
class CopyMap;

// Bits that say what a component is, for the look-ups that run every frame: a bit test instead
// of a dynamic_cast, which compares type names on its way up the class tree. A class that has one
// names it as `kKind`, itself as `KindClass`, and sets the bit in its constructor; its
// subclasses carry the bit on. Bits from 8 up belong to the layers above the host.
namespace kinds {
inline constexpr std::uint32_t Mesh = 1u << 0;
inline constexpr std::uint32_t Skin = 1u << 1;
inline constexpr std::uint32_t Animator = 1u << 2;
inline constexpr std::uint32_t FirstFree = 1u << 8;
}  // namespace kinds

class Component : public Trackable {
 public:
  Component() = default;
  Component(const Component& other) : Trackable(other), kinds_(other.kinds_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  SceneObject& Object() const { return *object_; }
  std::uint32_t Kinds() const { return kinds_; }
  bool Attached() const { return object_ != nullptr; }
  Runtime& GetRuntime() const;

  // A copy of this component's data for a copied object (pools and grids copy their first
  // child). Each copyable class overrides it in one line:
  //   std::unique_ptr<host::Component> Copy() const override { return std::make_unique<Label>(*this); }
  // Message handlers and the owning object are not copied; the copy gets its callbacks anew.
  // None: this kind of component cannot be copied.
  virtual std::unique_ptr<Component> Copy() const { return nullptr; }
  // Runs on a copy once its whole subtree is copied, before any callback: links into the
  // original's subtree are turned into links into the copy's.
  virtual void OnCopied(const Component& /*original*/, const CopyMap& /*copies*/) {}

  // Registers the handler that runs when the message `op` is sent to this object.
  void OnMessage(std::string op, std::function<void()> handler) {
    messages_.emplace_back(std::move(op), std::move(handler));
  }
  // Runs every handler of `op`; true when there was one.
  bool ReceiveMessage(std::string_view op);

 protected:
  std::uint32_t kinds_ = 0;   // see kinds
  bool isBehaviour_ = false;  // set by Behaviour, so the runtime needs no cast to find one

 private:
  friend class SceneObject;
  friend class Runtime;
  SceneObject* object_ = nullptr;
  std::vector<std::pair<std::string, std::function<void()>>> messages_;
};

// A class with a kind bit of its own (not one inherited from a base).
template <class T>
concept KindTagged = std::is_same_v<typename T::KindClass, T>;

// `c` as a T, or nullptr when it is not one; const T for a const look-up.
template <class T>
T* ComponentAs(Component* c) {
  using Plain = std::remove_cv_t<T>;
  if constexpr (KindTagged<Plain>)
    return c && (c->Kinds() & Plain::kKind) ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}

}  // namespace host
