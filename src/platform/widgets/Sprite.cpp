/*
 * Turns sprites and textures into image draw items, starting from the widget's base item and
 * adding the picture path, mirroring and nine-slice border.
 */
#include "platform/widgets/Sprite.h"

#include <cmath>

#include "platform/host/SceneObject.h"
#include "platform/widgets/SpriteAtlas.h"

namespace widgets {

std::string SpritePath(const std::string& spriteName) {
  return "UI/Sprites/" + spriteName + ".png";
}

void Sprite::AddDrawItems(const DrawContext& context, std::vector<DrawItem>& out) const {
  if (spriteName.empty()) return;
  DrawItem item = BaseItem(context, DrawKind::Image);
  item.image = SpritePath(spriteName);
  // A negative x scale mirrors the picture as well, so the two cancel out: flipX under a scale of
  // -1 draws unflipped.
  item.flipX = flipX != (Object().LossyScale().x < 0);
  if (spriteType == SpriteType::Sliced) {
    auto border = SpriteAtlas::Border(spriteName);
    for (int i = 0; i < 4; ++i) item.border[i] = border[static_cast<size_t>(i)];
    // Converts source pixels to screen pixels: a border of 24 at borderScale 0.5 and one pixel per
    // unit takes 12.
    item.borderScale = borderScale * context.pixelsPerWorldUnit * std::abs(Object().LossyScale().y);
  }
  out.push_back(std::move(item));
}

void UITexture::AddDrawItems(const DrawContext& context, std::vector<DrawItem>& out) const {
  DrawItem item = BaseItem(context, DrawKind::Image);
  item.image = texture;
  out.push_back(std::move(item));
}

}  // namespace widgets
