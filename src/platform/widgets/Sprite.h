// Pictures: a sprite by name ("button_green" is the picture UI/Sprites/button_green.png),
// drawn stretched or nine-sliced by the border the sprite list gives it, and a UI texture by
// resource path. Both are tinted by their colour.
#pragma once

#include <string>

#include "platform/records/Describe.h"
#include "platform/widgets/Widget.h"

namespace widgets {

enum class SpriteType { Simple, Sliced };

inline records::EnumDesc describeEnum(SpriteType) {
  static constexpr std::string_view names[] = {"Simple", "Sliced"};
  return {"SpriteType", names};
}

class Sprite : public Widget {
 public:
  std::string spriteName;
  SpriteType spriteType = SpriteType::Simple;
  bool flipX = false;
  // Interface units one source pixel of the border takes: the pictures are drawn at twice the
  // size they show at, so their borders halve.
  float borderScale = 0.5f;

  void AddDrawItems(const DrawContext& context, std::vector<DrawItem>& out) const override;
  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<Sprite>(*this); }

  template <class V>
  void describe(V& v) {
    Widget::describe(v);
    v("spriteName", spriteName);
    v("spriteType", spriteType);
    v("flipX", flipX);
    v("borderScale", borderScale);
  }
};

// A picture by its resource path ("UI/Sprites/hand.png"); without one, a plain rectangle of
// its colour.
class UITexture : public Widget {
 public:
  std::string texture;

  void AddDrawItems(const DrawContext& context, std::vector<DrawItem>& out) const override;
  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<UITexture>(*this); }

  template <class V>
  void describe(V& v) {
    Widget::describe(v);
    v("texture", texture);
  }
};

// The resource path of a sprite's picture.
std::string SpritePath(const std::string& spriteName);

}  // namespace widgets
