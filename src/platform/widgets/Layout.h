// Grid and table layouts: they place their active children in rows and columns. The first
// child is the item template that pools and views copy (see the interface manager).
#pragma once

#include "platform/host/Behaviour.h"
#include "platform/host/Math.h"
#include "platform/records/Describe.h"

namespace widgets {

enum class Arrangement { Horizontal, Vertical };

inline records::EnumDesc describeEnum(Arrangement) {
  static constexpr std::string_view names[] = {"Horizontal", "Vertical"};
  return {"Arrangement", names};
}

// Fixed cells: item i goes to cell i, `maxPerLine` to a line (0: one line). Centred on the
// grid's object when `centered`, else from its top left.
class Grid : public host::Behaviour {
 public:
  Arrangement arrangement = Arrangement::Horizontal;
  float cellWidth = 100;
  float cellHeight = 100;
  int maxPerLine = 0;
  bool centered = true;
  bool hideInactive = true;  // inactive children take no cell

  // Lays the children out now.
  void Reposition();
  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<Grid>(*this); }

  template <class V>
  void describe(V& v) {
    v("arrangement", arrangement);
    v("cellWidth", cellWidth);
    v("cellHeight", cellHeight);
    v("maxPerLine", maxPerLine);
    v("centered", centered);
    v("hideInactive", hideInactive);
  }

 protected:
  void OnFirstFrame() override { Reposition(); }
};

// Rows of `columns` cells sized by the widgets they hold, `padding` apart, from the top left.
class Table : public host::Behaviour {
 public:
  int columns = 1;
  host::Vec2 padding{8, 8};
  bool hideInactive = true;

  void Reposition();
  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<Table>(*this); }

  template <class V>
  void describe(V& v) {
    v("columns", columns);
    v("padding", padding);
    v("hideInactive", hideInactive);
  }

 protected:
  void OnFirstFrame() override { Reposition(); }
};

}  // namespace widgets
