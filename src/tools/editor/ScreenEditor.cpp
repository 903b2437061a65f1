/*
 * Draws the editor's state from EditorController and turns button messages into calls on it. The
 * click handlers do not redraw: OnTick compares the controller's change count and the level's
 * revision with those last shown, and Refresh then sets everything on the screen anew. Buttons in
 * the two grids are named by their position, and a click reads that name back as an index into a
 * list built again at that moment, so both sides must build the list in the same order. The play
 * bar works apart from this and follows the controller's Playing state.
 */
#include "tools/editor/ScreenEditor.h"

#include <fmt/core.h>

#include "game/ui/GUIManager.h"
#include "platform/widgets/ComponentTypes.h"
#include "platform/widgets/Sprite.h"
#include "tools/editor/EditorController.h"

namespace game::editor {
namespace {

// The result can be null, so every caller tests it before use.
EditorController* Controller() {
  return EditorController::instance.Get();
}

// The name of the object of the button being clicked: the tool, or the item's position.
std::string ClickedName() {
  widgets::Button* b = widgets::Button::current;
  return b ? b->Object().Name() : "";
}

int ClickedIndex() {
  try {
    // stoi throws on a name that does not start with a number, such as the empty one when no
    // button is current. The resulting -1 is rejected by the callers' range checks.
    return std::stoi(ClickedName());
  } catch (const std::exception&) {
    return -1;
  }
}

// An object without a Button is left alone, so Refresh can pass every child of the tools group.
void Highlight(host::SceneObject& button, bool on, host::Color color) {
  if (auto* b = button.GetComponent<widgets::Button>()) {
    b->defaultColor = on ? color : host::Color::White();
    b->SetIsEnabled(b->isEnabled);  // shows the colour now
  }
}

void SetItemText(host::SceneObject& item, const std::string& text) {
  if (host::SceneObject* label = item.FindChild("Label"))
    if (auto* l = label->GetComponent<widgets::Label>()) l->SetText(text);
}

// The palette's items: the level's ground kinds, or the unit types for enemies.
std::vector<std::pair<std::string, std::string>> PaletteItems(const EditorController& c) {
  std::vector<std::pair<std::string, std::string>> out;  // value, text
  // A blocked kind with key K and visual V reads "K V, blocked". Tools other than Ground and Enemy
  // leave the list empty, and Refresh then hides the palette group.
  if (c.Tool() == EditTool::Ground)
    for (const GroundKind& k : c.Editor().Level().kinds)
      out.push_back({k.key, fmt::format("{} {}{}{}", k.key, k.visual, k.blocked ? ", blocked" : "",
                                        k.dropable ? ", yours" : "")});
  if (c.Tool() == EditTool::Enemy)
    for (const std::string& u : EditorController::UnitTypeNames()) out.push_back({u, u});
  return out;
}

}  // namespace

void ScreenEditor::OnCreated() {
  OnMessage("OnToolClick", [this] { OnToolClick(); });
  OnMessage("OnBrushClick", [this] { OnBrushClick(); });
  OnMessage("OnOnSaleClick", [this] { OnOnSaleClick(); });
  OnMessage("OnUndoClick", [] {
    if (auto* c = Controller()) c->Undo();
  });
  OnMessage("OnRedoClick", [] {
    if (auto* c = Controller()) c->Redo();
  });
  OnMessage("OnSaveClick", [] {
    if (auto* c = Controller()) c->Save();
  });
  OnMessage("OnSolveClick", [] {
    if (auto* c = Controller()) c->Solve();
  });
  OnMessage("OnParClick", [] {
    if (auto* c = Controller()) c->Par();
  });
  OnMessage("OnShowParClick", [] {
    if (auto* c = Controller()) c->ShowPar(!c->ParShown());
  });
  OnMessage("OnPlayClick", [] {
    if (auto* c = Controller()) c->TogglePlay();
  });
  OnMessage("OnBudgetDownClick", [this] {
    // Counted from the level's own money, not from the label: with a step of 5, a budget of 40
    // asks for 35.
    if (auto* c = Controller()) c->Editor().SetBudget(c->Editor().Level().entry.money - budgetStep);
  });
  OnMessage("OnBudgetUpClick", [this] {
    if (auto* c = Controller()) c->Editor().SetBudget(c->Editor().Level().entry.money + budgetStep);
  });
}

void ScreenEditor::OnTick() {
  EditorController* c = Controller();
  // Either count moving is enough. Both remembered values start at -1, so counts that begin at 0
  // make the first tick draw the screen.
  if (c && (c->Changes() != shown_ || c->Editor().Revision() != shownRevision_)) Refresh();
}

void ScreenEditor::OnToolClick() {
  // The button's object carries the tool's name; a name that matches no tool is ignored.
  auto tool = ToolNamed(ClickedName());
  if (EditorController* c = Controller(); c && tool) c->SelectTool(*tool);
}

void ScreenEditor::OnBrushClick() {
  EditorController* c = Controller();
  const int i = ClickedIndex();
  if (!c) return;
  auto items = PaletteItems(*c);
  // The list belongs to the tool chosen now and may be shorter than the one the button was drawn
  // from, so the index is checked again.
  if (i < 0 || i >= static_cast<int>(items.size())) return;
  if (c->Tool() == EditTool::Ground) c->SetGroundBrush(items[static_cast<size_t>(i)].first);
  if (c->Tool() == EditTool::Enemy) c->SetUnitBrush(items[static_cast<size_t>(i)].first);
}

void ScreenEditor::OnOnSaleClick() {
  EditorController* c = Controller();
  const int i = ClickedIndex();
  const std::vector<std::string> types = EditorController::UnitTypeNames();
  if (!c || i < 0 || i >= static_cast<int>(types.size())) return;
  const std::string& type = types[static_cast<size_t>(i)];
  const auto& units = c->Editor().Level().entry.units;
  // A toggle: the second argument is true when the type is not yet among the level's units, and
  // false when it is.
  c->Editor().SetOnSale(type, std::find(units.begin(), units.end(), type) == units.end());
}

void ScreenEditor::Refresh() {
  EditorController* c = Controller();
  GUIManager* ui = GUIManager::instance.Get();
  // Returns before the counts are stored, so the next tick tries again until both objects exist.
  if (!c || !ui) return;
  shown_ = c->Changes();
  shownRevision_ = c->Editor().Revision();
  const EditLevel& level = c->Editor().Level();
  host::SceneObject& self = Object();

  // A child whose name is no tool compares unequal to the current one and gets the plain white.
  if (host::SceneObject* group = tools.Get(self))
    for (host::SceneObject* b : group->Children())
      Highlight(*b, ToolNamed(b->Name()) == c->Tool(), selectedColor);

  auto items = PaletteItems(*c);
  if (widgets::Grid* grid = palette.Get(self)) {
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
      auto* button = ui->CreateGridViewItem<widgets::Button>(i, *grid);
      if (!button) continue;
      // ClickedIndex reads this name back: a press on "2" picks items[2] in OnBrushClick.
      button->Object().SetName(fmt::format("{}", i));
      SetItemText(button->Object(), items[static_cast<size_t>(i)].second);
      // For tools without a palette the loop does not run, so here anything but Ground means
      // Enemy.
      const std::string& brush = c->Tool() == EditTool::Ground ? c->GroundBrush() : c->UnitBrush();
      Highlight(button->Object(), items[static_cast<size_t>(i)].first == brush, selectedColor);
    }
    // The grid is a pool, so buttons of an earlier, longer list may remain past the new count.
    ui->ClearGridHidenChild(*grid, static_cast<int>(items.size()));
  }
  if (host::SceneObject* group = paletteGroup.Get(self)) group->SetActive(!items.empty());
  if (widgets::Label* title = paletteTitle.Get(self))
    title->SetText(c->Tool() == EditTool::Ground ? "Ground" : c->Tool() == EditTool::Enemy ? "Enemy" : "");

  const std::vector<std::string> types = EditorController::UnitTypeNames();
  if (widgets::Grid* grid = onSale.Get(self)) {
    // Every unit type gets a button whether sold or not, and only the colour tells them apart. The
    // positions must match the list OnOnSaleClick indexes.
    for (int i = 0; i < static_cast<int>(types.size()); ++i) {
      auto* button = ui->CreateGridViewItem<widgets::Button>(i, *grid);
      if (!button) continue;
      button->Object().SetName(fmt::format("{}", i));
      const std::string& type = types[static_cast<size_t>(i)];
      const bool sold =
          std::find(level.entry.units.begin(), level.entry.units.end(), type) != level.entry.units.end();
      SetItemText(button->Object(), type);
      Highlight(button->Object(), sold, selectedColor);
    }
    ui->ClearGridHidenChild(*grid, static_cast<int>(types.size()));
  }
  if (widgets::Label* budget = budgetLbl.Get(self)) budget->SetText(fmt::format("{}", level.entry.money));

  if (widgets::Label* list = problemsLbl.Get(self)) {
    const auto& problems = c->Problems();
    std::string text = problems.empty() ? "No problems: check would pass this level" : "";
    for (int i = 0; i < static_cast<int>(problems.size()); ++i) {
      // With problemsShown at 5 and 8 problems, i = 5 adds "... and 3 more" and stops; exactly 5
      // problems are listed without that line.
      if (i == problemsShown) {
        text += fmt::format("\n... and {} more", problems.size() - static_cast<size_t>(i));
        break;
      }
      const LevelProblem& p = problems[static_cast<size_t>(i)];
      text += fmt::format("{}{}: {}", i ? "\n" : "", p.member, p.what);
    }
    list->SetText(text);
    list->color = problems.empty() ? host::Color{0.75f, 1, 0.7f, 1} : host::Color{1, 0.72f, 0.68f, 1};
  }
  if (widgets::Label* par = parLbl.Get(self)) {
    const std::optional<LevelPar>& p = level.entry.par;
    const bool stale = c->ParStale();
    std::string text = "No par yet: Par finds it";
    if (p) {
      std::string figure = "Par " + ParFigure(p->health);
      // Staleness outranks the other endings. "was" needs a par found in this session and an
      // earlier one to compare with, "new" has no earlier one, and a par not found in this session
      // shows its figure alone.
      if (stale)
        figure += ", stale: the level changed; Save finds it again";
      else if (c->ParFoundThisSession() && c->ParBefore())
        figure += fmt::format(", was {}", ParFigure(c->ParBefore()->health));
      else if (c->ParFoundThisSession())
        figure += ", new";
      text = figure + "\n" + ParArmyByType(p->army);
    }
    par->SetText(text);
    par->color = stale ? host::Color{1, 0.72f, 0.68f, 1} : host::Color::White();
  }
  if (widgets::Button* b = showParBtn.Get(self)) {
    Highlight(b->Object(), c->ParShown(), selectedColor);
    // Comes after Highlight, which calls SetIsEnabled with the old state. Without a par there is
    // no army to mark, so the toggle is disabled.
    b->SetIsEnabled(level.entry.par.has_value());
  }
  if (widgets::Label* status = statusLbl.Get(self)) status->SetText(c->Status());
  // The level number counts from 0 and is negative for a new level: number 2 with unsaved changes
  // reads "Level 3 *".
  if (widgets::Label* title = titleLbl.Get(self))
    title->SetText(c->LevelNumber() < 0
                       ? std::string(c->Editor().Dirty() ? "New level *" : "New level")
                       : fmt::format("Level {}{}", c->LevelNumber() + 1, c->Editor().Dirty() ? " *" : ""));
  if (widgets::Button* b = undoBtn.Get(self)) b->SetIsEnabled(c->Editor().CanUndo());
  if (widgets::Button* b = redoBtn.Get(self)) b->SetIsEnabled(c->Editor().CanRedo());
}

void EditorPlayBar::OnCreated() {
  OnMessage("OnBackToEditorClick", [] {
    // The test for Playing matters because TogglePlay goes both ways: without it a press outside
    // test play would start one.
    if (auto* c = Controller(); c && c->Playing()) c->TogglePlay();
  });
}

void EditorPlayBar::OnTick() {
  EditorController* c = Controller();
  if (host::SceneObject* b = bar.Get(Object())) {
    // With no controller the bar is hidden too.
    const bool shown = c && c->Playing();
    // Switched only on a change, not on every tick.
    if (b->ActiveSelf() != shown) b->SetActive(shown);
  }
}

}  // namespace game::editor
