// A text label: its text (or the localised text of `key`), font size in interface units,
// colour, alignment inside its rectangle, wrapping at its width, and an outline.
#pragma once

#include <string>

#include "platform/widgets/Enums.h"
#include "platform/widgets/Widget.h"

namespace widgets {

class Label : public Widget {
 public:
  std::string text;
  std::string key;  // when set, the text shown is the localised text of this key
  float fontSize = 28;
  bool bold = false;
  HAlign align = HAlign::Center;
  VAlign valign = VAlign::Middle;
  bool wrap = false;
  // A line wider than the label is drawn smaller until it fits (names in longer languages).
  bool shrinkToFit = false;
  float outline = 0;  // interface units
  host::Color outlineColor{0, 0, 0, 1};

  // What the label shows now.
  std::string Shown() const;
  void SetText(std::string t) {
    text = std::move(t);
    key.clear();
  }

  void AddDrawItems(const DrawContext& context, std::vector<DrawItem>& out) const override;
  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<Label>(*this); }

  template <class V>
  void describe(V& v) {
    Widget::describe(v);
    v("text", text);
    v("key", key);
    v("fontSize", fontSize);
    v("bold", bold);
    v("align", align);
    v("valign", valign);
    v("wrap", wrap);
    v("shrinkToFit", shrinkToFit);
    v("outline", outline);
    v("outlineColor", outlineColor);
  }
};

}  // namespace widgets
