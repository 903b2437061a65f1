// Look-ups by kind bit answer as dynamic_cast does: for a class that owns a bit, for one that
// only inherits it, and for copies, which are made without running the class's constructor.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/host/Animator.h"
#include "platform/host/Layers.h"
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

// Walks skip a subtree whose bits lack what they look for, so every way of putting an interface
// widget below an object must leave its bits on that object.
TEST_F(ComponentKindTest, WhatIsBelowAnObjectReachesItsBits) {
  rt->GetTemplates().Register("Parts/Badge", [](host::SceneObject& root) {
    auto inner = root.GetRuntime().CreateObject("Inner", &root);
    inner->SetLayer(host::Layers::UI);
    inner->AddComponent<widgets::Label>();
  });
  struct Case {
    std::string name;
    std::function<void(host::SceneObject& top)> put;
  };
  const Case cases[] = {
      {"made below, then given its layer and widget",
       [&](host::SceneObject& top) {
         auto o = rt->CreateObject("Leaf", rt->CreateObject("Mid", &top).Get());
         o->SetLayer(host::Layers::UI);
         o->AddComponent<widgets::Widget>();
       }},
      {"given them first, then moved below",
       [&](host::SceneObject& top) {
         auto o = rt->CreateObject("Loose");
         o->SetLayer(host::Layers::UI);
         o->AddComponent<widgets::Sprite>();
         o->SetParent(rt->CreateObject("Mid", &top).Get());
       }},
      {"made from a template below", [&](host::SceneObject& top) { rt->Instantiate("Parts/Badge", &top); }},
      {"copied below",
       [&](host::SceneObject& top) {
         auto o = rt->CreateObject("Original");
         auto leaf = rt->CreateObject("Leaf", o.Get());
         leaf->SetLayer(host::Layers::UI);
         leaf->AddComponent<widgets::Panel>();
         rt->Clone(*o, &top);
       }},
  };
  for (const Case& c : cases) {
    auto top = rt->CreateObject("Top");
    EXPECT_FALSE(top->LayersBelow() & host::Layers::Mask(host::Layers::UI)) << c.name;
    c.put(*top);
    EXPECT_TRUE(top->LayersBelow() & host::Layers::Mask(host::Layers::UI)) << c.name;
    EXPECT_TRUE(top->KindsBelow() & (widgets::kinds::Widget | widgets::kinds::Panel)) << c.name;
    EXPECT_FALSE(top->KindsBelow() & host::kinds::Mesh) << c.name;
  }
}

}  // namespace
