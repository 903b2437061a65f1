// The page's storage for the web build's seams tested on the desktop: a map, and a switch that
// makes the page refuse writes as a private window or a full quota does.
#pragma once

#include <map>
#include <string>

namespace testsupport {

struct FakeBrowserStorage {
  static std::map<std::string, std::string> items;
  static std::string refusal;  // "": writes go through
  static int writes;
};

}  // namespace testsupport
