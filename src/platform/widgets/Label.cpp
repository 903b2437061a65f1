/*
 * Makes a label's text draw item, looking up a key's text at each draw and turning sizes into
 * whole pixels; an empty text draws nothing.
 */
#include "platform/widgets/Label.h"

#include <cmath>

#include "platform/host/SceneObject.h"
#include "platform/widgets/Localization.h"

namespace widgets {

std::string Label::Shown() const {
  return key.empty() ? text : Localization::Current().Get(key, true);
}

void Label::AddDrawItems(const DrawContext& context, std::vector<DrawItem>& out) const {
  std::string shown = Shown();
  if (shown.empty()) return;
  DrawItem item = BaseItem(context, DrawKind::Text);
  item.text = std::move(shown);
  float scale = context.pixelsPerWorldUnit * std::abs(Object().LossyScale().y);
  // Never below one pixel: 28 at a scale of 0.01 rounds to 0 and becomes 1.
  item.fontSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
  item.bold = bold;
  item.align = align;
  item.valign = valign;
  item.wrap = wrap;
  // Wrapping wins over shrinking.
  item.shrinkToFit = shrinkToFit && !wrap;
  item.outline = outline > 0 ? std::max(1, static_cast<int>(std::lround(outline * scale))) : 0;
  item.outlineColor = outlineColor;
  // The outline fades along with the text.
  item.outlineColor.a *= item.color.a;
  out.push_back(std::move(item));
}

}  // namespace widgets
