/*
 * Places the children of a layout object by writing their local positions. Both layouts first
 * collect the children that count, in child order, then turn each one's index into a cell. The
 * grid uses fixed cell sizes, while the table measures the widgets first and so needs two passes.
 * Neither watches for later changes: after the first frame, code that adds, hides or resizes
 * children has to call Reposition again.
 */
#include "platform/widgets/Layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/host/SceneObject.h"
#include "platform/widgets/Widget.h"

namespace widgets {
namespace {

// Tests the child's own active flag, not the hierarchy's, so a layout under an inactive parent
// still places its children.
std::vector<host::SceneObject*> Laid(const host::SceneObject& o, bool hideInactive) {
  std::vector<host::SceneObject*> out;
  for (int i = 0; i < o.ChildCount(); ++i)
    if (!hideInactive || o.Child(i)->ActiveSelf()) out.push_back(o.Child(i));
  return out;
}

}  // namespace

void Grid::Reposition() {
  std::vector<host::SceneObject*> items = Laid(Object(), hideInactive);
  const int count = static_cast<int>(items.size());
  if (count == 0) return;
  const int perLine = maxPerLine > 0 ? maxPerLine : count;
  // Rounds up so that a part-filled last line counts: 5 items at 3 to a line give (5 + 2) / 3 = 2
  // lines.
  const int lines = (count + perLine - 1) / perLine;
  const bool across = arrangement == Arrangement::Horizontal;
  // Cells along a line and lines, in cell units; centred grids put their middle on the object.
  const int alongCount = std::min(perLine, count);
  for (int i = 0; i < count; ++i) {
    int along = i % perLine, line = i / perLine;
    float x = across ? along * cellWidth : line * cellWidth;
    // Y points up, so later lines go to negative y.
    float y = across ? -line * cellHeight : -along * cellHeight;
    if (centered) {
      // Measured between the centres of the first and last cells, hence the minus one: 3 cells of
      // width 100 span 200 and land at -100, 0 and 100.
      float w = (across ? alongCount - 1 : lines - 1) * cellWidth;
      float h = (across ? lines - 1 : alongCount - 1) * cellHeight;
      x -= w * 0.5f;
      y += h * 0.5f;
    }
    host::Vec3 p = items[static_cast<size_t>(i)]->LocalPosition();
    items[static_cast<size_t>(i)]->SetLocalPosition({x, y, p.z});
  }
}

void Table::Reposition() {
  std::vector<host::SceneObject*> items = Laid(Object(), hideInactive);
  const int cols = std::max(1, columns);
  std::vector<float> widths(static_cast<size_t>(cols), 0);
  // Rounded up to whole rows; with no items there are none and the loops below do nothing.
  std::vector<float> heights((items.size() + cols - 1) / cols, 0);
  auto sizeOf = [](host::SceneObject* o) {
    auto* w = o->GetComponent<Widget>();
    return w ? w->size : host::Vec2{0, 0};
  };
  for (size_t i = 0; i < items.size(); ++i) {
    host::Vec2 s = sizeOf(items[i]);
    widths[i % cols] = std::max(widths[i % cols], s.x);
    heights[i / cols] = std::max(heights[i / cols], s.y);
  }
  float y = 0;
  for (size_t row = 0; row < heights.size(); ++row) {
    float x = 0;
    for (int c = 0; c < cols; ++c) {
      size_t i = row * cols + static_cast<size_t>(c);
      if (i >= items.size()) break;
      // Each item is centred in its cell, whatever its pivot.
      auto* w = items[i]->GetComponent<Widget>();
      host::Vec2 pivot = w ? w->pivot : host::Vec2{0.5f, 0.5f};
      host::Vec2 s = sizeOf(items[i]);
      // Places the pivot so that the rectangle's middle meets the cell's middle: in a 100 wide
      // column at x 0, a 60 wide item with pivot 0 goes to 50 - 30 = 20 and covers 20 to 80.
      float cx = x + widths[static_cast<size_t>(c)] * 0.5f - (0.5f - pivot.x) * s.x;
      float cy = y - heights[row] * 0.5f - (0.5f - pivot.y) * s.y;
      items[i]->SetLocalPosition({cx, cy, items[i]->LocalPosition().z});
      x += widths[static_cast<size_t>(c)] + padding.x;
    }
    y -= heights[row] + padding.y;
  }
}

}  // namespace widgets
