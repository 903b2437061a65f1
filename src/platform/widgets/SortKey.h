// The one order of the interface, for drawing (first drawn first) and hit testing (last drawn
// wins): the panel's sorting order, the panel's depth, the widget's depth, then tree order.
#pragma once

#include <functional>
#include <tuple>

namespace host {
class Runtime;
class SceneObject;
}  // namespace host

namespace widgets {

class Panel;

struct SortKey {
  int sortingOrder = 0;
  int panelDepth = 0;
  int widgetDepth = 0;
  int tree = 0;  // depth-first position in the walk
  bool operator<(const SortKey& o) const {
    return std::tie(sortingOrder, panelDepth, widgetDepth, tree) <
           std::tie(o.sortingOrder, o.panelDepth, o.widgetDepth, o.tree);
  }
};

// Visits every active object on the layers of `layerMask`, depth first in tree order, with the
// panel it belongs to (nullptr: none) and its position in the walk.
void WalkInterface(const host::Runtime& runtime, unsigned layerMask,
                   const std::function<void(host::SceneObject&, const Panel*, int tree)>& visit);

SortKey KeyOf(const Panel* panel, int widgetDepth, int tree);

}  // namespace widgets
