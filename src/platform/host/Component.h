// A component is a part of a scene object that the object owns: a behaviour, a camera, a
// collider, a renderer. Components can answer messages sent to their object by name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host/Handle.h"

namespace host {

class SceneObject;
class Runtime;
class CopyMap;

class Component : public Trackable {
 public:
  Component() = default;
  Component(const Component& other) : Trackable(other) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  SceneObject& Object() const { return *object_; }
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
  bool isBehaviour_ = false;  // set by Behaviour, so the runtime needs no cast to find one

 private:
  friend class SceneObject;
  friend class Runtime;
  SceneObject* object_ = nullptr;
  std::vector<std::pair<std::string, std::function<void()>>> messages_;
};

}  // namespace host
