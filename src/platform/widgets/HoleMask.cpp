/*
 * Turns the mask's world-space rectangles into one draw item in pixels. Paddings and the corner
 * radius are multiplied by the object's vertical world scale, sign dropped, so a mirrored object
 * still grows its hole.
 */
#include "platform/widgets/HoleMask.h"

#include <cmath>

#include "platform/host/SceneObject.h"

namespace widgets {

WorldRect HoleMask::PaddedHole() const {
  float pad = padding * std::abs(Object().LossyScale().y);
  WorldRect r = hole;
  r.min.x -= pad;
  r.min.y -= pad;
  r.max.x += pad;
  r.max.y += pad;
  return r;
}

void HoleMask::AddDrawItems(const DrawContext& context, std::vector<DrawItem>& out) const {
  DrawItem item = BaseItem(context, DrawKind::Mask);
  if (hasHole) {
    item.hole = context.ToPixels(PaddedHole());
    item.holeRadius = cornerRadius * std::abs(Object().LossyScale().y) * context.pixelsPerWorldUnit;
  } else {
    // With no hole the item still goes out, its hole having no width or height.
    item.hole = {item.rect.x, item.rect.y, 0, 0};
  }
  const float pad = litPadding * std::abs(Object().LossyScale().y);
  for (WorldRect r : lit) {
    r.min.x -= pad;
    r.min.y -= pad;
    r.max.x += pad;
    r.max.y += pad;
    item.lit.push_back(context.ToPixels(r));
  }
  out.push_back(std::move(item));
}

}  // namespace widgets
