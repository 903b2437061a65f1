/*
 * Leaves the texts alone: this build's PublishSave has an empty body.
 */
#include "tools/editor/PublishSave.h"

namespace game::editor {

void PublishSave(const std::vector<std::pair<std::string, std::string>>&) {}

}  // namespace game::editor
