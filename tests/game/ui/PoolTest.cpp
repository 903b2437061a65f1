// Pools and grids of the interface manager copy their first child; the copies work as items of
// their own: tapped, filled and faded out apart from the item they were copied from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/GUIManager.h"
#include "game/ui/InterfaceFixture.h"
#include "platform/host/Tween.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ComponentTypes.h"
#include "platform/widgets/ProgressBar.h"

namespace {

// Loads a screen from JSON that holds a pool and a grid, has the interface manager hand out three
// items from each, and checks that clicks, texts, bars and fades stay with their own item. Buttons
// and fades send messages by name; the screen's handlers either note the clicked object's name in
// this list or switch off the row whose fade has ended. The screen type is registered once for the
// suite, and each test then starts the screen anew. Tests rename the items first, because both the
// taps and the noted clicks go by object name.
std::vector<std::string> g_heard;

// Hears the rows' clicks and their labels' fades, as the battle screen does.
class ListScreen : public game::ScreenBase {
 public:
  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<ListScreen>(*this); }
  template <class V>
  void describe(V& v) {
    ScreenBase::describe(v);
  }

 protected:
  void OnCreated() override {
    // One message serves all the buttons, so the name of the object being clicked is the only
    // thing that tells the items apart.
    OnMessage("OnPick", [] { g_heard.push_back("pick " + widgets::Button::current->Object().Name()); });
    // The item is the parent of the tween that finished.
    OnMessage("OnFadeDone", [] { host::Tween::current->Object().Parent()->SetActive(false); });
  }
};

// Row starts inactive and Cell active. The bar refers to its foreground by the name "Fill", which
// occurs again in each copied row.
constexpr const char* kList = R"({
  "components": [ { "type": "Widget", "size": [1280, 720] }, { "type": "ListScreen" } ],
  "children": [
    { "name": "Pool", "children": [
      { "name": "Row", "active": false,
        "components": [ { "type": "Sprite", "spriteName": "white", "size": [200, 60] }, { "type": "BoxCollider" },
                        { "type": "Button", "onClick": ["OnPick"], "tweenTarget": "Icon" } ],
        "children": [
          { "name": "Name", "components": [ { "type": "Label", "text": "row" },
                                            { "type": "TweenAlpha", "from": 1, "to": 0, "duration": 0.2,
                                              "onFinishedMessages": ["OnFadeDone"] } ] },
          { "name": "Icon", "components": [ { "type": "Sprite", "spriteName": "white", "size": [40, 40] } ] },
          { "name": "Bar", "components": [ { "type": "ProgressBar", "foreground": "Fill", "value": 0.5 } ],
            "children": [ { "name": "Fill", "components": [ { "type": "Widget", "size": [100, 10] } ] } ] } ] } ] },
    { "name": "Grid", "position": [0, -200, 0],
      "components": [ { "type": "Grid", "cellWidth": 220, "centered": false } ],
      "children": [ { "name": "Cell",
                      "components": [ { "type": "Sprite", "spriteName": "white", "size": [200, 60] },
                                      { "type": "BoxCollider" }, { "type": "Button", "onClick": ["OnPick"] } ],
                      "children": [ { "name": "Name", "components": [ { "type": "Label" } ] } ] } ] } ]
})";

class PoolTest : public testsupport::InterfaceTest {
 protected:
  // The JSON names this type, so it must be registered before a screen is started from it.
  static void SetUpTestSuite() { widgets::ComponentTypes::Register<ListScreen>("ListScreen"); }
  // The list of clicks is a global that outlives a test, so it is emptied here. The JSON has to be
  // written before Start loads it.
  void SetUp() override {
    InterfaceTest::SetUp();
    g_heard.clear();
    Write("Screens/ScreenList.json", kList);
    manager = &Start("List");
    screen = rt->Find("UIRoot/ScreenContainer/List");
    ASSERT_NE(screen, nullptr);
  }
  game::GUIManager* manager = nullptr;
  host::SceneObject* screen = nullptr;
};

TEST_F(PoolTest, PooledRowsAreTappedFilledAndFadedApart) {
  host::SceneObject& pool = *screen->FindChild("Pool");
  std::vector<widgets::Label*> names;
  for (int i = 0; i < 3; ++i) {
    auto* name = manager->GetObjectFromPool<widgets::Label>(pool);
    ASSERT_NE(name, nullptr);
    host::SceneObject* row = name->Object().Parent();
    row->SetName("Row" + std::to_string(i));
    // Centres 300 apart with rows 200 wide leave gaps of 100, so a tap can hit one row only.
    row->SetLocalPosition({-300.0f + 300.0f * static_cast<float>(i), 0, 0});
    name->SetText("unit " + std::to_string(i));
    names.push_back(name);
  }
  // Three requests leave three children, not four: the original row is handed out too.
  ASSERT_EQ(pool.ChildCount(), 3);
  driver->Step();

  // Tapped out of creation order, so the expected list can't match by position alone.
  for (int i : {2, 0, 1})
    ASSERT_TRUE(testsupport::TapObject(*driver, "UIRoot/ScreenContainer/List/Pool/Row" + std::to_string(i)));
  EXPECT_EQ(g_heard, (std::vector<std::string>{"pick Row2", "pick Row0", "pick Row1"}));

  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Read after all three were set; a text shared between rows would show "unit 2" everywhere.
    EXPECT_EQ(names[i]->text, "unit " + std::to_string(i));
    host::SceneObject& row = *pool.Child(i);
    auto* bar = row.FindChild("Bar")->GetComponent<widgets::ProgressBar>();
    // The bar must point at the Fill of its own row, not at the one it was copied from.
    ASSERT_EQ(bar->Foreground(), row.FindChild("Bar/Fill")->GetComponent<widgets::Widget>());
    bar->SetValue(0.1f * static_cast<float>(i + 1));
  }
  // The full width is 100, so values 0.1, 0.2 and 0.3 give 10, 20 and 30. A separate loop catches
  // a later bar overwriting an earlier one.
  for (int i = 0; i < 3; ++i)
    EXPECT_FLOAT_EQ(pool.Child(i)->FindChild("Bar/Fill")->GetComponent<widgets::Widget>()->size.x,
                    10.0f * (i + 1));

  // A copy's fade ends by sending its own row back to the pool.
  pool.Child(1)->FindChild("Name")->GetComponent<host::TweenAlpha>()->PlayForward();
  // Enough to outlast the 0.2 s fade as long as a frame is longer than 0.01 s.
  driver->StepFrames(20);
  EXPECT_TRUE(pool.Child(0)->ActiveSelf());
  EXPECT_FALSE(pool.Child(1)->ActiveSelf());
  EXPECT_TRUE(pool.Child(2)->ActiveSelf());
  EXPECT_EQ(manager->GetObjectFromPool<widgets::Label>(pool), names[1]) << "the faded row is free again";
}

TEST_F(PoolTest, GridItemsAreTheFirstCellAndCopiesOfIt) {
  auto& grid = *screen->FindChild("Grid")->GetComponent<widgets::Grid>();
  for (int i = 0; i < 3; ++i) {
    auto* label = manager->CreateGridViewItem<widgets::Label>(i, grid);
    ASSERT_NE(label, nullptr);
    label->SetText(std::to_string(i));
    // The label carries its index as a name, which lets the check below find it only in the right
    // cell.
    label->Object().SetName(std::to_string(i));
  }
  manager->ClearGridHidenChild(grid, 3);
  driver->Step();
  for (int i = 0; i < 3; ++i) {
    host::SceneObject* cell = grid.Object().Child(i);
    EXPECT_EQ(cell->FindChild(std::to_string(i))->GetComponent<widgets::Label>()->text, std::to_string(i));
    // Uncentred cells start at 0: x is 0, 220 and 440.
    EXPECT_FLOAT_EQ(cell->LocalPosition().x, 220.0f * static_cast<float>(i));
    // Gives each cell a path of its own for the tap.
    cell->SetName("Cell" + std::to_string(i));
  }
  ASSERT_TRUE(testsupport::TapObject(*driver, "UIRoot/ScreenContainer/List/Grid/Cell2"));
  EXPECT_EQ(g_heard, (std::vector<std::string>{"pick Cell2"}));
}

}  // namespace
