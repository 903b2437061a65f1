/*
 * Walks the object tree and collects the meshes to draw, with world transforms and colours, plus a
 * record of each animated figure. A WalkState carries transform, rig, pose and skin from parent to
 * child: Enter works out the whole pose at the root of an animated model, and the bones below pick
 * their own part from it. Build does this for the whole scene, DrawnTransform for one object's
 * chain of parents.
 */
#include "frontend/scene/PosedScene.h"

#include "frontend/figures/FigureBones.h"
#include "frontend/figures/Motions.h"

namespace frontend {

struct WalkState {
  Transform world;
  Rig rig = Rig::None;
  // Points into storage owned by Enter's caller, which must stay at one address while the model's
  // children are walked.
  const Pose* pose = nullptr;
  Bone bone = Bone::None;  // what this object is in its rig; children look for bones under it
  const host::SkinnedMeshRenderer* skin = nullptr;
};

namespace {

using host::SceneObject;
using host::Vec3;

Transform LocalOf(const SceneObject& o) {
  return {o.LocalPosition(), o.LocalRotation(), o.LocalScale()};
}

// Falls back to 1 when a bone is missing or the height is 0.001 or less, so callers never get a
// zero or negative height.
float HipHeight(const SceneObject& model, Rig rig) {
  if (rig == Rig::Character) {
    const SceneObject* root = model.FindChild(bones::kRoot);
    const SceneObject* pelvis = model.FindChild(bones::kPelvis);
    if (!root || !pelvis) return 1;
    float h = LocalOf(*root).Apply(pelvis->LocalPosition()).y;
    return h > 1e-3f ? h : 1;
  }
  const SceneObject* body = model.FindChild(bones::kHorseBody);
  return body && body->LocalPosition().y > 1e-3f ? body->LocalPosition().y : 1;
}

float PhaseOf(const SceneObject& model) {
  const SceneObject* unit = model.Parent();
  // Counting by the parent gives a rider and a horse under the same parent one phase; the parent
  // at index 2 gets 4.79992.
  int index = unit ? unit->SiblingIndex() : model.SiblingIndex();
  return static_cast<float>(index) * 2.39996f;  // the golden angle spreads neighbours apart
}

const host::Animator* HorseBeside(const SceneObject& model) {
  const SceneObject* unit = model.Parent();
  if (!unit) return nullptr;
  for (int i = 0; i < unit->ChildCount(); ++i) {
    const SceneObject* sibling = unit->Child(i);
    if (sibling == &model || !sibling->ActiveSelf()) continue;
    if (auto* a = sibling->GetComponent<host::Animator>();
        a && a->Enabled() && RigOf(a->controller) == Rig::Horse)
      return a;
  }
  return nullptr;
}

// The shift of the rider's "root" that puts its pelvis on the horse's saddle, in the rider
// model's space; none when either rig lacks the bones.
bool SeatOffset(const SceneObject& rider, const host::Animator& horseAnimator, double now, Vec3& seat) {
  const SceneObject& horse = horseAnimator.Object();
  const SceneObject* body = horse.FindChild(bones::kHorseBody);
  const SceneObject* saddle = horse.FindChild(bones::kHorseSaddle);
  const SceneObject* root = rider.FindChild(bones::kRoot);
  const SceneObject* pelvis = rider.FindChild(bones::kPelvis);
  if (!body || !saddle || !root || !pelvis) return false;
  Pose horsePose;
  // The horse is posed afresh because the walk may not have reached it yet. The inputs must match
  // those Enter gives the horse itself, or the rider would drift off the saddle that is drawn.
  PoseHorse({&horseAnimator, now, PhaseOf(horse), HipHeight(horse, Rig::Horse), false, {}}, horsePose);
  const BonePose& b = horsePose[Bone::Body];
  Transform bodyT = LocalOf(horse).Child(body->LocalPosition() + b.offset, body->LocalRotation() * b.rotation,
                                         body->LocalScale() * b.scale);
  // Both points are in the space of the parent that rider and horse share, so no world transform
  // is needed.
  Vec3 seatInUnit = bodyT.Apply(saddle->LocalPosition());
  Vec3 pelvisInUnit = LocalOf(rider).Apply(LocalOf(*root).Apply(pelvis->LocalPosition()));
  Vec3 d = rider.LocalRotation().Inverse() * (seatInUnit - pelvisInUnit);
  Vec3 s = rider.LocalScale();
  // The gap is undone by the rider's own rotation and scale, which will be applied again when it
  // is drawn: 0.6 up becomes 0.3 for an unrotated rider of scale 2. An axis of scale 0 gets no
  // shift.
  seat = {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
  return true;
}

// One object's step of the walk: its drawn transform and what its children inherit. `pose`
// receives the motion when the object is the root of an animated model.
WalkState Enter(const SceneObject& o, const WalkState& parent, double now, Pose& pose, PosedFigure* figure) {
  Bone bone = parent.rig != Rig::None ? BoneOf(parent.rig, parent.bone, o.Name()) : Bone::None;
  BonePose bp = bone != Bone::None && parent.pose ? (*parent.pose)[bone] : BonePose{};
  WalkState s = parent;
  s.world = parent.world.Child(o.LocalPosition() + bp.offset, o.LocalRotation() * bp.rotation,
                               o.LocalScale() * bp.scale);
  s.bone = bone;
  const host::Animator* animator = nullptr;
  bool ownSkin = false;
  // Most objects hold neither (the bones): their components are not looked at.
  if (o.KindsBelow() & (host::kinds::Skin | host::kinds::Animator))
    for (auto& c : o.Components()) {
      // The object's first skin replaces the inherited one and later ones are ignored, whereas of
      // several animators the last counts.
      if (auto* skin = host::ComponentAs<const host::SkinnedMeshRenderer>(c.get()); skin && !ownSkin) {
        s.skin = skin;
        ownSkin = true;
      } else if (auto* a = host::ComponentAs<const host::Animator>(c.get())) {
        animator = a;
      }
    }
  Rig rig = animator && animator->Enabled() ? RigOf(animator->controller) : Rig::None;
  // Without a rig of its own the object keeps the parent's rig and pose, which is how the motion
  // reaches bones deeper down.
  if (rig == Rig::None) return s;
  MotionInput in{animator, now, PhaseOf(o), HipHeight(o, rig), false, {}};
  if (rig == Rig::Character)
    if (const host::Animator* horse = HorseBeside(o)) in.mounted = SeatOffset(o, *horse, now, in.seat);
  if (rig == Rig::Character)
    PoseCharacter(in, pose);
  else
    PoseHorse(in, pose);
  s.rig = rig;
  s.pose = &pose;
  s.bone = Bone::ModelRoot;
  if (figure)
    *figure = {rig,          s.world.position, s.world.rotation * Vec3::Forward(),
               in.hipHeight, in.mounted,       o.Layer()};
  return s;
}

}  // namespace

host::Color DrawnColor(const host::Material& material, const host::Material* skin) {
  host::Color tint = skin ? skin->color : material.color;
  // A tint with alpha 0 counts as no tint, so the base colour is used as it is instead of turning
  // transparent.
  if (tint.a <= 0) return material.baseColor;
  return material.baseColor * tint;
}

void PosedScene::Build(const host::Runtime& runtime) {
  now_ = runtime.GetTime().time;
  meshes_.clear();
  figures_.clear();
  // Only the count is reset; the poses stay allocated and their slots are filled again by this
  // walk.
  posesUsed_ = 0;
  WalkState top;
  for (const SceneObject* o : runtime.TopLevelObjects()) Visit(*o, top);
}

void PosedScene::Visit(const SceneObject& o, const WalkState& parent) {
  // No mesh and no model below (the interface's tree): nothing to pose there.
  if (!o.ActiveSelf() || !(o.KindsBelow() & (host::kinds::Mesh | host::kinds::Animator))) return;
  if (posesUsed_ == poses_.size()) poses_.emplace_back();
  // The slot is lent to Enter and claimed only if the object turns out to be a model's root;
  // otherwise the next object gets the same one. Claiming it before the children are visited keeps
  // them from overwriting a pose they still read.
  Pose& pose = poses_[posesUsed_];
  PosedFigure figure{};
  WalkState s = Enter(o, parent, now_, pose, &figure);
  if (s.pose == &pose) {
    ++posesUsed_;
    figures_.push_back(figure);
  }
  for (auto& c : o.Components()) {
    auto* mr = host::ComponentAs<const host::MeshRenderer>(c.get());
    if (!mr || !mr->visible) continue;
    // The skin comes from the nearest object at or above this one that has one, and only renderers
    // marked as skinned take it.
    const host::Material* skin = mr->skinned && s.skin ? &s.skin->material : nullptr;
    meshes_.push_back({mr,
                       {mr->shape, mr->size, mr->offset, mr->cornerAngle},
                       s.world,
                       DrawnColor(mr->material, skin),
                       o.Layer()});
  }
  for (int i = 0; i < o.ChildCount(); ++i) Visit(*o.Child(i), s);
}

// Collects the chain from the object up to its topmost parent, then enters it in reverse, since
// each step needs its parent's state. Unlike Visit it does not check whether objects are active.
Transform DrawnTransform(const SceneObject& object, double now) {
  std::vector<const SceneObject*> chain;
  for (const SceneObject* o = &object; o; o = o->Parent()) chain.push_back(o);
  // A deque, because emplace_back leaves earlier elements in place while the walk state still
  // points to one of them; a vector could move them.
  std::deque<Pose> poses;
  WalkState s;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    s = Enter(**it, s, now, poses.emplace_back(), nullptr);
  return s.world;
}

}  // namespace frontend
