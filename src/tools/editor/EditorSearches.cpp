// The editor controller's searches beside the editor: Solve's cheapest win and the level's par,
// both of the level as edited (saved or not), under the progress popup with Cancel. A save of a
// level whose par has gone stale waits for the par's search and writes the par it finds.
#include <fmt/core.h>

#include "game/config/ConfigsManager.h"
#include "game/ui/GUIManager.h"
#include "platform/host/Runtime.h"
#include "tools/editor/EditorController.h"
#include "tools/editor/LevelFiles.h"
#include "tools/editor/PopupProgress.h"
#include "tools/solve/BackgroundSolve.h"
#include "tools/solve/Solve.h"

namespace game::editor {
namespace {

// The par's search runs as `solve --objective health --write-par` runs it: the same battle cap
// and seed find the same par, which `check` then replays.
constexpr double kParSeconds = 60;

std::string ArmyOf(const std::vector<SolveUnit>& army) {
  std::string out;
  for (const SolveUnit& u : army) out += fmt::format("{}{}@{}", out.empty() ? "" : ",", u.type, u.column);
  return out;
}

}  // namespace

bool EditorController::Search(bool byHealth, const std::string& title, const std::string& saying,
                              std::function<void(EditorController&, const SolveResult&, int revision)> done) {
  editor_->EndStroke();
  LevelTexts texts = SavedTexts(editor_->Level(), levelNumber_);
  const char* what = byHealth ? "Cannot find the par" : "Cannot solve";
  if (!texts.error.empty()) {
    Say(fmt::format("{}: {}", what, texts.error));
    return false;
  }
  SolveRequest request;
  request.level = texts.number + 1;
  request.byHealth = byHealth;
  if (byHealth) {
    request.battles = tools::HEALTH_BATTLES;
    request.seconds = kParSeconds;
  }
  for (auto& [file, text] : texts.texts) request.texts[file] = std::move(text);
  GUIManager* gui = GUIManager::instance.Get();
  std::unique_ptr<SolveJob> job = startSolve ? startSolve(request) : tools::StartBackgroundSolve(request);
  if (!job) {
    Say(fmt::format("{}: the search did not start", what));
    return false;
  }
  const int revision = editor_->Revision();
  Say(saying);
  if (job->Done()) {
    // Answered at once (a search that could not run says so at once): nothing to wait for.
    done(*this, job->Result(), revision);
    return true;
  }
  PopupProgress* popup = !gui            ? nullptr
                         : title.empty() ? gui->CreatePopup<PopupProgress>()
                                         : gui->CreatePopup<PopupProgress>({title});
  if (!popup) {
    Say(fmt::format("{}: no progress popup", what));
    return false;  // the job ends with this scope
  }
  popup->Watch(std::move(job), [revision, done = std::move(done)](const SolveResult& result) {
    if (EditorController* editor = instance.Get()) done(*editor, result, revision);
  });
  return true;
}

void EditorController::Par() {
  if (!editor_ || playing_) return;
  FindPar(false);
}

void EditorController::FindPar(bool thenSave) {
  const bool started = Search(true, "Finding the par: the win that keeps the most health",
                              thenSave ? "Saving: the level changed since its par was found, so the par is "
                                         "found again first"
                                       : "Finding the par: the win that keeps the most of its health",
                              [thenSave](EditorController& e, const SolveResult& r, int revision) {
                                e.ParFound(r, revision, thenSave);
                              });
  if (!started && thenSave) {
    // The save goes on without a par rather than with one that no longer holds.
    const std::string why = status_;
    editor_->SetPar(std::nullopt);
    WriteEdits(fmt::format("; without a par ({})", why));
  }
}

void EditorController::ParFound(const SolveResult& r, int revision, bool thenSave) {
  if (!editor_) return;
  if (editor_->Revision() != revision) {
    quitWhenSaved_ = false;
    Say(thenSave ? "The level changed while its par was found: not saved; save again"
                 : "Found the par of a level that has changed since: find it again");
    return;
  }
  if (!r.error.empty() || !r.found) {
    const std::string why = !r.error.empty() ? "the search failed: " + r.error
                                             : fmt::format("no winning army in {} battles{}", r.battles,
                                                           r.cancelled ? ", cancelled" : "");
    if (!thenSave) {
      Say("No par found: " + why);
      return;
    }
    // A par that no longer holds is dropped, not saved as if it held.
    editor_->SetPar(std::nullopt);
    WriteEdits(fmt::format("; without a par: {}", why));
    return;
  }
  const std::optional<LevelPar> before = editor_->Level().entry.par;
  editor_->SetPar(RoundedPar(ArmyOf(r.army), r.health));
  parRecord_.Holds(editor_->Level());
  parBefore_ = before;
  parFound_ = true;
  builtLevel_.reset();  // the marks on the map follow the par
  shownRevision_ = -1;
  const std::string found = fmt::format("par {}{}{}", ParFigure(editor_->Level().entry.par->health),
                                        before ? fmt::format(" (was {})", ParFigure(before->health)) : "",
                                        r.cancelled ? ", the best found before Cancel" : "");
  if (thenSave) {
    WriteEdits("; " + found);
    return;
  }
  Say(fmt::format("New {} in {} battles: {}; Save writes it", found, r.battles,
                  ParArmyByType(editor_->Level().entry.par->army)));
}

void EditorController::ShowPar(bool shown) {
  if (parShown_ == shown) return;
  parShown_ = shown;
  builtLevel_.reset();  // the field is built again with the par's units or without
  shownRevision_ = -1;
  Changed();
}

}  // namespace game::editor
