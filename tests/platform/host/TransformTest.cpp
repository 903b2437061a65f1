// Kept world transforms: after any change to an ancestor the world transform of a deep object
// is, bit for bit, what a freshly made copy of the chain computes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/host/Runtime.h"
#include "support/HostFixture.h"

namespace {

using host::Quat;
using host::SceneObject;
using host::Vec3;

// Checks that a kept world transform is not used once something above it has changed. Each case
// builds two chains, reads both leaves so that their world transforms are kept, applies one
// change, and compares the leaf with a copy built from the same local values. The reads before the
// change are essential: with nothing kept, a stale value could not show up.
class TransformTest : public testsupport::HostTest {
 protected:
  // top / middle / leaf, each moved, turned and scaled a little.
  SceneObject* Chain(const std::string& prefix) {
    SceneObject* parent = nullptr;
    SceneObject* leaf = nullptr;
    for (int i = 0; i < 3; ++i) {
      auto o = rt->CreateObject(prefix + std::to_string(i), parent);
      o->SetLocalPosition({1.5f * static_cast<float>(i + 1), 0.25f, -0.5f});
      o->SetLocalRotation(Quat::Euler(10, 30.0f * static_cast<float>(i + 1), 0));
      o->SetLocalScale({1.1f, 0.9f, 1.2f});
      parent = leaf = o.Get();
    }
    return leaf;
  }
  // A chain made now with the locals `leaf`'s chain has: nothing kept yet.
  SceneObject* FreshCopyOf(const SceneObject& leaf) {
    std::vector<const SceneObject*> up;
    // Putting each ancestor in front gives the order from root to leaf, so a copy's parent is made
    // before it. The length follows the change: three objects at first, five once middle hangs
    // under the other leaf, two when it goes to the top level.
    for (const SceneObject* o = &leaf; o; o = o->Parent()) up.insert(up.begin(), o);
    SceneObject* parent = nullptr;
    for (const SceneObject* o : up) {
      auto c = rt->CreateObject("copy", parent);
      c->SetLocalPosition(o->LocalPosition());
      c->SetLocalRotation(o->LocalRotation());
      c->SetLocalScale(o->LocalScale());
      parent = c.Get();
    }
    return parent;
  }
  template <class T>
  static bool SameBits(const T& a, const T& b) {
    // An == on floats takes 0.0 and -0.0 as equal; comparing bytes does not. T must have no
    // padding, whose bytes could differ.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  }
};

TEST_F(TransformTest, AChangeAboveReachesTheWorldTransformBelow) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& top, SceneObject& middle, SceneObject& other)> change;
  };
  const Case cases[] = {
      {"top moves",
       [](SceneObject& top, SceneObject&, SceneObject&) {
         top.SetLocalPosition({-3, 2, 7});
       }},
      {"top turns",
       [](SceneObject& top, SceneObject&, SceneObject&) { top.SetRotation(Quat::Euler(0, 75, 5)); }},
      {"top scales",
       [](SceneObject& top, SceneObject&, SceneObject&) {
         top.SetLocalScale({2, 2, 0.5f});
       }},
      {"middle moves in world",
       [](SceneObject&, SceneObject& m, SceneObject&) {
         m.SetPosition({4, -1, 2});
       }},
      {"middle changes parent", [](SceneObject&, SceneObject& m, SceneObject& o) { m.SetParent(&o); }},
      {"middle changes parent, locals kept",
       [](SceneObject&, SceneObject& m, SceneObject& o) { m.SetParent(&o, false); }},
      {"middle goes to the top level",
       [](SceneObject&, SceneObject& m, SceneObject&) { m.SetParent(nullptr); }},
      {"the other chain moves, then middle joins it",
       [](SceneObject&, SceneObject& m, SceneObject& o) {
         (void)o.Position();
         // Here o is the other chain's leaf, whose position has just been read; moving its parent
         // puts that kept value out of date before middle joins.
         o.Parent()->SetLocalPosition({9, 9, 9});
         m.SetParent(&o);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The loop does not restart the runtime, and names repeat from case to case, so objects are
    // reached by pointer and not by Find.
    SceneObject* leaf = Chain("a");
    SceneObject* other = Chain("b");
    SceneObject& middle = *leaf->Parent();
    SceneObject& top = *middle.Parent();
    (void)leaf->Position();  // every world transform of the chain is kept now
    (void)other->Position();
    c.change(top, middle, *other);
    const SceneObject* fresh = FreshCopyOf(*leaf);
    EXPECT_TRUE(SameBits(leaf->Position(), fresh->Position()));
    EXPECT_TRUE(SameBits(leaf->Rotation(), fresh->Rotation()));
    EXPECT_TRUE(SameBits(leaf->LossyScale(), fresh->LossyScale()));
  }
}

TEST_F(TransformTest, NegativeZeroIsAChange) {
  auto o = rt->CreateObject("o");
  o->SetLocalPosition({0, 0, 0});
  // The two positions compare equal as floats, so a setter that skipped equal values would lose
  // the sign.
  o->SetLocalPosition({-0.0f, 0, 0});
  EXPECT_TRUE(std::signbit(o->Position().x));
}

}  // namespace
