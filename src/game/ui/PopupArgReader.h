// Reads a popup's arguments by position and type. What does not fit (a missing or extra
// argument, a value of another type) is noted, and the notes go to the log as one line when the
// reader goes: the popup uses what it can and says so once.
#pragma once

#include <string>
#include <vector>

#include "game/ui/PopupArgs.h"

namespace game {

class PopupArgReader {
 public:
  // `expected` is the popup's own list: "win: bool", ...; `required` of them must be there.
  PopupArgReader(std::string popup, const PopupArgs& args, std::vector<std::string> expected,
                 size_t required);
  ~PopupArgReader();
  PopupArgReader(const PopupArgReader&) = delete;
  PopupArgReader& operator=(const PopupArgReader&) = delete;

  bool Has(size_t index) const { return index < args_.size(); }
  // The value at `index` when it is a T; nullptr (noted, unless it is simply absent) otherwise.
  template <class T>
  const T* Get(size_t index) {
    if (!Has(index)) return nullptr;
    if (const T* v = args_[index].As<T>()) return v;
    NoteType(index, TypeName(PopupArg(T{})));
    return nullptr;
  }
  // A list of texts at `index`: its texts, with anything else in it noted and left out.
  std::vector<std::string> Texts(size_t index);
  void Note(std::string problem) { problems_.push_back(std::move(problem)); }

  // "bool", "text", "list", ... for log lines.
  static std::string TypeName(const PopupArg& arg);

 private:
  void NoteType(size_t index, const std::string& wanted);

  std::string popup_;
  const PopupArgs& args_;
  std::vector<std::string> expected_;
  std::vector<std::string> problems_;
};

}  // namespace game
