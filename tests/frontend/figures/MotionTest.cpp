// The figures' motions, read where the bones are drawn: hands rise to strike, the dead lie down,
// walkers swing their legs, riders sit in the saddle, and the scene itself never moves.
#include <cmath>

#include "frontend/figures/FigureBones.h"
#include "frontend/figures/Motions.h"
#include "frontend/figures/Skeleton.h"
#include "frontend/scene/PosedScene.h"
#include "frontend/support/FrontendTest.h"
#include "frontend/support/SceneKit.h"

namespace {

using frontend::Bone;
using frontend::DrawnTransform;
using frontend::Rig;
using namespace scenekit;
namespace bones = frontend::bones;
namespace motion = frontend::motion;

class MotionTest : public frontendtest::FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    rt->Step(1);  // away from time 0, so triggers have a past
  }
  // Where a bone of `unit`'s model is drawn, in the unit's own frame (it faces +z).
  Vec3 Drawn(const CharacterParts& unit, std::string_view bone, double at) {
    const SceneObject* o = unit.model->FindChild(bone);
    EXPECT_NE(o, nullptr) << bone;
    Vec3 world = DrawnTransform(*o, at).position;
    // Going back into the unit's frame keeps the expected numbers independent of where the unit
    // stands and how it is turned.
    return unit.unit->InverseTransformPoint(world);
  }
  Vec3 DrawnNow(const CharacterParts& unit, std::string_view bone) {
    return Drawn(unit, bone, rt->GetTime().time);
  }
  double Now() const { return rt->GetTime().time; }
};

TEST_F(MotionTest, TriggersMoveTheBonesTheyShould) {
  struct Case {
    const char* what;
    const char* trigger;
    Weapon weapon;
    double into;  // seconds into the motion
    std::string_view bone;
    // The bone's drawn position minus where it stands at rest, checked along one axis.
    int axis;
    // The sign also picks the direction: a positive value must be exceeded, a negative one
    // undercut. For the death, -0.9 means the head drops by more than 0.9.
    float atLeast;
  };
  const Case cases[] = {
      {"a sword strike raises the right hand overhead", "attack", Weapon::Sword,
       0.35 * motion::kAttackSeconds, bones::kHandR, 1, 0.5f},
      {"a bow is raised to shoulder height in the left hand", "attack", Weapon::Bow,
       0.5 * motion::kAttackSeconds, bones::kHandL, 1, 0.25f},
      {"a gun is raised to shoulder height in the left hand", "attack", Weapon::Gun,
       0.5 * motion::kAttackSeconds, bones::kHandL, 1, 0.25f},
      {"a jump starts with a crouch", "jump", Weapon::Sword, 0.35 * motion::kJumpSeconds, bones::kPelvis, 1,
       -0.1f},
      {"a hit throws the head back", "hit", Weapon::Sword, 0.5 * motion::kHitSeconds, bones::kHead, 2,
       -0.08f},
      {"a death lays the head on the ground", "die", Weapon::Sword, motion::kFallSeconds, bones::kHead, 1,
       -0.9f},
  };
  for (const Case& c : cases) {
    CharacterParts unit = AddCharacter(*rt, nullptr, {0, 0, 0}, kBlue, c.weapon);
    // Read before the trigger is set, so it is the idle pose that the motion is measured against.
    Vec3 rest = DrawnNow(unit, c.bone);
    unit.animator->SetTrigger(c.trigger);
    // The runtime is not stepped; the pose is asked for at a later time. DrawnTransform therefore
    // has to work it out from the moment of the trigger and the time it is given.
    Vec3 moved = Drawn(unit, c.bone, Now() + c.into);
    float delta[3] = {moved.x - rest.x, moved.y - rest.y, moved.z - rest.z};
    if (c.atLeast > 0)
      EXPECT_GT(delta[c.axis], c.atLeast) << c.what;
    else
      EXPECT_LT(delta[c.axis], c.atLeast) << c.what;
    // Each case gets a fresh unit at the origin, so no trigger carries over from the case before.
    rt->DestroyImmediate(*unit.unit);
  }
}

TEST_F(MotionTest, RangedUnitsAimStraightAlongTheirFacing) {
  for (Weapon weapon : {Weapon::Bow, Weapon::Gun}) {
    // The unit is turned by 90 degrees, yet the checks below still read z as ahead, because Drawn
    // answers in the unit's own frame.
    CharacterParts unit = AddCharacter(*rt, nullptr, {0, 0, 0}, kBlue, weapon, 90);
    unit.animator->SetTrigger("attack");
    double aiming = Now() + 0.5 * motion::kAttackSeconds;
    Vec3 shoulder = Drawn(unit, "root/pelvis/spine_01/spine_02/spine_03/clavicle_l/upperarm_l", aiming);
    Vec3 hand = Drawn(unit, bones::kHandL, aiming);
    // The hand must be well ahead of the shoulder and, by the next check, within 0.1 of its
    // height, which together make a level arm pointing forward.
    EXPECT_GT(hand.z - shoulder.z, 0.35f) << static_cast<int>(weapon);
    EXPECT_NEAR(hand.y, shoulder.y, 0.1f) << static_cast<int>(weapon);
    rt->DestroyImmediate(*unit.unit);
  }
}

TEST_F(MotionTest, TriggeredMotionsEndWhereTheyBegan) {
  for (const char* trigger : {"attack", "jump", "hit", "spawn"}) {
    CharacterParts unit = AddCharacter(*rt, nullptr, {0, 0, 0}, kBlue);
    Vec3 before = DrawnNow(unit, bones::kHandR);
    unit.animator->SetTrigger(trigger);
    // One second has to outlast each of the four motions. If one were made longer than that, this
    // would compare a pose still in play with the idle one.
    Vec3 after = Drawn(unit, bones::kHandR, Now() + 1.0);
    // Idle breathing moves a little between the two moments; a motion left playing would move more.
    EXPECT_LT(host::Distance(before, after), 0.02f) << trigger;
    rt->DestroyImmediate(*unit.unit);
  }
}

TEST_F(MotionTest, TheDeadStayDownUntilSpawnedAgain) {
  CharacterParts unit = AddCharacter(*rt, nullptr, {0, 0, 0}, kRed);
  float standing = DrawnNow(unit, bones::kHead).y;
  unit.animator->SetTrigger("die");
  // Thirty seconds is far beyond the fall, so a death that ended by itself and let the figure
  // stand up again would show here.
  EXPECT_LT(Drawn(unit, bones::kHead, Now() + 30).y, 0.4f);
  // Puts the spawn two seconds after the death on the runtime's clock, so the two triggers do not
  // share a time.
  rt->Step(2);
  unit.animator->SetTrigger("spawn");
  // The small tolerance leaves room for idle breathing, as the two heights are read at different
  // moments.
  EXPECT_NEAR(Drawn(unit, bones::kHead, Now() + 1).y, standing, 0.03f);
  EXPECT_FALSE(frontend::IsDead(*unit.animator));
}

TEST_F(MotionTest, SpawningPopsTheFigureInFromSmall) {
  CharacterParts unit = AddCharacter(*rt, nullptr, {0, 0, 0}, kRed);
  float standing = DrawnNow(unit, bones::kHead).y;
  unit.animator->SetTrigger("spawn");
  // Early in the motion the head must be below 60 percent of its standing height; at
  // kSpawnSeconds, checked next, the figure is back to full size.
  EXPECT_LT(Drawn(unit, bones::kHead, Now() + 0.05).y, 0.6f * standing);
  EXPECT_NEAR(Drawn(unit, bones::kHead, Now() + motion::kSpawnSeconds).y, standing, 0.03f);
}

TEST_F(MotionTest, WalkingSwingsTheLegsAndBackwalkRunsTheCycleBackward) {
  CharacterParts unit = AddCharacter(*rt, nullptr, {0, 0, 0}, kBlue);
  // Positive when the left foot is ahead, negative when the right one is, so a negative product of
  // two strides means that the feet have changed places.
  auto stride = [&](double at) {
    return Drawn(unit, bones::kFootL, at).z - Drawn(unit, bones::kFootR, at).z;
  };
  EXPECT_NEAR(stride(Now()), 0, 0.02f) << "standing: feet side by side";
  unit.animator->SetBool("moving", true);
  // A quarter of a walk cycle in seconds: a rate of 2 cycles a second would give 0.125.
  double quarter = 0.25 / motion::kWalkCyclesPerSecond;
  std::vector<float> strides;
  // Four samples spread over one cycle find a wide stride without the test having to know which
  // phase of the walk falls on the present moment.
  for (int i = 0; i < 4; ++i) strides.push_back(stride(Now() + quarter * i));
  float widest = 0;
  for (float s : strides) widest = std::max(widest, std::abs(s));
  EXPECT_GT(widest, 0.2f);
  // Half a cycle later the other foot leads.
  EXPECT_LT(stride(Now() + quarter) * stride(Now() + 3 * quarter), 0);

  unit.animator->SetBool("backwalk", true);
  // The moment is fixed once and used for both strides, so the flag is all that differs between
  // them.
  double t = Now() + quarter;
  unit.animator->SetBool("backwalk", false);
  float forward = stride(t);
  unit.animator->SetBool("backwalk", true);
  float backward = stride(t);
  EXPECT_LT(forward * backward, 0) << "the same moment of the cycle, played the other way";
}

TEST_F(MotionTest, ClimbingRaisesBothHandsAboveTheHead) {
  CharacterParts unit = AddCharacter(*rt, nullptr, {0, 0, 0}, kBlue, Weapon::Bow);
  // A flag needs no step of the runtime to show: the pose read at the same moment already follows
  // it.
  unit.animator->SetBool("climbing", true);
  float head = DrawnNow(unit, bones::kHead).y;
  EXPECT_GT(DrawnNow(unit, bones::kHandL).y, head);
  EXPECT_GT(DrawnNow(unit, bones::kHandR).y, head);
}

TEST_F(MotionTest, ARiderSitsInTheSaddleAndTheHorseGallops) {
  CharacterParts unit = AddCharacter(*rt, nullptr, {0, 0, 0}, kRed);
  AddHorse(*rt, unit);
  const SceneObject* saddle = unit.horse->FindChild(bones::kHorseSaddle);
  // Compares the drawn places of saddle and pelvis at one and the same moment, in world space,
  // since rider and horse are separate models.
  auto seatGap = [&](double at) {
    return host::Distance(DrawnTransform(*saddle, at).position,
                          DrawnTransform(*unit.model->FindChild(bones::kPelvis), at).position);
  };
  EXPECT_LT(seatGap(Now()), 0.01f);
  // Horse and rider have an animator each, and the flag has to be set on both.
  unit.horseAnimator->SetBool("moving", true);
  unit.animator->SetBool("moving", true);
  const SceneObject* leg = unit.horse->FindChild(bones::kHorseLegFL);
  // Turns a point 0.6 below the leg's joint by the drawn rotation. The joint's own position is
  // left out, so the body's rise and fall does not count as leg swing.
  auto hoof = [&](double at) { return DrawnTransform(*leg, at).rotation * Vec3{0, -0.6f, 0}; };
  double quarter = 0.25 / motion::kGallopCyclesPerSecond;
  // The two moments are half a cycle apart. On a length of 0.6, a distance of 0.3 means the leg
  // has turned by about 29 degrees.
  EXPECT_GT(host::Distance(hoof(Now()), hoof(Now() + 2 * quarter)), 0.3f);
  for (double at : {Now(), Now() + quarter, Now() + 2 * quarter})
    EXPECT_LT(seatGap(at), 0.01f) << "at " << at;
  // Mounted, the rider's legs do not walk.
  Vec3 foot = DrawnNow(unit, bones::kFootL);
  // A foot at 0.3 or lower would mean the legs hang or step near the ground instead of staying up
  // at the horse's sides.
  EXPECT_GT(foot.y, 0.3f);
}

TEST_F(MotionTest, DrawingNeverMovesTheScene) {
  CharacterParts unit = AddCharacter(*rt, nullptr, {0, 0, 0}, kBlue);
  unit.animator->SetBool("moving", true);
  unit.animator->SetTrigger("attack");
  SceneObject* arm = unit.model->FindChild("root/pelvis/spine_01/spine_02/spine_03/clavicle_r/upperarm_r");
  // This is the position held by the scene, not the drawn one; it is kept to compare with after a
  // step and a full render.
  Vec3 hand = unit.model->FindChild(bones::kHandR)->Position();
  rt->Step(0.1f);
  frontend::RenderToImage(*rt, 64, 64);
  // The comparison is exact on purpose: a pose written into the scene's transforms, even for the
  // length of a draw, could leave a small rest behind.
  EXPECT_EQ(arm->LocalRotation(), Quat::Identity());
  EXPECT_EQ(unit.model->FindChild(bones::kHandR)->Position(), hand);
  // Shows that a motion was really playing. Without it the checks above would pass just as well
  // for a figure that is not animated at all.
  EXPECT_GT(host::Distance(DrawnNow(unit, bones::kHandR), unit.unit->InverseTransformPoint(hand)), 0.05f);
}

TEST_F(MotionTest, AnUnknownOrDisabledAnimatorLeavesTheModelAsBuilt) {
  for (bool disable : {false, true}) {
    CharacterParts unit = AddCharacter(*rt, nullptr, {0, 0, 0}, kBlue);
    if (disable)
      unit.animator->SetEnabled(false);
    else
      unit.animator->controller = "Dragon";
    // Death moves the head far from where it was built, so a motion wrongly played in either case
    // would be plain five seconds later.
    unit.animator->SetTrigger("die");
    const SceneObject* head = unit.model->FindChild(bones::kHead);
    EXPECT_EQ(DrawnTransform(*head, Now() + 5).position, head->Position())
        << (disable ? "disabled" : "unknown");
    rt->DestroyImmediate(*unit.unit);
  }
}

// A bone is found from the rig, the parent's bone and the name together. The name "head" gives
// Head under Neck, HorseHead under HorseNeck and None under HandR, so things held in the hand are
// not posed as body parts.
TEST(SkeletonTest, BonesAreKnownByNameUnderTheirParent) {
  struct Case {
    Rig rig;
    Bone parent;
    const char* name;
    Bone bone;
  };
  const Case cases[] = {
      {Rig::Character, Bone::ModelRoot, "root", Bone::Root},
      {Rig::Character, Bone::Neck, "head", Bone::Head},
      {Rig::Character, Bone::ClavicleL, "upperarm_l", Bone::UpperArmL},
      {Rig::Character, Bone::CalfR, "foot_r", Bone::FootR},
      {Rig::Character, Bone::HandR, "head", Bone::None},        // an axe head in the hand
      {Rig::Character, Bone::ModelRoot, "pelvis", Bone::None},  // skipped a level
      {Rig::Character, Bone::None, "head", Bone::None},         // under something that is no bone
      {Rig::Horse, Bone::ModelRoot, "body", Bone::Body},
      {Rig::Horse, Bone::HorseNeck, "head", Bone::HorseHead},
      {Rig::Horse, Bone::Body, "saddle", Bone::Saddle},
      {Rig::Horse, Bone::ModelRoot, "root", Bone::None},
      {Rig::None, Bone::ModelRoot, "root", Bone::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(frontend::BoneOf(c.rig, c.parent, c.name), c.bone)
        << c.name << " under " << static_cast<int>(c.parent);
  EXPECT_EQ(frontend::RigOf("Character"), Rig::Character);
  EXPECT_EQ(frontend::RigOf("Horse"), Rig::Horse);
  // Rig names are matched with their case, so the lower-case name has no rig.
  EXPECT_EQ(frontend::RigOf("horse"), Rig::None);
}

TEST_F(MotionTest, TriggerClockReadsTheAnimator) {
  host::Animator& a = rt->CreateObject("Model")->AddComponent<host::Animator>();
  // A negative answer stands for "not playing", both for a trigger that was not set and for a
  // moment before it was set.
  EXPECT_LT(frontend::SinceTrigger(a, "attack", Now()), 0);
  a.SetTrigger("attack");
  double set = Now();
  EXPECT_DOUBLE_EQ(frontend::SinceTrigger(a, "attack", set + 0.25), 0.25);
  EXPECT_LT(frontend::SinceTrigger(a, "attack", set - 0.1), 0) << "a trigger from the future has not played";
  EXPECT_FALSE(frontend::IsDead(a));
  a.SetTrigger("die");
  // The state changes with the trigger itself, with no time passed and no fall played out.
  EXPECT_TRUE(frontend::IsDead(a));
}

}  // namespace
