/*
 * Checks the arguments handed to a popup and gathers what does not fit, so that one log entry can
 * name every problem together. The constructor checks the count, reading adds wrong types, and the
 * destructor reports. Reading goes on after a mismatch.
 */
#include "game/ui/PopupArgReader.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/host/Log.h"

namespace game {

PopupArgReader::PopupArgReader(std::string popup, const PopupArgs& args, std::vector<std::string> expected,
                               size_t required)
    : popup_(std::move(popup)), args_(args), expected_(std::move(expected)) {
  // With three expected and two required, a single argument gives "1 given, 2 to 3 expected".
  if (args_.size() < required || args_.size() > expected_.size())
    Note(fmt::format("{} given, {} expected", args_.size(),
                     required == expected_.size() ? fmt::format("{}", required)
                                                  : fmt::format("{} to {}", required, expected_.size())));
}

PopupArgReader::~PopupArgReader() {
  if (problems_.empty()) return;
  host::Log::Error(fmt::format("{}: arguments ({}) do not fit: {}", popup_, fmt::join(expected_, ", "),
                               fmt::join(problems_, "; ")));
}

std::string PopupArgReader::TypeName(const PopupArg& arg) {
  // Looked up by the variant's index, so the order must follow the alternatives of PopupArg's
  // value.
  static const char* names[] = {"nothing", "bool", "int", "number", "text", "colour", "list"};
  return names[arg.value.index()];
}

void PopupArgReader::NoteType(size_t index, const std::string& wanted) {
  Note(fmt::format("position {} is {}, not {}", index, TypeName(args_[index]), wanted));
}

std::vector<std::string> PopupArgReader::Texts(size_t index) {
  std::vector<std::string> out;
  const auto* list = Get<std::vector<PopupArg>>(index);
  if (!list) return out;
  for (size_t i = 0; i < list->size(); ++i) {
    // An item that is not text is noted and left out, so the result can be shorter than the list.
    if (const auto* s = (*list)[i].As<std::string>())
      out.push_back(*s);
    else
      Note(fmt::format("item {} of position {} is {}, not text", i, index, TypeName((*list)[i])));
  }
  return out;
}

}  // namespace game
