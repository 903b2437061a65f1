// Copies of interface subtrees (pool items, grid cells): values kept, links into the copied
// subtree follow the copy, links out of it keep their target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/Runtime.h"
#include "platform/widgets/Anchor.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/ProgressBar.h"
#include "platform/widgets/Sprite.h"
#include "support/HostFixture.h"

namespace {

using host::SceneObject;

class WidgetCopyTest : public testsupport::HostTest {
 protected:
  // Screen/Title and Screen/Pool/Item: a row with a name, an icon, a health bar filled from
  // inside, a button that shows its state on the screen's title, a button and a listener.
  void SetUp() override {
    HostTest::SetUp();
    screen = rt->CreateObject("Screen");
    title = &rt->CreateObject("Title", screen.Get())->AddComponent<widgets::Widget>();
    title->size = {300, 40};
    pool = rt->CreateObject("Pool", screen.Get());
    item = rt->CreateObject("Item", pool.Get());
    auto& label = rt->CreateObject("Name", item.Get())->AddComponent<widgets::Label>();
    label.text = "Knight";
    label.fontSize = 31;
    label.align = widgets::HAlign::Left;
    label.outline = 2;
    icon = &rt->CreateObject("Icon", item.Get())->AddComponent<widgets::Sprite>();
    icon->spriteName = "icon_knight";
    auto bar = rt->CreateObject("Bar", item.Get());
    rt->CreateObject("Fill", bar.Get())->AddComponent<widgets::Widget>().size = {200, 10};
    auto& health = bar->AddComponent<widgets::ProgressBar>();
    health.foreground.path = "Fill";
    health.SetValue(0.25f);
    // Lights the screen's title: a link out of the row.
    rt->CreateObject("Share", item.Get())->AddComponent<widgets::Button>().tweenTarget.path =
        "../../../Title";
    auto& anchor = rt->CreateObject("Badge", item.Get())->AddComponent<widgets::Anchor>();
    anchor.side = widgets::Side::TopRight;
    anchor.offset = {12, 8};
    auto& button = item->AddComponent<widgets::Button>();
    button.onClick = {"OnPick"};
    button.tweenTarget.Set(icon);  // set by code, not by path
    auto& listener = item->AddComponent<widgets::EventListener>();
    listener.onClick = {"OnRow"};
    listener.OnClick.Subscribe([this] { ++originalListenerCalls; });
    item->SetActive(false);  // the pool's template
    driver->Step();
  }

  host::Ref<SceneObject> screen, pool, item;
  widgets::Widget* title = nullptr;
  widgets::Sprite* icon = nullptr;
  int originalListenerCalls = 0;
};

TEST_F(WidgetCopyTest, APoolItemCopyKeepsItsValuesAndLinksIntoItself) {
  std::vector<host::Ref<SceneObject>> copies;
  for (int i = 0; i < 3; ++i) {
    copies.push_back(rt->Clone(*item, pool.Get()));
    copies.back()->SetName("Item" + std::to_string(i));
    copies.back()->SetActive(true);
  }
  driver->Step();
  ASSERT_EQ(pool->ChildCount(), 4);
  EXPECT_FALSE(pool->Child(0)->ActiveSelf()) << "the template stays free";

  for (auto& copy : copies) {
    SCOPED_TRACE(copy->Name());
    auto* label = copy->FindChild("Name")->GetComponent<widgets::Label>();
    EXPECT_EQ(label->text, "Knight");
    EXPECT_EQ(label->fontSize, 31);
    EXPECT_EQ(label->align, widgets::HAlign::Left);
    EXPECT_EQ(label->outline, 2);
    EXPECT_EQ(copy->FindChild("Icon")->GetComponent<widgets::Sprite>()->spriteName, "icon_knight");
    auto* anchor = copy->FindChild("Badge")->GetComponent<widgets::Anchor>();
    EXPECT_EQ(anchor->side, widgets::Side::TopRight);
    EXPECT_EQ(anchor->offset.x, 12);

    // The health bar fills its own foreground, from the full width the template was designed at.
    auto* health = copy->FindChild("Bar")->GetComponent<widgets::ProgressBar>();
    EXPECT_EQ(health->value, 0.25f);
    ASSERT_EQ(health->Foreground(), copy->FindChild("Bar/Fill")->GetComponent<widgets::Widget>());
    health->SetValue(0.5f);
    EXPECT_FLOAT_EQ(health->Foreground()->size.x, 100);
    auto* share = copy->FindChild("Share")->GetComponent<widgets::Button>();
    EXPECT_EQ(share->tweenTarget.Get(share->Object()), title);
  }
  // Made elsewhere, where its path leads nowhere, the copy still lights the same title.
  auto elsewhere = rt->Clone(*item, rt->CreateObject("Elsewhere").Get());
  auto* share = elsewhere->FindChild("Share")->GetComponent<widgets::Button>();
  EXPECT_EQ(share->tweenTarget.Get(share->Object()), title);
  EXPECT_FLOAT_EQ(item->FindChild("Bar/Fill")->GetComponent<widgets::Widget>()->size.x, 50)
      << "the template's bar is untouched";

  // The copy's button shows its state on the copy's icon, which code had linked.
  auto* button = copies[1]->GetComponent<widgets::Button>();
  button->SetIsEnabled(false);
  EXPECT_EQ(copies[1]->FindChild("Icon")->GetComponent<widgets::Sprite>()->color.r, button->disabledColor.r);
  EXPECT_EQ(icon->color.r, 1);
  EXPECT_EQ(copies[0]->FindChild("Icon")->GetComponent<widgets::Sprite>()->color.r, 1);
}

TEST_F(WidgetCopyTest, ACopiedButtonAndListenerClickForTheCopyOnly) {
  std::vector<std::string> heard;
  screen->AddComponent<widgets::Widget>().OnMessage(
      "OnPick", [&] { heard.push_back("pick " + widgets::Button::current->Object().Name()); });
  screen->GetComponent<widgets::Widget>()->OnMessage("OnRow", [&] { heard.push_back("row"); });
  auto copy = rt->Clone(*item, pool.Get());
  copy->SetName("Copy");
  copy->SetActive(true);
  int copyListenerCalls = 0;
  copy->GetComponent<widgets::EventListener>()->OnClick.Subscribe([&] { ++copyListenerCalls; });

  EXPECT_TRUE(copy->SendMessage("OnClick"));  // the route the tutorial's automatic click takes
  EXPECT_EQ(heard, (std::vector<std::string>{"pick Copy", "row"}));
  EXPECT_EQ(copyListenerCalls, 1);
  EXPECT_EQ(originalListenerCalls, 0);
}

TEST_F(WidgetCopyTest, APressedButtonIsCopiedAtRest) {
  auto& button = *item->GetComponent<widgets::Button>();
  item->SetActive(true);
  button.SetPressed(true);
  auto copy = rt->Clone(*item, pool.Get());
  auto* copied = copy->GetComponent<widgets::Button>();
  EXPECT_FALSE(copied->Pressed());
  EXPECT_EQ(copy->LocalScale().x, 1);
  EXPECT_EQ(copied->Object().FindChild("Icon")->GetComponent<widgets::Sprite>()->color.r, 1);
}

TEST_F(WidgetCopyTest, AGridCopiesItsFirstCellIntoCellsOfItsOwn) {
  auto gridObject = rt->CreateObject("Grid", screen.Get());
  auto& grid = gridObject->AddComponent<widgets::Grid>();
  grid.cellWidth = 120;
  grid.centered = false;
  rt->CreateObject("Cell", gridObject.Get())->AddComponent<widgets::Label>().text = "0";
  for (int i = 1; i < 3; ++i) {
    auto cell = rt->Clone(*gridObject->Child(0), gridObject.Get());
    cell->GetComponent<widgets::Label>()->SetText(std::to_string(i));
  }
  grid.Reposition();
  for (int i = 0; i < 3; ++i) {
    SceneObject* cell = gridObject->Child(i);
    EXPECT_EQ(cell->GetComponent<widgets::Label>()->text, std::to_string(i));
    EXPECT_FLOAT_EQ(cell->LocalPosition().x, 120.0f * static_cast<float>(i));
  }
  EXPECT_EQ(rt->Clone(grid.Object(), screen.Get())->GetComponent<widgets::Grid>()->cellWidth, 120);
}

}  // namespace
