/*
 * Replaces a set of files through synced temporaries, a journal and renames, and completes or
 * clears away a set that was cut short. The writing and the repairing side meet only on the disk:
 * both derive a temporary's name from the target's path and the pid, so the journal needs no more
 * than the pid and the resource paths. The order carries the guarantee: texts are synced before
 * the journal appears, and the journal goes only after the renames and the sync of their folders.
 * The writing functions return the reason of a failure, or an empty string.
 */
#include "tools/editor/SaveSet.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <json/json.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>

#include "platform/host/Assets.h"
#include "platform/host/Log.h"

namespace game::editor {
namespace {

namespace fs = std::filesystem;

std::function<void(int)>& Hook() {
  static std::function<void(int)> hook;
  return hook;
}

void Stepped(int step) {
  if (Hook()) Hook()(step);
}

// The pid keeps the temporaries of two processes saving the same file apart. The name only extends
// the path, so the temporary lies in the target's own folder and the rename stays within it.
std::string Temporary(const std::string& path, long pid) {
  return fmt::format("{}.saving-{}", path, pid);
}

// The pid a leftover's name ends in ("level03.json.saving-1234"); -1 when it is not one. Saves
// write JSON files only.
long LeftoverPid(const std::string& name) {
  const size_t at = name.rfind(".saving-");
  // The test for 5 guards the compare, which looks at the five characters before the marker. In
  // "level03.json.saving-1234" the marker is at 12, ".json" is compared from 7, and the digits
  // start at 12 + 8 = 20.
  if (at == std::string::npos || at < 5 || name.compare(at - 5, 5, ".json") != 0) return -1;
  const std::string digits = name.substr(at + 8);
  // Nine digits at most fit even a 32-bit long, so stol below cannot throw.
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
    return -1;
  return std::stol(digits);
}

bool ProcessRunning(long pid) {
  // To kill, zero and negative numbers mean process groups, so they are never asked about.
  if (pid <= 0) return false;
  if (pid == ::getpid()) return true;
  // Signal 0 delivers nothing and only tests the pid; EPERM means that the process exists but
  // belongs to another user.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// `text` into `file`, on the disk before it returns; the reason when not.
std::string WriteSynced(const std::string& file, const std::string& text) {
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return std::strerror(errno);
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // The call stands left of `&& ok` here and in the next steps, so each still runs after an
  // earlier failure; fclose must, to release the file.
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(::fileno(f)) == 0 && ok;
  // Taken before fclose and the removal can change errno.
  const int savedErrno = errno;
  ok = std::fclose(f) == 0 && ok;
  if (ok) return "";
  std::error_code ec;
  fs::remove(file, ec);
  return std::strerror(savedErrno ? savedErrno : EIO);
}

// A rename is on the disk once its folder is.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  // Syncing a folder is a best effort: the rename has already been made, so a failure here is not
  // reported.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void RemoveAll(const std::vector<std::string>& files) {
  std::error_code ec;
  for (const std::string& f : files) fs::remove(f, ec);
}

std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += (out.empty() ? "" : ", ") + s;
  return out;
}

// Renames the texts a journal names into place; false, with `error` set, when one cannot be.
bool Complete(const std::string& journalText, SaveRepair& out) {
  Json::Value journal;
  Json::CharReaderBuilder builder;
  std::string errors;
  std::istringstream in(journalText);
  if (!Json::parseFromStream(builder, in, &journal, &errors) || !journal["pid"].isIntegral() ||
      !journal["files"].isArray()) {
    // Returning false keeps the journal, and with it the temporaries: FinishInterruptedSave clears
    // leftovers only when no journal is there.
    out.error = fmt::format("{}: does not read as a save's journal", SAVE_JOURNAL);
    return false;
  }
  const long pid = static_cast<long>(journal["pid"].asInt64());
  // False with no error set, so FinishInterruptedSave keeps the journal and logs no failure.
  if (ProcessRunning(pid)) return false;  // that save is still under way
  std::set<fs::path> folders;
  for (const Json::Value& file : journal["files"]) {
    auto path = file.isString() ? host::Assets::Resolve(file.asString()) : std::nullopt;
    if (!path) {
      out.error = fmt::format("{}: names a file outside the resources", SAVE_JOURNAL);
      return false;
    }
    std::error_code ec;
    const std::string temporary = Temporary(path->string(), pid);
    // Skipping what is already in place lets Complete run again over a half-finished set: with the
    // first of three files renamed, the other two are moved and only they are listed as finished.
    if (!fs::exists(temporary, ec)) continue;  // renamed before the kill
    fs::rename(temporary, *path, ec);
    if (ec) {
      out.error = fmt::format("{}: cannot put the saved text in place ({})", file.asString(), ec.message());
      return false;
    }
    out.finished.push_back(file.asString());
    folders.insert(path->parent_path());
  }
  // Must come before the caller removes the journal, or the removal could reach the disk ahead of
  // the renames it vouches for.
  for (const fs::path& f : folders) SyncFolder(f);
  return true;
}

}  // namespace

void SetSaveStepHook(std::function<void(int step)> hook) {
  Hook() = std::move(hook);
}

// For a single file the rename alone is the switch from old to new, so no journal is needed.
std::string WriteFileWhole(const std::string& path, const std::string& text) {
  const std::string temporary = Temporary(path, ::getpid());
  if (std::string why = WriteSynced(temporary, text); !why.empty())
    return fmt::format("{}: cannot write ({})", temporary, why);
  std::error_code ec;
  fs::rename(temporary, path, ec);
  if (ec) {
    fs::remove(temporary, ec);
    return fmt::format("{}: cannot replace ({})", path, ec.message());
  }
  SyncFolder(fs::path(path).parent_path());
  return "";
}

std::string WriteSaveSet(const std::vector<std::pair<std::string, std::string>>& texts) {
  const long pid = ::getpid();
  // Every path is resolved before the first write, so a bad one returns with nothing on the disk.
  std::vector<fs::path> files;
  for (const auto& [resource, text] : texts) {
    auto path = host::Assets::Resolve(resource);
    if (!path) return fmt::format("{}: not a file under the resources", resource);
    files.push_back(*path);
  }
  auto journal = host::Assets::Resolve(SAVE_JOURNAL);
  if (!journal) return fmt::format("{}: not a file under the resources", SAVE_JOURNAL);

  // Runs parallel to `files`: written[i] is the temporary of files[i]. A text that fails removes
  // its own temporary in WriteSynced, so RemoveAll has only the earlier ones to clear.
  std::vector<std::string> written;
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::string temporary = Temporary(files[i].string(), pid);
    if (std::string why = WriteSynced(temporary, texts[i].second); !why.empty()) {
      RemoveAll(written);
      return fmt::format("{}: cannot write ({})", texts[i].first, why);
    }
    written.push_back(temporary);
  }
  Stepped(1);

  Json::Value record;
  record["pid"] = static_cast<Json::Int64>(pid);
  record["files"] = Json::Value(Json::arrayValue);
  for (const auto& [resource, text] : texts) record["files"].append(resource);
  const std::string journalTemporary = Temporary(journal->string(), pid);
  std::string why = WriteSynced(journalTemporary, Json::writeString(Json::StreamWriterBuilder(), record));
  std::error_code ec;
  if (why.empty()) {
    fs::rename(journalTemporary, *journal, ec);
    if (ec) why = ec.message();
  }
  if (!why.empty()) {
    fs::remove(journalTemporary, ec);
    RemoveAll(written);
    return fmt::format("{}: cannot write ({})", SAVE_JOURNAL, why);
  }
  // The journal's name must be on the disk before the first text is renamed; otherwise a power cut
  // could keep a rename and lose the record needed to finish the set.
  SyncFolder(journal->parent_path());
  Stepped(2);

  std::set<fs::path> folders;
  for (size_t i = 0; i < files.size(); ++i) {
    fs::rename(written[i], files[i], ec);
    // The journal stays: the next start finishes the set once the file can be replaced.
    if (ec) return fmt::format("{}: cannot replace ({})", texts[i].first, ec.message());
    folders.insert(files[i].parent_path());
    Stepped(3 + static_cast<int>(i));
  }
  // The renames are made durable while the journal still exists, for the same reason as in
  // Complete.
  for (const fs::path& f : folders) SyncFolder(f);
  fs::remove(*journal, ec);
  SyncFolder(journal->parent_path());
  Stepped(3 + static_cast<int>(files.size()));
  return "";
}

SaveRepair FinishInterruptedSave() {
  SaveRepair out;
  const fs::path root = host::Assets::Root();
  std::error_code ec;
  const fs::path journal = root / SAVE_JOURNAL;
  if (fs::exists(journal, ec)) {
    auto text = host::Assets::ReadText(SAVE_JOURNAL);
    if (!text) out.error = fmt::format("{}: cannot be read", SAVE_JOURNAL);
    if (text && Complete(*text, out)) {
      fs::remove(journal, ec);
      SyncFolder(root);
    }
  }
  // A journal still there holds texts a save needs; everything else saving-PID of a process that
  // is gone is the rest of a save killed before its journal.
  if (!fs::exists(journal, ec)) {
    for (const char* folder : {"", "Scenes", "Configs"}) {
      // A folder that cannot be opened gives the end iterator through `ec` and is passed over.
      // Subfolders are not entered.
      for (const auto& entry : fs::directory_iterator(root / folder, ec)) {
        const std::string name = entry.path().filename().string();
        const long pid = LeftoverPid(name);
        std::error_code kind;
        if (pid < 0 || ProcessRunning(pid) || !entry.is_regular_file(kind)) continue;
        std::error_code removed;
        if (fs::remove(entry.path(), removed))
          out.removed.push_back(std::string(folder).empty() ? name : std::string(folder) + "/" + name);
      }
    }
  }
  if (!out.finished.empty())
    host::Log::Info("editor: finished a level save cut short: " + Joined(out.finished));
  if (!out.removed.empty())
    host::Log::Info("editor: removed what saves cut short left: " + Joined(out.removed));
  if (!out.error.empty()) host::Log::Error("editor: a level save cut short cannot be finished: " + out.error);
  return out;
}

}  // namespace game::editor
