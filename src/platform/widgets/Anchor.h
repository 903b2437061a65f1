// Pins a widget's object to a side or corner of the visible interface, `offset` units inward,
// and can stretch the widget over the whole width or height (less `margin` each side). Layouts
// that must fit both a landscape and a portrait window are built from these. A strip along the
// top or bottom edge (an advert banner) can reserve that edge: while it shows, the other anchors
// on that edge keep clear of it.
#pragma once

#include <optional>

#include "platform/host/Behaviour.h"
#include "platform/host/Math.h"
#include "platform/records/Describe.h"

namespace widgets {

enum class Side { BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight };

inline records::EnumDesc describeEnum(Side) {
  static constexpr std::string_view names[] = {"BottomLeft", "Bottom",  "BottomRight", "Left",    "Center",
                                               "Right",      "TopLeft", "Top",         "TopRight"};
  return {"Side", names};
}

enum class Edge { Top, Bottom };

class Anchor : public host::Behaviour {
 public:
  Side side = Side::Center;
  host::Vec2 offset;  // interface units, x right and y up
  bool stretchWidth = false;
  bool stretchHeight = false;
  host::Vec2 margin;  // kept free at both ends of a stretched side
  bool reservesEdge = false;

  // Places the object now (the interface root does it every frame).
  void Apply();
  // Where Apply puts the object (world space), also while it is hidden: where a control that
  // shows later will stand. None without an interface root.
  std::optional<host::Vec3> PinnedPosition() const;
  // The edge this anchor keeps for its widget, if it reserves one.
  std::optional<Edge> ReservedEdge() const;
  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<Anchor>(*this); }

  template <class V>
  void describe(V& v) {
    v("side", side);
    v("offset", offset);
    v("stretchWidth", stretchWidth);
    v("stretchHeight", stretchHeight);
    v("margin", margin);
    v("reservesEdge", reservesEdge);
  }

 protected:
  void OnTick() override { Apply(); }
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace widgets
