// Look-ups by kind bit answer as dynamic_cast does: for a class that owns a bit, for one that
// only inherits it, and for copies, which are made without running the class's constructor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/host/Animator.h"
#include "platform/host/MeshRenderer.h"
#include "platform/host/Runtime.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Widget.h"
#include "support/HostFixture.h"

namespace {

// Inherit a bit without owning one: a look-up for them must not take their base for them.
class Carved : public host::MeshRenderer {};
class Walker : public host::Animator {};
class Plain : public host::Behaviour {};

template <class T>
void ExpectAsCast(host::Component* c, const std::string& name) {
  EXPECT_EQ(host::ComponentAs<T>(c), dynamic_cast<T*>(c)) << name << " as " << typeid(T).name();
  EXPECT_EQ(host::ComponentAs<const T>(c), dynamic_cast<const T*>(c))
      << name << " as const " << typeid(T).name();
}

using ComponentKindTest = testsupport::HostTest;

TEST_F(ComponentKindTest, LookUpsByKindAnswerAsCasts) {
  auto o = rt->CreateObject("Holder");
  std::vector<std::pair<std::string, host::Component*>> cases = {
      {"mesh", &o->AddComponent<host::MeshRenderer>()},
      {"carved mesh", &o->AddComponent<Carved>()},
      {"skin", &o->AddComponent<host::SkinnedMeshRenderer>()},
      {"animator", &o->AddComponent<host::Animator>()},
      {"walker", &o->AddComponent<Walker>()},
      {"plain behaviour", &o->AddComponent<Plain>()},
      {"widget", &o->AddComponent<widgets::Widget>()},
      {"label", &o->AddComponent<widgets::Label>()},
      {"sprite", &o->AddComponent<widgets::Sprite>()},
      {"panel", &o->AddComponent<widgets::Panel>()},
  };
  std::vector<std::unique_ptr<host::Component>> copies;
  for (size_t i = 0, n = cases.size(); i < n; ++i)
    if (auto copy = cases[i].second->Copy()) {
      cases.push_back({cases[i].first + " copied", copy.get()});
      copies.push_back(std::move(copy));
    }
  for (const auto& [name, c] : cases) {
    ExpectAsCast<host::MeshRenderer>(c, name);
    ExpectAsCast<Carved>(c, name);
    ExpectAsCast<host::SkinnedMeshRenderer>(c, name);
    ExpectAsCast<host::Animator>(c, name);
    ExpectAsCast<Walker>(c, name);
    ExpectAsCast<widgets::Widget>(c, name);
    ExpectAsCast<widgets::Label>(c, name);
    ExpectAsCast<widgets::Panel>(c, name);
  }
  // The object's own look-ups go in the order the components were added.
  EXPECT_EQ(o->GetComponent<Carved>(), cases[1].second);
  EXPECT_EQ(o->GetComponents<host::MeshRenderer>().size(), 2u);
  EXPECT_EQ(o->GetComponents<widgets::Widget>().size(), 3u);
  EXPECT_EQ(o->GetComponent<widgets::Panel>(), cases[9].second);
}

}  // namespace
