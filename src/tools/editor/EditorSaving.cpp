// The editor controller and the disk: saving, the question on closing with unsaved edits, and
// the kept edits (KeptEdits.h), written when the editor quits with unsaved edits it was not told
// to drop and when a save fails, removed when the level is saved or the designer drops them, and
// offered back by the next edit of the level.
#include <fmt/core.h>

#include <memory>
#include <system_error>

#include "game/config/ConfigsManager.h"
#include "game/ui/GUIManager.h"
#include "platform/host/Assets.h"
#include "platform/host/Log.h"
#include "platform/host/Runtime.h"
#include "platform/widgets/Localization.h"
#include "tools/editor/EditorController.h"
#include "tools/editor/LevelFiles.h"
#include "tools/editor/PopupQuestion.h"

namespace game::editor {
namespace {

// `text` with every "{name}" replaced by `value`.
std::string Filled(std::string text, const std::string& name, const std::string& value) {
  const std::string mark = "{" + name + "}";
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
    text.replace(at, mark.size(), value);
  return text;
}

std::string ResourceFolder() {
  std::error_code ec;
  return std::filesystem::weakly_canonical(host::Assets::Root(), ec).string();
}

}  // namespace

void EditorController::Save() {
  if (!editor_ || playing_) return;
  quitWhenSaved_ = false;
  SaveEdits();
}

void EditorController::SaveEdits() {
  editor_->EndStroke();
  if (ParStale()) {
    FindPar(true);
    return;
  }
  WriteEdits();
}

void EditorController::WriteEdits(const std::string& note) {
  int savedAs = levelNumber_;
  const std::string error = SaveEditLevel(editor_->Level(), levelNumber_, &savedAs);
  if (!error.empty()) {
    quitWhenSaved_ = false;
    SaveFailed(error);
    return;
  }
  const int wasNumber = levelNumber_;
  const bool wasNew = levelNumber_ < 0;
  levelNumber_ = savedAs;
  editor_->MarkSaved();
  Saved(wasNumber);
  const size_t problems = editor_->Problems(&ConfigsManager::units()).size();
  Say(fmt::format(
      "{} {}{}{}", wasNew ? "Saved as the new level" : "Saved level", savedAs + 1, note,
      problems == 0 ? "" : fmt::format(", with {} problem{} left", problems, problems == 1 ? "" : "s")));
  if (quitWhenSaved_) GetRuntime().Quit();
}

bool EditorController::MayQuit() {
  if (!editor_ || !editor_->Dirty()) return true;
  if (closeQuestion_) return false;  // already asking
  GUIManager* gui = GUIManager::instance.Get();
  // Where saves fail (a folder it may not write), the way out that loses nothing is to keep them.
  const bool keepInstead = cannotSave_ && !keepFolder_.empty();
  PopupQuestion* question = !gui ? nullptr
                            : keepInstead
                                ? gui->CreatePopup<PopupQuestion>(
                                      {widgets::Localization::Current().Get("question_unsaved_kept", true),
                                       std::string("btn_keep"), std::string("btn_drop")})
                                : gui->CreatePopup<PopupQuestion>();
  if (!question) return true;  // nothing to ask with: closing as before beats a window that will not close
  closeQuestion_ = host::Ref<host::SceneObject>(&question->Object());
  host::Ref<EditorController> self(this);
  question->SetAnswers(
      [self, keepInstead] {
        if (!self) return;
        if (keepInstead) {
          bool kept = false;
          const std::string where = self->Keep(kept);
          if (!kept) self->Say("The edits could not be kept: " + where);
          self->GetRuntime().Quit();
          return;
        }
        // Closes once written, now or after the par's search; a save that failed leaves the
        // window open, the reason on the status line.
        self->quitWhenSaved_ = true;
        self->SaveEdits();  // test play or not
      },
      [self] {
        if (!self) return;
        self->Discarded();
        self->GetRuntime().Quit();
      });
  Say("Unsaved changes: save them before closing?");
  return false;
}

void EditorController::KeepEditsIn(std::filesystem::path folder) {
  keepFolder_ = std::move(folder);
  offered_.reset();
  if (keepFolder_.empty() || !editor_) return;
  std::string error;
  offered_ = ReadKeptEdits(KeptFile(), error);
  if (!error.empty()) {
    // Left where it is: it may be a person's only copy of their work.
    host::Log::Error(fmt::format("editor: {}; left as it is", error));
    Say(fmt::format("Edits kept for {} do not read: see the log", LevelName()));
  }
}

std::string EditorController::LevelName() const {
  return levelNumber_ < 0 ? "the new level" : fmt::format("level {}", levelNumber_ + 1);
}

std::string EditorController::Keep(bool& kept) {
  kept = false;
  if (keepFolder_.empty()) return "there is no data folder to keep them in";
  editor_->EndStroke();
  const std::filesystem::path file = KeptFile();
  if (std::string error = KeepEdits(file, editor_->Level(), levelNumber_); !error.empty()) return error;
  kept = true;
  return file.string();
}

void EditorController::SaveFailed(const std::string& error) {
  cannotSave_ = true;
  bool kept = false;
  const std::string where = Keep(kept);
  host::Log::Error(fmt::format(
      "editor: {} not saved in {}: {}; {}", LevelName(), ResourceFolder(), error,
      kept ? fmt::format("the edits are kept in {}, and the next edit of {} offers them back (on a copy "
                         "of the folder too, with --assets)",
                         where, LevelName())
           : "the edits could not be kept either: " + where));
  // The full story is in the log; the status line has to fit the window.
  Say(fmt::format("Not saved: {}. {}", error,
                  kept ? "The edits are kept for the next edit; see the log."
                       : "The edits could not be kept either; see the log."));
}

void EditorController::Saved(int wasNumber) {
  cannotSave_ = false;
  if (keepFolder_.empty()) return;
  DropKeptEdits(KeptEditsFile(keepFolder_, wasNumber));  // a new level's, now saved under a number
  DropKeptEdits(KeptFile());
}

void EditorController::Discarded() {
  discarded_ = true;
  if (!keepFolder_.empty()) DropKeptEdits(KeptFile());
}

void EditorController::OnQuitting() {
  if (!editor_ || !editor_->Dirty() || discarded_ || keepFolder_.empty()) return;
  bool kept = false;
  const std::string where = Keep(kept);
  if (kept) {
    keptOnQuit_ = where;
    host::Log::Info(fmt::format("editor: closed with unsaved edits of {}: kept in {} for the next edit",
                                LevelName(), where));
  } else {
    host::Log::Error(fmt::format("editor: closed with unsaved edits of {}, which could not be kept: {}",
                                 LevelName(), where));
  }
}

void EditorController::OfferKept() {
  GUIManager* gui = GUIManager::instance.Get();
  if (!gui || !offered_) return;  // asked once the interface is up
  const KeptEdits kept = std::move(*offered_);
  offered_.reset();
  const widgets::Localization& texts = widgets::Localization::Current();
  std::string question =
      texts.Get(levelNumber_ < 0 ? "question_kept_new_level" : "question_kept_level", true);
  question = Filled(Filled(question, "level", fmt::format("{}", levelNumber_ + 1)), "time", kept.keptAt);
  PopupQuestion* popup =
      gui->CreatePopup<PopupQuestion>({question, std::string("btn_restore"), std::string("btn_drop")});
  if (!popup) return;  // nothing to ask with: the file waits for an edit that can
  offer_ = host::Ref<host::SceneObject>(&popup->Object());
  host::Ref<EditorController> self(this);
  auto level = std::make_shared<const EditLevel>(kept.level);
  const std::string keptAt = kept.keptAt;
  popup->SetAnswers(
      [self, level, keptAt] {
        if (!self) return;
        if (!self->editor_->Replace(*level)) {
          DropKeptEdits(self->KeptFile());
          self->Say("The kept edits are the level as saved: nothing to restore");
          return;
        }
        // The file stays until the edits are saved or dropped: a second kill loses nothing.
        self->Say(
            fmt::format("Restored the edits kept {}, not saved yet; Undo shows the level as saved", keptAt));
      },
      [self] {
        if (!self) return;
        DropKeptEdits(self->KeptFile());
        self->Say("Dropped the kept edits");
      });
  popup->SetCancel([self] {
    if (self) self->Say(fmt::format("The kept edits wait for the next edit of {}", self->LevelName()));
  });
  Say(kept.resources == ResourceFolder()
          ? fmt::format("Unsaved edits of {} were kept {}", LevelName(), kept.keptAt)
          : fmt::format("Unsaved edits of {} were kept {}, on {}", LevelName(), kept.keptAt, kept.resources));
}

}  // namespace game::editor
