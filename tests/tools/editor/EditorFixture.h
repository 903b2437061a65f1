// The editor as `skirmish edit` runs it, headless, over a copy of the shipped resources, with taps
// on what is drawn: tools and palette through the interface's hit test, columns where the
// editor's camera draws them.
#pragma once

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/boot/GameSetup.h"
#include "game/config/ConfigsManager.h"
#include "game/map/HexColumn.h"
#include "game/map/HexagonMap.h"
#include "game/ui/GUIManager.h"
#include "game/units/Unit.h"
#include "platform/widgets/Label.h"
#include "support/InterfaceDriver.h"
#include "tools/ToolAssets.h"
#include "tools/editor/EditorController.h"
#include "tools/editor/EditorInterface.h"
#include "tools/editor/LevelFiles.h"
#include "tools/solve/SolveJob.h"

namespace game::editor {

inline constexpr const char* kScreen = "EditorRoot/ScreenContainer/Editor/";

// A search that has answered by the time it is asked.
struct AnsweredJob : SolveJob {
  explicit AnsweredJob(SolveResult r) : result(std::move(r)) {}
  double Progress() const override { return 1; }
  bool Done() const override { return true; }
  void Cancel() override {}
  SolveResult Result() const override { return result; }
  SolveResult result;
};

// What the sessions' searches find unless a test says otherwise: the par `par` (as if the edits
// left its battle as it was), at once; no win when there is none. A test binary cannot run the
// real search beside it: that takes the skirmish program.
inline SolveJobStarter AnswersAtOnce(std::optional<LevelPar> par) {
  return [par](const SolveRequest&) {
    SolveResult r;
    if (par) {
      r.found = true;
      r.health = par->health;
      std::stringstream in(par->army);
      for (std::string item; std::getline(in, item, ',');)
        r.army.push_back({item.substr(0, item.find('@')), std::stoi(item.substr(item.find('@') + 1))});
    }
    return std::make_unique<AnsweredJob>(r);
  };
}

class EditorTest : public testsupport::ToolAssetsTest {
 protected:
  void SetUp() override {
    ToolAssetsTest::SetUp();
    StartEditor(NewEditLevel(2, {30, {"Swordsman"}}), -1);
  }
  void TearDown() override {
    StopEditor();
    ToolAssetsTest::TearDown();
  }

  // A session of the editor as `skirmish edit` starts one, on level `number` (-1: a new level),
  // keeping unsaved edits in `keepFolder` (empty: nowhere). One before is stopped first.
  void StartEditor(EditLevel level, int number, const std::filesystem::path& keepFolder = {},
                   int width = 1280, int height = 720) {
    StopEditor();
    host::RuntimeOptions o;
    o.prefsFile = ":memory:";
    rt = std::make_unique<host::Runtime>(o);
    driver = std::make_unique<host::HeadlessDriver>(*rt);
    StartGame(*rt, {.scenes = false});  // the editor's scenes are its own
    RegisterEditorInterface(*rt);
    rt->CreateObject("ConfigsManager")->AddComponent<ConfigsManager>();
    EditorController::AddEditorScenes(*rt);
    driver->SetScreenSize(width, height);
    rt->LoadScene(0);
    editor = &rt->CreateObject("LevelEditor")->AddComponent<EditorController>();
    editor->startSolve = AnswersAtOnce(level.entry.par);
    editor->Open(std::move(level), number);
    editor->KeepEditsIn(keepFolder);
    rt->Instantiate("UI/EditorRoot");
    driver->RunFor(0.3);
  }
  void StopEditor() {
    if (rt)
      if (auto* m = GUIManager::instance.Get()) rt->DestroyImmediate(m->Object());
    editor = nullptr;
    driver.reset();
    rt.reset();
    ConfigsManager::ClearAll();
  }

  void Tap(const std::string& path) {
    ASSERT_TRUE(testsupport::TapObject(*driver, kScreen + path)) << path << " is not drawn";
  }
  // Where the top of a column is drawn.
  host::Vec2 ColumnPoint(int index) {
    host::SceneObject* map = rt->Find("LevelEditor/EditorField/HexagonMap");
    std::vector<host::SceneObject*> columns = map ? map->Children() : std::vector<host::SceneObject*>{};
    if (index >= static_cast<int>(columns.size())) {
      ADD_FAILURE() << "no column " << index << " drawn";
      return {};
    }
    host::Vec3 p = rt->MainCamera()->WorldToScreen(columns[static_cast<size_t>(index)]->Position());
    return {p.x, p.y};
  }
  void TapColumn(int index) { driver->Tap(ColumnPoint(index)); }
  // One drag from the first column over the others, a frame at each.
  void DragOver(std::initializer_list<int> columns) {
    auto it = columns.begin();
    driver->PressPointer(ColumnPoint(*it));
    driver->Step();
    for (++it; it != columns.end(); ++it) {
      driver->MovePointer(ColumnPoint(*it));
      driver->Step();
    }
    driver->ReleasePointer(ColumnPoint(*std::prev(columns.end())));
    driver->StepFrames(2);
  }
  const EditLevel& Level() { return editor->Editor().Level(); }
  std::vector<int> Heights() {
    std::vector<int> out;
    for (const EditColumn& c : Level().columns) out.push_back(c.height);
    return out;
  }
  std::string Text(const std::string& path) {
    host::SceneObject* o = rt->Find(kScreen + path);
    auto* label = o ? o->GetComponent<widgets::Label>() : nullptr;
    return label ? label->text : "(no label at " + path + ")";
  }

  // The units standing on the edited field, as "Type@column", of one team.
  std::vector<std::string> Standing(TeamEnum team) {
    std::vector<std::string> out;
    host::SceneObject* field = rt->Find("LevelEditor/EditorField");
    host::SceneObject* map = rt->Find("LevelEditor/EditorField/HexagonMap");
    if (!field || !map) return out;
    for (host::SceneObject* o : field->Children())
      if (auto* u = o->GetComponent<Unit>(); u && u->team == team)
        out.push_back(fmt::format("{}@{}", u->unitName,
                                  map->GetComponent<HexagonMap>()->GetTileIndexByPosition(o->Position())));
    return out;
  }

  std::unique_ptr<host::Runtime> rt;
  std::unique_ptr<host::HeadlessDriver> driver;
  EditorController* editor = nullptr;
};

}  // namespace game::editor
