// Names of the toolkit's enumerations as data texts write them.
#pragma once

#include "platform/records/Describe.h"
#include "platform/widgets/DrawList.h"

namespace widgets {

inline records::EnumDesc describeEnum(HAlign) {
  static constexpr std::string_view names[] = {"Left", "Center", "Right"};
  return {"HAlign", names};
}
inline records::EnumDesc describeEnum(VAlign) {
  static constexpr std::string_view names[] = {"Top", "Middle", "Bottom"};
  return {"VAlign", names};
}

}  // namespace widgets
