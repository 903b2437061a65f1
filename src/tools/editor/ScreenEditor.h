// The editor's screen: the tool buttons, the palette of the chosen tool (ground kinds, enemy
// unit types), undo, redo, save, test play and solve, the budget and the unit types on sale,
// the level's par (its figure and army, a search for it, its army marked on the map), and the
// problems `check` would report, each pointing at its columns on the map. It shows the
// editor controller's state and forwards every press to it.
#pragma once

#include <memory>

#include "game/ui/ScreenBase.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/Link.h"

namespace game::editor {

class ScreenEditor : public ScreenBase {
 public:
  widgets::Link<host::SceneObject> tools;         // one button per tool, named as the tool
  widgets::Link<widgets::Grid> palette;           // pool: the first child is the item template
  widgets::Link<host::SceneObject> paletteGroup;  // shown while the tool has a palette
  widgets::Link<widgets::Label> paletteTitle;
  widgets::Link<widgets::Grid> onSale;  // pool: one toggle per unit type
  widgets::Link<widgets::Label> budgetLbl;
  widgets::Link<widgets::Label> problemsLbl;
  widgets::Link<widgets::Label> statusLbl;
  widgets::Link<widgets::Label> titleLbl;
  widgets::Link<widgets::Button> undoBtn;
  widgets::Link<widgets::Button> redoBtn;
  widgets::Link<widgets::Button> solveBtn;
  widgets::Link<widgets::Label> parLbl;           // the par's figure and army, or why it is stale
  widgets::Link<widgets::Button> showParBtn;      // the toggle that marks the par army on the map
  host::Color selectedColor{1, 0.86f, 0.35f, 1};  // the chosen tool, brush, a type on sale
  int budgetStep = 5;
  int problemsShown = 5;  // lines of the problem list; the rest is counted

  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<ScreenEditor>(*this); }

  template <class V>
  void describe(V& v) {
    ScreenBase::describe(v);
    v("tools", tools);
    v("palette", palette);
    v("paletteGroup", paletteGroup);
    v("paletteTitle", paletteTitle);
    v("onSale", onSale);
    v("budgetLbl", budgetLbl);
    v("problemsLbl", problemsLbl);
    v("statusLbl", statusLbl);
    v("titleLbl", titleLbl);
    v("undoBtn", undoBtn);
    v("redoBtn", redoBtn);
    v("solveBtn", solveBtn);
    v("parLbl", parLbl);
    v("showParBtn", showParBtn);
    v("selectedColor", selectedColor);
    v("budgetStep", budgetStep);
    v("problemsShown", problemsShown);
  }

 protected:
  void OnCreated() override;
  void OnTick() override;

 private:
  void Refresh();
  void OnToolClick();
  void OnBrushClick();
  void OnOnSaleClick();
  int shown_ = -1;  // the controller's change count last shown, and the level's revision
  int shownRevision_ = -1;
};

// The editor's bar over test play: Back to editing.
class EditorPlayBar : public host::Behaviour {
 public:
  widgets::Link<host::SceneObject> bar;  // shown only during test play

  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<EditorPlayBar>(*this); }
  template <class V>
  void describe(V& v) {
    v("bar", bar);
  }

 protected:
  void OnCreated() override;
  void OnTick() override;
};

}  // namespace game::editor
