// A scene object: a name, a place in the hierarchy, an active flag, a layer, a transform and the
// components it owns. Objects are made and destroyed through the Runtime; everything else that
// refers to one holds a Ref<SceneObject>.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/host/Behaviour.h"
#include "platform/host/Component.h"
#include "platform/host/Handle.h"
#include "platform/host/Layers.h"
#include "platform/host/Math.h"

namespace host {

class Runtime;

class SceneObject : public Trackable {
 public:
  SceneObject(Runtime& runtime, std::string name);
  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Runtime& GetRuntime() const { return *runtime_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // "Root/Child/Leaf" from the top level.
  std::string Path() const;

  // ---- hierarchy ----
  // The parent, or nullptr for a top-level object.
  SceneObject* Parent() const;
  int ChildCount() const { return static_cast<int>(children_.size()); }
  SceneObject* Child(int index) const { return children_[static_cast<size_t>(index)].get(); }
  std::vector<SceneObject*> Children() const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  // Moves the object under `parent` (nullptr: top level), keeping its world position by default.
  void SetParent(SceneObject* parent, bool keepWorldPosition = true);
  bool IsDescendantOf(const SceneObject& ancestor) const;
  // Descendant by "a/b/c" relative to this object; inactive ones included; first match wins.
  SceneObject* FindChild(std::string_view path) const;
  // A stamp that changes whenever a child is added, removed or reordered, gains a component or
  // has its local transform changed; never the same for two different states of the children.
  std::uint64_t ChildrenStamp() const { return childrenStamp_; }

  // ---- activity ----
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  int Layer() const { return layer_; }
  void SetLayer(int layer) {
    layer_ = layer;
    NoteBelow(Layers::Mask(layer), 0);
  }
  // Every layer (as Layers::Mask bits) and component kind (host::kinds) that this object and its
  // descendants hold or once held: bits are only ever added, so a walk that finds none it looks
  // for may skip the whole subtree.
  std::uint32_t LayersBelow() const { return layersBelow_; }
  std::uint32_t KindsBelow() const { return kindsBelow_; }
  // Top-level objects only: the object is kept when a scene replaces the current one.
  void KeepAcrossScenes();
  bool KeptAcrossScenes() const { return keepAcrossScenes_; }
  // The template it was made from ("" when made in code).
  const std::string& TemplatePath() const { return templatePath_; }

  // ---- transform ----
  // World transforms are derived on demand and kept until a local transform or the parent of
  // this object or of an ancestor changes. Setting the value a transform already holds (bit for
  // bit) changes nothing and keeps the kept world transforms below it.
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q);
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);

  Vec3 Position() const {
    if (worldStale_) UpdateWorld();
    return worldPosition_;
  }
  void SetPosition(Vec3 world);
  Quat Rotation() const {
    if (worldStale_) UpdateWorld();
    return worldRotation_;
  }
  void SetRotation(Quat world);
  Vec3 LossyScale() const {
    if (worldStale_) UpdateWorld();
    return worldScale_;
  }
  // The facing direction: the world rotation applied to +z.
  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  void SetForward(Vec3 direction);
  void LookAt(Vec3 worldPoint);
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }

  // ---- components ----
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& c = *owned;
    if constexpr (std::is_base_of_v<Behaviour, T> && !std::is_final_v<T>)
      static_cast<Behaviour&>(c).ticks_ = OverridesTick<T>::value;
    Attach(std::move(owned));
    return c;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->Parent())
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Runs the handlers of `op` on every component of this object; true when any ran.
  bool SendMessage(std::string_view op);
  // SendMessage to this object, then to each ancestor in turn until one handles `op`; true when
  // one did.
  bool SendMessageUpwards(std::string_view op);

 private:
  friend class Runtime;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    for (auto& child : children_) child->template CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> component);
  std::unique_ptr<SceneObject> DetachChild(SceneObject* child);
  void EndLives();  // this object, its components and its descendants read none from now on
  // The kept world transforms of this object and its descendants are stale. A stale object's
  // descendants are all stale, so the walk stops at one.
  void TransformChanged();
  void UpdateWorld() const;
  void ChildrenChanged();
  // Adds to LayersBelow and KindsBelow here and up the parents.
  void NoteBelow(std::uint32_t layers, std::uint32_t kinds);
  void NoteChild(const SceneObject& child) { NoteBelow(child.layersBelow_, child.kindsBelow_); }
  friend class Behaviour;
  // Behaviour::WakeOnMove: the world transform is brought up to date, so that the next change
  // reaches TransformChanged.
  void AddMoveWatcher(Behaviour& b);
  void WakeMoveWatchers();
  void LocalChanged() {
    TransformChanged();
    if (parent_) parent_->ChildrenChanged();
  }

  Runtime* runtime_;
  std::string name_;
  SceneObject* parent_ = nullptr;  // the runtime's root for top-level objects
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_ = Vec3::One();
  mutable Vec3 worldPosition_{};
  mutable Quat worldRotation_{};
  mutable Vec3 worldScale_ = Vec3::One();
  mutable bool worldStale_ = true;
  std::vector<Ref<Behaviour>> moveWatchers_;  // woken, once, when the world transform changes
  std::uint64_t childrenStamp_ = 0;
  int layer_ = 0;
  std::uint32_t layersBelow_ = Layers::Mask(0);
  std::uint32_t kindsBelow_ = 0;
  bool activeSelf_ = true;
  bool live_ = false;  // callbacks run (false while a template is being built)
  bool keepAcrossScenes_ = false;
  bool destroying_ = false;
  std::string templatePath_;
};

}  // namespace host
