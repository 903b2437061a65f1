/*
 * Runs the level editor inside the game's runtime, turning pointer, wheel and key input into edits
 * of a LevelEditor and showing the level as a built field. Each tick takes input first, then
 * compares the editor's revision with the one shown: a new revision moves the camera or rebuilds
 * the field, an old one at most tints it. Methods that need a fresh field set shownRevision_ to -1
 * and drop builtLevel_. Test play writes the level as text, reads it back and loads a battle
 * scene, while the edits wait in the LevelEditor.
 */
#include "tools/editor/EditorController.h"

#include <fmt/core.h>

#include <cmath>

#include "game/battle/GameManager.h"
#include "game/boot/LevelSceneBuilder.h"
#include "game/config/ConfigsManager.h"
#include "game/levels/CameraFraming.h"
#include "game/map/HexColumn.h"
#include "game/map/HexagonMap.h"
#include "game/ui/GUIManager.h"
#include "game/units/Unit.h"
#include "platform/host/Camera.h"
#include "platform/host/Collider.h"
#include "platform/host/Layers.h"
#include "platform/host/Runtime.h"
#include "platform/touch/TouchInputController.h"
#include "tools/editor/LevelFiles.h"
#include "tools/editor/PopupProgress.h"
#include "tools/solve/BackgroundSolve.h"

namespace game::editor {
namespace {

// Must follow the order of EditTool's values, since both lookups below cast between the enum and
// an index into this list.
constexpr const char* kToolNames[] = {"Raise", "Lower",  "Ground", "Dropable", "NotDropable",
                                      "Enemy", "Remove", "Move",   "Pan",      "Turn"};
// Tints of the edited field: where the player may place, and a column a problem is about.
const host::Color kDropableTint{0.62f, 0.86f, 0.45f, 1};
const host::Color kProblemTint{1.0f, 0.35f, 0.3f, 1};
const host::Color kMovingTint{1.0f, 0.85f, 0.3f, 1};
const host::Color kParTint{0.45f, 0.7f, 1.0f, 1};  // the par army's columns, when shown
// Degrees the Turn tool turns per pixel dragged; the wheel's zoom per notch.
constexpr float kTurnPerPixel = 0.3f;
constexpr float kZoomPerNotch = 0.1f;
// The columns a problem is about blink at this period (seconds), so they catch the eye on any
// ground.
constexpr double kBlinkPeriod = 0.8;

}  // namespace

host::Ref<EditorController> EditorController::instance;

std::optional<EditTool> ToolNamed(const std::string& name) {
  for (size_t i = 0; i < std::size(kToolNames); ++i)
    if (name == kToolNames[i]) return static_cast<EditTool>(i);
  return std::nullopt;
}

const char* ToolName(EditTool tool) {
  return kToolNames[static_cast<size_t>(tool)];
}

std::vector<std::string> EditorController::UnitTypeNames() {
  std::vector<std::string> out;
  for (const auto& [name, unit] : ConfigsManager::units()) out.push_back(name);
  return out;
}

// The editor's empty scene is 0 and the test play of level index n is n + 1. TogglePlay and
// BackToEditing load by these numbers, so the scenes must be added before any others.
void EditorController::AddEditorScenes(host::Runtime& runtime) {
  runtime.AddScene({"Editor", [](host::Runtime&) {}});
  for (int n = 0; n < MAX_LEVELS; ++n)
    runtime.AddScene({fmt::format("Test play {}", n + 1), [](host::Runtime& r) {
                        // The editor is looked up when the scene loads, not when it is registered.
                        // Without one, or with no test play prepared, the scene stays empty.
                        EditorController* editor = instance.Get();
                        if (editor && editor->playFile_) BuildLevelScene(r, *editor->playFile_, false);
                      }});
}

void EditorController::OnCreated() {
  instance = host::Ref<EditorController>(this);
  Object().KeepAcrossScenes();
}

void EditorController::OnDestroyed() {
  // Only the registered controller clears the reference, so the end of an older one does not
  // unhook its successor.
  if (instance.Get() == this) instance.Reset();
}

void EditorController::Open(EditLevel level, int levelNumber) {
  editor_ = std::make_unique<LevelEditor>(std::move(level));
  levelNumber_ = levelNumber;
  const EditLevel& l = editor_->Level();
  groundBrush_ = l.kinds.empty() ? "" : l.kinds.front().key;
  const std::vector<std::string> types = UnitTypeNames();
  unitBrush_ = !l.entry.units.empty() ? l.entry.units.front() : types.empty() ? "" : types.front();
  shownRevision_ = -1;
  builtLevel_.reset();
  placedCamera_.reset();
  // The par a level is loaded with holds for it as loaded: `check` replays it.
  parRecord_.Clear();
  parRecord_.Holds(l);
  parBefore_.reset();
  parFound_ = false;
  Say(levelNumber < 0 ? "A new level: Save adds it after the last"
                      : fmt::format("Level {}", levelNumber + 1));
}

void EditorController::Say(std::string text) {
  status_ = std::move(text);
  Changed();
}

void EditorController::SelectTool(EditTool tool) {
  tool_ = tool;
  // Changing tools abandons a half-done move, and the retint removes the mark from its column.
  moveFrom_ = -1;
  tintPending_ = true;
  Changed();
}

void EditorController::SetGroundBrush(const std::string& key) {
  groundBrush_ = key;
  SelectTool(EditTool::Ground);
}

void EditorController::SetUnitBrush(const std::string& unit) {
  unitBrush_ = unit;
  SelectTool(EditTool::Enemy);
}

void EditorController::Undo() {
  if (!editor_ || playing_) return;
  if (!editor_->Undo()) Say("Nothing to undo");
}

void EditorController::Redo() {
  if (!editor_ || playing_) return;
  if (!editor_->Redo()) Say("Nothing to redo");
}

void EditorController::Solve() {
  if (!editor_ || playing_) return;
  Search(false, "", "Solving: looking for the cheapest army that wins",
         [](EditorController& e, const SolveResult& r, int revision) { e.ShowSolution(r, revision); });
}

void EditorController::ShowSolution(const SolveResult& r, int revision) {
  if (!r.error.empty()) {
    Say("Solve failed: " + r.error);
    return;
  }
  if (!r.found) {
    Say(fmt::format("No winning army found in {} battles{}", r.battles, r.cancelled ? " (cancelled)" : ""));
    return;
  }
  // The army's columns and cost hold only for the level that was searched, so a result for another
  // revision is refused instead of drawn.
  if (!editor_ || editor_->Revision() != revision) {
    Say("Solved a level that has changed since: solve again");
    return;
  }
  std::string army;
  for (const SolveUnit& u : r.army) army += fmt::format("{}{}@{}", army.empty() ? "" : ",", u.type, u.column);
  solution_ = r.army;
  solutionRevision_ = revision;
  // Finding an army changes neither the level nor its revision. Resetting the revision alone would
  // lead the tick to the camera-only path, so both resets are needed.
  builtLevel_.reset();  // the field shows the army
  shownRevision_ = -1;
  Say(fmt::format("Cheapest win{}: {} of {} ({} battles) {}", r.cancelled ? " so far" : "", r.cost,
                  editor_->Level().entry.money, r.battles, army));
}

void EditorController::TogglePlay() {
  if (!editor_) return;
  if (playing_) {
    BackToEditing();
    return;
  }
  // Closes a drag still under way, so its edits are finished as a stroke before the level is
  // written out.
  editor_->EndStroke();
  // Read back as the game reads a level file, so test play refuses what the game would.
  try {
    playFile_ = ReadLevelText(WriteLevelText(editor_->Level()), "the edited level");
  } catch (const std::exception& e) {
    Say(fmt::format("Cannot play: {}", e.what()));
    return;
  }
  // A new level plays in the slot after the last: with 12 levels listed it gets index 12 and scene
  // 13.
  const int number = levelNumber_ >= 0 ? levelNumber_ : static_cast<int>(ConfigsManager::levels.size());
  if (number >= MAX_LEVELS) {
    Say("Cannot play: too many levels");
    return;
  }
  // The battle reads its budget and wares from the level list: this run's copy has the edits.
  if (static_cast<int>(ConfigsManager::levels.size()) <= number)
    ConfigsManager::levels.resize(static_cast<size_t>(number) + 1);
  ConfigsManager::levels[static_cast<size_t>(number)] = editor_->Level().entry;
  // The refusals above all come before this point, so a level that cannot be played leaves the
  // controller in editing.
  playing_ = true;
  // A press left set would be taken up as a drag, with no stroke begun, on the way back.
  pressed_ = false;
  // The battle's own camera and field take over until the way back.
  if (host::SceneObject* f = field_.Get()) f->SetActive(false);
  if (host::Camera* cam = camera_.Get()) cam->Object().SetActive(false);
  GetRuntime().LoadSceneAsync(number + 1);
  if (GUIManager* gui = GUIManager::instance.Get()) gui->SetScreen("Game", nullptr);
  Say("Test play: place your army and press Start; Back (F5) returns to editing");
}

// The field switched off for the battle is not switched on again. With builtLevel_ empty, the next
// editing tick goes through Rebuild, which replaces whatever is left of it.
void EditorController::BackToEditing() {
  playing_ = false;
  if (host::Camera* cam = camera_.Get()) cam->Object().SetActive(true);
  GetRuntime().LoadSceneAsync(0);
  if (GUIManager* gui = GUIManager::instance.Get()) {
    gui->ClearPopups(false);
    gui->SetScreen("Editor", nullptr);
  }
  shownRevision_ = -1;  // the scene load took the field: build it again
  builtLevel_.reset();
  placedCamera_.reset();
  Say("Back to editing; the edits are as you left them");
}

// Pan, Turn and Zoom start from this, so the first camera edit on a level without a camera stores
// a complete one based on the defaults.
CameraValues EditorController::ViewCamera() const {
  if (editor_ && editor_->Level().camera) return *editor_->Level().camera;
  return CameraValues{};
}

void EditorController::PlaceCamera() {
  host::Camera* cam = camera_.Get();
  if (!cam || !editor_) return;
  const CameraValues values = ViewCamera();
  // The view fits the map: a level of other rings (kept edits restored, or undone) places it again.
  if (placedCamera_ && placedCamera_->pitch == values.pitch && placedCamera_->yaw == values.yaw &&
      placedCamera_->size == values.size && placedCamera_->target.x == values.target.x &&
      placedCamera_->target.y == values.target.y && placedRings_ == editor_->Level().Rings())
    return;
  PlaceBattleCamera(cam->Object(), values, editor_->Level().Rings(), editor_->Level().tileSize);
  cam->orthographicSize *= NarrowWindowZoom(GetRuntime().Screen());
  placedCamera_ = values;
  placedRings_ = editor_->Level().Rings();
}

void EditorController::Rebuild() {
  host::Runtime& rt = GetRuntime();
  if (host::SceneObject* old = field_.Get()) {
    // Out of sight and out of reach of rays at once; gone at the end of the frame.
    old->SetActive(false);
    rt.Destroy(*old);
  }
  if (!camera_) {
    auto obj = rt.CreateObject("EditorCamera", &Object());
    auto& cam = obj->AddComponent<host::Camera>();
    cam.isMain = true;
    cam.order = 0;
    cam.cullingMask = host::Layers::World;
    camera_ = host::Ref<host::Camera>(&cam);
  }
  PlaceCamera();
  const EditLevel& level = editor_->Level();
  field_ = rt.CreateObject("EditorField", &Object());
  map_ = BuildLevelMap(ToLevelMap(level), field_.Get());
  // A unit of `type` standing on `column` of the field; none for a column off the map.
  auto stand = [&](const std::string& type, int column, TeamEnum team) -> host::SceneObject* {
    if (column < 0 || column >= static_cast<int>(level.columns.size())) return nullptr;
    auto obj = rt.Instantiate("Units/Unit", field_.Get());
    if (!obj) return nullptr;
    auto* unit = obj->GetComponent<Unit>();
    unit->team = team;
    unit->unitName = type;
    host::Vec3 p = map_->GetTilePosition(HexagonMap::GetTileByIndex(column));
    obj->SetName(type);
    // The ground rises by heightOffset per height step: with 0.4, a column of height 2 lifts its
    // unit 0.8 above one on height 0. UNIT_POS_Y is added to both.
    obj->SetPosition(
        {p.x,
         level.heightOffset * static_cast<float>(level.columns[static_cast<size_t>(column)].height) +
             GameManager::UNIT_POS_Y,
         p.z});
    return obj.Get();
  };
  for (const EditEnemy& e : level.enemies)
    if (host::SceneObject* obj = stand(e.unit, e.column, TeamEnum::Enemy)) obj->SetForward({0, 0, -1});
  // The cheapest winning army found, as the player's, until the level changes; else the par
  // army when it is shown.
  std::vector<SolveUnit> allies;
  // A solution is shown only at the revision it was found for. A build at any other drops it, and
  // the par army may then take its place.
  if (solutionRevision_ == editor_->Revision())
    allies = solution_;
  else
    solution_.clear();
  if (allies.empty() && parShown_ && level.entry.par)
    for (const auto& [type, column] : ParEntries(level.entry.par->army)) allies.push_back({type, column});
  for (const SolveUnit& s : allies) stand(s.type, s.column, TeamEnum::Ally);
  // Problems are worked out once per build, so Tint can repaint at each blink without checking the
  // level again.
  problems_ = editor_->Problems(&ConfigsManager::units());
  shownRevision_ = editor_->Revision();
  tintPending_ = true;
  Changed();
}

void EditorController::Tint() {
  HexagonMap* map = map_.Get();
  // Leaving here keeps tintPending_ set, so a later tick tries again once the map has its columns.
  if (!map || map->columns.empty()) return;
  const EditLevel& level = editor_->Level();
  std::vector<bool> flagged(level.columns.size(), false);
  for (const LevelProblem& p : problems_)
    for (int c : p.columns)
      if (c >= 0 && c < static_cast<int>(flagged.size())) flagged[static_cast<size_t>(c)] = true;
  std::vector<bool> par(level.columns.size(), false);
  if (parShown_ && level.entry.par)
    for (const auto& entry : ParEntries(level.entry.par->army))
      if (entry.second >= 0 && entry.second < static_cast<int>(par.size()))
        par[static_cast<size_t>(entry.second)] = true;
  for (size_t i = 0; i < map->columns.size() && i < level.columns.size(); ++i) {
    HexColumn* column = map->columns[i].Get();
    if (!column) continue;
    const GroundKind* kind = level.Kind(level.columns[i].kind);
    host::Color tint = host::Color::White();
    // The first match wins: the enemy being moved, a problem in the lit half of the blink, the
    // par, then ground the player may use. In the dark half a problem column shows the tint it
    // would otherwise have.
    if (static_cast<int>(i) == moveFrom_)
      tint = kMovingTint;
    else if (flagged[i] && blinkOn_)
      tint = kProblemTint;
    else if (par[i])
      tint = kParTint;
    else if (kind && kind->dropable && !kind->blocked)
      tint = kDropableTint;
    column->SetColor(tint);
  }
  tintPending_ = false;
}

// Casts a ray through the screen point and climbs from the collider it hits to the nearest column
// or unit, so tapping a unit picks the column it stands on. A miss gives -1.
int EditorController::ColumnAt(host::Vec2 screen) const {
  host::Camera* cam = camera_.Get();
  HexagonMap* map = map_.Get();
  if (!cam || !map) return -1;
  auto hit = GetRuntime().Raycast(cam->ScreenPointToRay(screen), 1000, host::Layers::World);
  host::Collider* collider = hit ? hit->collider.Get() : nullptr;
  if (!collider) return -1;
  // By position: a field built this frame has not numbered its columns yet.
  for (host::SceneObject* o = &collider->Object(); o; o = o->Parent())
    if (o->GetComponent<HexColumn>() || o->GetComponent<Unit>())
      return map->GetTileIndexByPosition(o->Position());
  return -1;
}

// Drops the -1 of a missed ray, so callers can pass ColumnAt's answer straight on. Repeats are not
// filtered here: a drag can send the same column several times in one stroke.
void EditorController::PaintAt(int column) {
  if (column < 0) return;
  LevelEditor& e = *editor_;
  switch (tool_) {
    case EditTool::Raise:
      e.Raise(column);
      break;
    case EditTool::Lower:
      e.Lower(column);
      break;
    case EditTool::Ground:
      e.SetKind(column, groundBrush_);
      break;
    case EditTool::Dropable:
      e.SetDropable(column, true);
      break;
    case EditTool::NotDropable:
      e.SetDropable(column, false);
      break;
    case EditTool::Enemy:
      e.PlaceEnemy(column, unitBrush_);
      break;
    case EditTool::Remove:
      e.RemoveEnemy(column);
      break;
    default:
      break;
  }
}

void EditorController::Press(host::Vec2 screen) {
  pressed_ = true;
  last_ = screen;
  // Move does its work on release and opens no stroke. Pan and Turn do open one, which groups the
  // camera edits of the whole drag.
  if (tool_ == EditTool::Move) return;
  editor_->BeginStroke();
  if (tool_ != EditTool::Pan && tool_ != EditTool::Turn) PaintAt(ColumnAt(screen));
}

void EditorController::Drag(host::Vec2 screen) {
  host::Camera* cam = camera_.Get();
  if (tool_ == EditTool::Pan && cam) {
    auto before = touch::TouchInputController::GroundPoint(*cam, last_);
    auto now = touch::TouchInputController::GroundPoint(*cam, screen);
    if (before && now) {
      CameraValues c = ViewCamera();
      // The target moves against the pointer, which keeps the grabbed ground under it: going from
      // ground x 2 to 5 lowers the target's x by 3. The ground's z goes to the target's y.
      c.target = {c.target.x + before->x - now->x, c.target.y + before->z - now->z};
      editor_->SetCamera(c);
    }
  } else if (tool_ == EditTool::Turn) {
    CameraValues c = ViewCamera();
    // Adding 360 before fmod keeps a leftward turn from going negative: yaw 10 and 100 pixels to
    // the left give 10 - 30 + 360 = 340.
    c.yaw = std::fmod(c.yaw + (screen.x - last_.x) * kTurnPerPixel + 360.0f, 360.0f);
    c.pitch = c.pitch - (screen.y - last_.y) * kTurnPerPixel;
    editor_->SetCamera(c);
  } else if (tool_ != EditTool::Move) {
    PaintAt(ColumnAt(screen));
  }
  last_ = screen;
}

void EditorController::Release(host::Vec2 screen) {
  pressed_ = false;
  if (tool_ == EditTool::Move) {
    const int column = ColumnAt(screen);
    // A move takes two taps: the first picks a column with an enemy, the second names its new
    // place. A second tap on the same column or off the map cancels without a message, and the
    // move ends whether or not the target was accepted.
    if (moveFrom_ < 0) {
      if (column >= 0 && editor_->Level().EnemyAt(column) >= 0) moveFrom_ = column;
    } else {
      if (column >= 0 && column != moveFrom_ && !editor_->MoveEnemy(moveFrom_, column))
        Say(fmt::format("Column {} is taken or blocked", column));
      moveFrom_ = -1;
    }
    tintPending_ = true;
    Changed();
    return;
  }
  editor_->EndStroke();
  Changed();  // the stroke is an undo step now: Undo may have just become possible
}

void EditorController::Zoom(float notches) {
  host::Camera* cam = camera_.Get();
  if (!cam) return;
  CameraValues c = ViewCamera();
  // The narrow-window factor is divided out because PlaceCamera multiplies it in again; left in,
  // it would compound with each notch. The exponential step makes notches reversible: one takes
  // size 10 to about 9.05 and one back restores it, within the limits of 1 and 60.
  const float shown = cam->orthographicSize / NarrowWindowZoom(GetRuntime().Screen());
  c.size = std::clamp(shown * std::exp(-kZoomPerNotch * notches), 1.0f, 60.0f);
  editor_->SetCamera(c);
}

void EditorController::OnTick() {
  if (!editor_) return;
  if (offered_ && !offer_) OfferKept();
  // Until the kept edits are answered for, keys edit nothing (the popup takes the taps).
  const host::InputSnapshot& in = GetRuntime().Input();
  const bool keys = !offer_;
  // Comes before the playing_ test because the same key also leaves test play. What follows that
  // test runs only while editing.
  if (keys && in.KeyDown(host::Key::Play)) TogglePlay();
  if (playing_) return;
  if (keys && in.KeyDown(host::Key::Undo)) Undo();
  if (keys && in.KeyDown(host::Key::Redo)) Redo();
  if (keys && in.KeyDown(host::Key::Save)) Save();

  GUIManager* gui = GUIManager::instance.Get();
  if (in.pointerDown) {
    // Where a press begins decides for the whole gesture: one that starts on a button does not
    // paint when it slides onto the field.
    pressOnInterface_ = gui && gui->CheckUIRaycast();
    if (!pressOnInterface_) Press(in.pointerPosition);
  }
  if (pressed_ && !pressOnInterface_) {
    if (in.pointerMoved && in.pointerHeld) Drag(in.pointerPosition);
    if (in.pointerUp) Release(in.pointerPosition);
  }
  if (in.wheel != 0 && !(gui && gui->CheckUIRaycast())) Zoom(in.wheel);

  if (!field_ || editor_->Revision() != shownRevision_) {
    PlaceCamera();
    EditLevel shown = editor_->Level();
    // With the camera taken out, the copy still equals builtLevel_ after a pan, turn or zoom,
    // which spares the rebuild.
    shown.camera.reset();
    // A camera edit only moves the camera; anything else builds the field again.
    if (!field_ || !builtLevel_ || !(shown == *builtLevel_)) {
      Rebuild();
      builtLevel_ = std::move(shown);
    } else {
      shownRevision_ = editor_->Revision();
      Changed();
    }
  } else {
    // Lit for the first 0.4 of every 0.8 seconds. Tinting sits in this branch, so a field built in
    // this tick is not colored before a later one.
    const bool blink = std::fmod(GetRuntime().GetTime().unscaledTime, kBlinkPeriod) < kBlinkPeriod / 2;
    if (blink != blinkOn_ && !problems_.empty()) {
      blinkOn_ = blink;
      tintPending_ = true;
    }
    if (tintPending_) Tint();
  }
}

}  // namespace game::editor
