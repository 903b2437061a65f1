/*
 * Holds the scene tree and its transforms. A parent owns its children, while parent_ only points
 * back up. Local position, rotation and scale are the stored truth; world values are a cache that
 * TransformChanged marks stale down the tree and UpdateWorld rebuilds from the parent. Edits
 * change the tree first and then, for live objects, tell the runtime, which keeps its tick order
 * and callbacks in step. Messages run through an object's components and can climb to its
 * ancestors.
 */
#include "platform/host/SceneObject.h"

#include <algorithm>
#include <cstring>

#include "platform/host/Behaviour.h"
#include "platform/host/Runtime.h"

namespace host {

Runtime& Component::GetRuntime() const {
  return object_->GetRuntime();
}

bool Component::ReceiveMessage(std::string_view op) {
  bool any = false;
  // Index loop: a handler may register further handlers.
  for (size_t i = 0; i < messages_.size(); ++i) {
    if (messages_[i].first != op) continue;
    auto handler = messages_[i].second;  // a copy: the handler may destroy this component
    handler();
    any = true;
    // Handlers after the one that destroyed this component don't run. Reading Alive() here needs
    // the component's memory to outlast its destruction.
    if (!Alive()) break;
  }
  return any;
}

SceneObject::SceneObject(Runtime& runtime, std::string name) : runtime_(&runtime), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::Path() const {
  std::string path = name_;
  for (const SceneObject* p = Parent(); p; p = p->Parent()) path = p->name_ + "/" + path;
  return path;
}

SceneObject* SceneObject::Parent() const {
  // Callers thus see a top-level object as parentless, although parent_ still points at the root.
  // Code that must reach the root climbs parent_ instead.
  return parent_ && parent_->parent_ ? parent_ : nullptr;  // the runtime's root has no parent
}

std::vector<SceneObject*> SceneObject::Children() const {
  std::vector<SceneObject*> out;
  out.reserve(children_.size());
  for (auto& c : children_) out.push_back(c.get());
  return out;
}

int SceneObject::SiblingIndex() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

void SceneObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
  auto self = std::move(*it);
  siblings.erase(it);
  // Clamped after the removal, so the index counts places among the other siblings: in A, B, C,
  // moving A to 5 leaves B, C, clamps to 2 and gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, std::move(self));
  parent_->ChildrenChanged();
  if (live_) runtime_->HierarchyMoved(*this);
}

// Hands ownership to the caller, or nullptr when `child` is not a direct child. The runtime isn't
// told, so the caller must do that once the object has its new place.
std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  auto owned = std::move(*it);
  children_.erase(it);
  ChildrenChanged();
  owned->parent_ = nullptr;
  return owned;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
  SceneObject* target = parent ? parent : runtime_->TopLevel();
  // Moving an object under itself or its own descendant would cut the subtree off in a cycle, so
  // such a call changes nothing.
  if (target == parent_ || target == this || (parent && parent->IsDescendantOf(*this))) return;
  // World values and the active state depend on the old parent, so they are read before detaching.
  Vec3 worldPos = Position();
  Quat worldRot = Rotation();
  Vec3 worldScale = LossyScale();
  bool wasActive = ActiveInHierarchy();
  auto owned = parent_->DetachChild(this);
  owned->parent_ = target;
  target->children_.push_back(std::move(owned));
  target->ChildrenChanged();
  target->NoteChild(*this);
  // Needed even when the setters below run: they return early if the local value comes out the
  // same, which would leave old world values cached.
  TransformChanged();
  if (keepWorldPosition) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
    // World scale 6 under a parent of scale 2 gives local scale 3 on that axis.
    SetLocalScale({worldScale.x / ps.x, worldScale.y / ps.y, worldScale.z / ps.z});
  }
  bool nowActive = ActiveInHierarchy();
  // Ticks are re-sorted before activation is reported, because adding a tick uses a binary search
  // that needs the list in order.
  if (live_) runtime_->HierarchyMoved(*this);
  if (live_ && wasActive != nowActive) runtime_->ActivationChanged(*this, nowActive);
  if (!live_ && target->live_) runtime_->Awaken(*this);
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
  for (const SceneObject* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

// Inactive objects are found too. Siblings may share a name: for "a/b", if the first "a" has no
// "b", the search goes on to the next "a".
SceneObject* SceneObject::FindChild(std::string_view path) const {
  if (path.empty()) return const_cast<SceneObject*>(this);
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (auto& c : children_) {
    if (c->name_ != head) continue;
    if (auto* found = c->FindChild(rest)) return found;
  }
  return nullptr;
}

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = ActiveInHierarchy();
  activeSelf_ = active;
  bool now = ActiveInHierarchy();
  // Under an inactive parent only the flag changes, and no callbacks are due.
  if (live_ && !destroying_ && was != now) runtime_->ActivationChanged(*this, now);
}

void SceneObject::KeepAcrossScenes() {
  // ReplaceScene checks the keep flag on top-level objects only, so a nested object has to move up
  // first.
  if (Parent()) SetParent(nullptr);
  keepAcrossScenes_ = true;
}

namespace {
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;  // tells -0 from 0, as later arithmetic may
}
}  // namespace

void SceneObject::SetLocalPosition(Vec3 p) {
  if (SameBits(p, localPosition_)) return;
  localPosition_ = p;
  LocalChanged();
}

void SceneObject::SetLocalRotation(Quat q) {
  if (SameBits(q, localRotation_)) return;
  localRotation_ = q;
  LocalChanged();
}

void SceneObject::SetLocalScale(Vec3 s) {
  if (SameBits(s, localScale_)) return;
  localScale_ = s;
  LocalChanged();
}

void SceneObject::ChildrenChanged() {
  static std::uint64_t stamps = 0;
  // The counter is shared by all objects, so two changes never get the same stamp, even on
  // different objects.
  childrenStamp_ = ++stamps;
}

void SceneObject::TransformChanged() {
  // Stopping here relies on a stale object having only stale descendants. It also means that
  // watchers are woken once, not again until the world values have been read.
  if (worldStale_) return;
  worldStale_ = true;
  if (!moveWatchers_.empty()) WakeMoveWatchers();
  for (auto& child : children_) child->TransformChanged();
}

// Reading the position first clears the stale mark; otherwise the next move would stop early in
// TransformChanged and wake nobody. A registration lasts for one wake.
void SceneObject::AddMoveWatcher(Behaviour& b) {
  (void)Position();
  std::erase_if(moveWatchers_, [](const Ref<Behaviour>& w) { return !w; });
  for (const Ref<Behaviour>& w : moveWatchers_)
    if (w.Get() == &b) return;
  moveWatchers_.emplace_back(&b);
}

void SceneObject::WakeMoveWatchers() {
  // Taken first: a woken behaviour may ask to be woken again.
  std::vector<Ref<Behaviour>> watchers = std::move(moveWatchers_);
  moveWatchers_.clear();
  for (Ref<Behaviour>& w : watchers)
    if (Behaviour* b = w.Get()) b->Wake();
}

void SceneObject::UpdateWorld() const {
  if (const SceneObject* p = Parent()) {
    worldPosition_ = p->TransformPoint(localPosition_);
    worldRotation_ = p->Rotation() * localRotation_;
    worldScale_ = Scale(p->LossyScale(), localScale_);
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  worldStale_ = false;
}

void SceneObject::SetPosition(Vec3 world) {
  const SceneObject* p = Parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void SceneObject::SetRotation(Quat world) {
  const SceneObject* p = Parent();
  // World rotation is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(p ? p->Rotation().Inverse() * world : world);
}

void SceneObject::SetForward(Vec3 direction) {
  // A direction shorter than about 1e-6 has no usable heading, so the rotation stays. LookAt at
  // the object's own position therefore does nothing.
  if (direction.SqrLength() < 1e-12f) return;
  SetRotation(Quat::LookRotation(direction));
}

void SceneObject::LookAt(Vec3 worldPoint) {
  SetForward(worldPoint - Position());
}

// Scale, then rotate, then move: with position x = 10, scale 2 and no rotation, local x = 1
// becomes 12.
Vec3 SceneObject::TransformPoint(Vec3 local) const {
  return Position() + Rotation() * Scale(LossyScale(), local);
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
  Vec3 s = LossyScale();
  Vec3 v = Rotation().Inverse() * (world - Position());
  // An axis with scale 0 can't be undone and yields 0 instead of a division by zero.
  return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

// Bits are only added, and DetachChild clears none, so a set bit means there may be a match below,
// not that there is one.
void SceneObject::NoteBelow(std::uint32_t layers, std::uint32_t kinds) {
  // Parents hold all their children's bits: the climb stops at the first that has these.
  for (SceneObject* o = this; o; o = o->parent_) {
    if ((o->layersBelow_ & layers) == layers && (o->kindsBelow_ & kinds) == kinds) return;
    o->layersBelow_ |= layers;
    o->kindsBelow_ |= kinds;
  }
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // The owner and the list entry come before the runtime calls, since sorting by hierarchy looks
  // up both.
  c->object_ = this;
  components_.push_back(std::move(component));
  NoteBelow(0, c->Kinds());
  if (parent_) parent_->ChildrenChanged();
  runtime_->ComponentAttached(*c);
  if (c->isBehaviour_ && live_ && !destroying_ && ActiveInHierarchy()) runtime_->Awaken(*this);
}

bool SceneObject::SendMessage(std::string_view op) {
  Ref<SceneObject> self(this);
  bool any = false;
  // Each component gets the message even if an earlier one handled it; the loop ends early only
  // when a handler destroys this object.
  for (size_t i = 0; i < components_.size() && self; ++i) any |= components_[i]->ReceiveMessage(op);
  return any;
}

bool SceneObject::SendMessageUpwards(std::string_view op) {
  for (SceneObject* o = this; o; o = o->Parent())
    if (o->SendMessage(op)) return true;  // stop before touching an object a handler may have destroyed
  return false;
}

void SceneObject::EndLives() {
  for (auto& c : components_) c->EndLife();
  for (auto& child : children_) child->EndLives();
  EndLife();
}

}  // namespace host
