/*
 * Checks how JSON descriptions of ground kinds become templates that can be instantiated as
 * "ColumnVisuals/<name>". The shipped kinds are registered and instantiated first, then a small
 * text given inline, to see how parts are stacked, coloured and sized. Last come texts that must
 * be refused, each with one logged error and no template registered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/map/ColumnVisuals.h"
#include "platform/host/Log.h"
#include "platform/host/MeshRenderer.h"
#include "support/HostFixture.h"

namespace game {
namespace {

using ColumnVisualsTest = testsupport::HostTest;

TEST_F(ColumnVisualsTest, TheShippedGroundKinds) {
  host::LogCapture log;
  std::vector<std::string> names = RegisterColumnVisuals(rt->GetTemplates());
  EXPECT_EQ(names, (std::vector<std::string>{"grass", "sand", "stone", "water"}));
  EXPECT_TRUE(log.Errors().empty());

  for (const std::string& name : names) {
    host::Ref<host::SceneObject> visual = rt->Instantiate("ColumnVisuals/" + name);
    ASSERT_TRUE(visual) << name;
    auto renderers = visual->GetComponentsInChildren<host::MeshRenderer>();
    ASSERT_EQ(renderers.size(), 2u) << name;
    // Running y of the next part's top: the first part starts at 0 and each one begins where the
    // part before it ends, so a gap or an overlap fails the position check.
    float top = 0;
    for (host::MeshRenderer* r : renderers) {
      EXPECT_EQ(r->shape, host::Shape::HexPrism) << name;
      EXPECT_EQ(r->cornerAngle, 30) << name;
      EXPECT_GT(r->size.x, 0.5f) << name;  // about the cell of a unit tile
      // 0.57735027 is 1/√3, the centre-to-corner radius of a hexagon whose opposite sides are 1
      // apart. Anything wider would reach into the neighbouring cell.
      EXPECT_LE(r->size.x, 0.57735027f) << name;
      EXPECT_EQ(r->material.color, host::Color::White()) << name;  // no tint until SetColor
      EXPECT_NE(r->material.baseColor, host::Color::White()) << name;
      EXPECT_EQ(r->Object().LocalPosition().y, top) << name;  // stacked downward from the top
      top -= r->size.y;
    }
    // Together the parts reach more than 5 below the top, which is one height step at the map's
    // default heightOffset, so a column one step higher shows no gap beneath it.
    EXPECT_LT(top, -5) << name;
  }
}

// The two parts leave out different members to show the defaults: without a name a part is called
// by its index, and without a radius it fills the whole cell.
TEST_F(ColumnVisualsTest, PartsFromText) {
  ASSERT_TRUE(RegisterColumnVisual(rt->GetTemplates(), "mud",
                                   R"({"parts": [{"color": "#ff000080", "depth": 0.5, "radius": 0.5},
                                                 {"name": "core", "color": "#00FF00", "depth": 3}]})"));
  host::Ref<host::SceneObject> visual = rt->Instantiate("ColumnVisuals/mud");
  ASSERT_TRUE(visual);
  ASSERT_EQ(visual->ChildCount(), 2);
  auto* cap = visual->Child(0)->GetComponent<host::MeshRenderer>();
  auto* core = visual->Child(1)->GetComponent<host::MeshRenderer>();
  EXPECT_EQ(visual->Child(0)->Name(), "part0");
  EXPECT_EQ(visual->Child(1)->Name(), "core");
  EXPECT_EQ(cap->material.baseColor, (host::Color{1, 0, 0, 128.0f / 255.0f}));
  EXPECT_EQ(core->material.baseColor, (host::Color{0, 1, 0, 1}));
  // The radius in the text is a share of the full cell, not a length: 0.5 gives about 0.289.
  EXPECT_NEAR(cap->size.x, 0.5f * 0.57735027f, 1e-6);
  EXPECT_NEAR(core->size.x, 0.57735027f, 1e-6);
  EXPECT_EQ(cap->size.y, 0.5f);
  EXPECT_EQ(visual->Child(1)->LocalPosition().y, -0.5f);
}

TEST_F(ColumnVisualsTest, TextsThatDoNotRead) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {R"({"parts": [})", nullptr},  // the parser's own words follow
      {R"({})", "ColumnVisuals/bad: parts: a list of at least one part is expected"},
      {R"({"parts": []})", "ColumnVisuals/bad: parts: a list of at least one part is expected"},
      {R"({"parts": [3]})", "ColumnVisuals/bad: parts[0]: an object is expected"},
      {R"({"parts": [{"color": "green", "depth": 1}]})",
       "ColumnVisuals/bad: parts[0].color: a colour \"#rrggbb\" or \"#rrggbbaa\" is expected"},
      {R"({"parts": [{"color": "#12345g", "depth": 1}]})",
       "ColumnVisuals/bad: parts[0].color: a colour \"#rrggbb\" or \"#rrggbbaa\" is expected"},
      {R"({"parts": [{"color": "#123456", "depth": 1}, {"color": "#123456", "depth": 0}]})",
       "ColumnVisuals/bad: parts[1].depth: a number above 0 is expected"},
      {R"({"parts": [{"color": "#123456", "depth": 1, "radius": -1}]})",
       "ColumnVisuals/bad: parts[0].radius: a number above 0 is expected"},
      {R"({"parts": [{"name": 4, "color": "#123456", "depth": 1}]})",
       "ColumnVisuals/bad: parts[0].name: a text is expected"},
      {R"({"parts": [{"color": "#123456", "depth": 1, "depth": 2}]})",
       "ColumnVisuals/bad: parts[0].depth: the name \"depth\" appears twice"},
  };
  // The capture is made anew for each case, so the count of one error belongs to that text alone.
  for (const auto& c : cases) {
    host::LogCapture log;
    EXPECT_FALSE(RegisterColumnVisual(rt->GetTemplates(), "bad", c.text)) << c.text;
    EXPECT_FALSE(rt->GetTemplates().Has("ColumnVisuals/bad")) << c.text;
    ASSERT_EQ(log.Errors().size(), 1u) << c.text;
    if (c.error) {
      EXPECT_EQ(log.Errors()[0], c.error);
    } else {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test;
      // the rest of the message is the parser's.
      EXPECT_EQ(log.Errors()[0].rfind("ColumnVisuals/bad: not valid JSON: ", 0), 0u) << log.Errors()[0];
    }
  }
}

}  // namespace
}  // namespace game
