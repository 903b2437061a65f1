// Interfaces built in code for the front end's tests and benchmark: a root far from the
// battlefield with its orthographic interface camera, and widgets placed on it in interface
// units (the root is scaled to the screen, so at 1280×720 one unit is one pixel).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/host/Camera.h"
#include "platform/host/Collider.h"
#include "platform/host/Layers.h"
#include "platform/host/Runtime.h"
#include "platform/widgets/Anchor.h"
#include "platform/widgets/HoleMask.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ProgressBar.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/Widget.h"

namespace interfacekit {

// Builds the root with its camera as a child, so the two move together. The camera draws only the
// UI layer, which is why the helpers below put each object they create on that layer; an object
// left on another layer would not appear.
inline host::SceneObject& AddInterfaceRoot(host::Runtime& rt) {
  host::SceneObject& root = *rt.CreateObject("UI Root").Get();
  root.SetLayer(host::Layers::UI);
  root.SetLocalPosition({0, -1000, 0});
  host::SceneObject& cam = *rt.CreateObject("Camera", &root).Get();
  cam.SetLayer(host::Layers::UI);
  cam.SetLocalPosition({0, 0, -1000});
  auto& c = cam.AddComponent<host::Camera>();
  c.orthographicSize = 1;
  c.cullingMask = host::Layers::Mask(host::Layers::UI);
  // Without a clear of its own, the interface is laid over the picture already there instead of
  // wiping it.
  c.clearBackground = false;
  c.order = 10;
  root.AddComponent<widgets::UIRoot>();
  return root;
}

// A widget of `size` centred at `at` (interface units from the screen centre, y up).
template <class W>
W& AddWidget(host::Runtime& rt, host::SceneObject& parent, std::string name, host::Vec2 at, host::Vec2 size,
             bool collider = false) {
  host::SceneObject& o = *rt.CreateObject(std::move(name), &parent).Get();
  o.SetLayer(host::Layers::UI);
  o.SetLocalPosition({at.x, at.y, 0});
  // The collider is added before the widget and fitted last, once the size asked for has been
  // stored; fitting it earlier would use the widget's default size.
  if (collider) o.AddComponent<host::BoxCollider>();
  W& w = o.AddComponent<W>();
  w.size = size;
  if (collider) w.FitCollider();
  return w;
}

// An object with no widget of its own, left at its parent's origin, to hold others together or to
// carry a Panel.
inline host::SceneObject& AddGroup(host::Runtime& rt, host::SceneObject& parent, std::string name) {
  host::SceneObject& o = *rt.CreateObject(std::move(name), &parent).Get();
  o.SetLayer(host::Layers::UI);
  return o;
}

inline widgets::Sprite& AddSprite(host::Runtime& rt, host::SceneObject& parent, std::string name,
                                  std::string sprite, host::Vec2 at, host::Vec2 size, bool sliced = false) {
  auto& s = AddWidget<widgets::Sprite>(rt, parent, std::move(name), at, size);
  s.spriteName = std::move(sprite);
  // The sample screen uses Sliced for panels, frames, buttons and bars, whose borders should not
  // stretch with the size, and Simple for the coin and the unit pictures.
  s.spriteType = sliced ? widgets::SpriteType::Sliced : widgets::SpriteType::Simple;
  return s;
}

inline widgets::Label& AddLabel(host::Runtime& rt, host::SceneObject& parent, std::string name,
                                std::string text, host::Vec2 at, host::Vec2 size, float fontSize) {
  auto& l = AddWidget<widgets::Label>(rt, parent, std::move(name), at, size);
  l.text = std::move(text);
  l.fontSize = fontSize;
  // Puts text above the sprites that the sample screen places under it at depths 0 and 1. A caller
  // can still change it through the returned reference.
  l.depth = 2;
  return l;
}

// The anchor decides where the object sits, so the sample screen creates pinned widgets at {0, 0}.
// The anchor is returned for further settings such as stretchWidth.
inline widgets::Anchor& Pin(host::SceneObject& o, widgets::Side side, host::Vec2 offset = {}) {
  auto& a = o.AddComponent<widgets::Anchor>();
  a.side = side;
  a.offset = offset;
  return a;
}

// What a battle screen looks like to the painter, in the game's own pictures: a budget at the top,
// a strip of unit icons with their costs and a Start button at the bottom, health bars over the
// field, and, when asked, the tutorial's dark layer with its hole round the Start button.
struct SampleHud {
  // These pointers do not own anything: the widgets belong to the scene objects and the pointers
  // are good only while those live. Entry i belongs to the object named Icon followed by i.
  std::vector<widgets::Label*> costs;
  std::vector<widgets::ProgressBar*> bars;
  widgets::Label* budget = nullptr;
  widgets::Sprite* start = nullptr;
  // Stays null unless the tutorial layer was asked for.
  widgets::HoleMask* mask = nullptr;
};

// Builds from the root down, with parents made before their children, and collects the widgets a
// caller may want to change later. Zero icons or bars are fine and leave the matching list empty.
inline SampleHud AddSampleHud(host::Runtime& rt, host::SceneObject& root, int icons, int healthBars,
                              bool tutorial) {
  static const char* const kTypes[] = {"Swordsman", "Archer", "Spearman", "Crossbowman", "Knight",
                                       "Gunner",    "Ranger", "Defender", "Skirmisher",  "Bomber"};
  SampleHud hud;
  host::SceneObject& screen = AddGroup(rt, root, "ScreenGame");
  screen.AddComponent<widgets::Panel>();

  auto& top = AddSprite(rt, screen, "Top", "header", {0, 0}, {520, 72}, true);
  Pin(top.Object(), widgets::Side::Top, {0, 12});
  AddSprite(rt, top.Object(), "Coin", "coin", {-200, 0}, {52, 52}).depth = 1;
  hud.budget = &AddLabel(rt, top.Object(), "Budget", "1,250", {20, 0}, {300, 60}, 38);
  hud.budget->bold = true;
  hud.budget->outline = 2;

  auto& strip = AddSprite(rt, screen, "Strip", "panel_dark", {0, 0}, {1000, 190}, true);
  Pin(strip.Object(), widgets::Side::Bottom, {0, 0}).stretchWidth = true;
  for (int i = 0; i < icons; ++i) {
    // Frames 96 wide stand 104 apart, leaving gaps of 8. Ten icons run from -520 to 416, measured
    // at their centres.
    float x = -520 + 104.0f * static_cast<float>(i);
    auto& frame = AddSprite(rt, strip.Object(), "Icon" + std::to_string(i),
                            i == 1 ? "icon_frame_selected" : "icon_frame", {x, 8}, {96, 112}, true);
    frame.depth = 1;
    frame.borderScale = 0.33f;
    // The types repeat after ten, so icon 12 shows the Spearman again.
    AddSprite(rt, frame.Object(), "Unit", std::string("icon_unit_") + kTypes[i % 10], {0, 10}, {80, 80})
        .depth = 2;
    // Costs rise by 25 for each icon: 100, 125, 150 and so on.
    hud.costs.push_back(
        &AddLabel(rt, frame.Object(), "Cost", std::to_string(100 + 25 * i), {0, -40}, {96, 30}, 22));
  }
  hud.start = &AddSprite(rt, strip.Object(), "Start", "button_green", {0, 0}, {220, 88}, true);
  hud.start->depth = 1;
  Pin(hud.start->Object(), widgets::Side::BottomRight, {24, 24});
  AddLabel(rt, hud.start->Object(), "Label", "Start", {0, 4}, {200, 80}, 40).outline = 2;

  host::SceneObject& bars = AddGroup(rt, screen, "HealthBars");
  for (int i = 0; i < healthBars; ++i) {
    // Eleven bars to a row, with rows going down by 60. Bar 13 is in column 2 of the second row,
    // at x = -500 + 194 = -306 and y = 160.
    float x = -500 + 97.0f * static_cast<float>(i % 11), y = 220 - 60.0f * static_cast<float>(i / 11);
    auto& bg = AddSprite(rt, bars, "Bar" + std::to_string(i), "bar_bg", {x, y}, {72, 14}, true);
    bg.borderScale = 0.4f;
    // The fill is 4 units smaller than its background both ways, which leaves a rim of 2 all
    // round.
    auto& fill = AddSprite(rt, bg.Object(), "Fill", "bar_fill", {0, 0}, {68, 10}, true);
    fill.borderScale = 0.4f;
    fill.depth = 1;
    fill.color = i % 2 ? host::Color{0.9f, 0.25f, 0.2f, 1} : host::Color{0.25f, 0.55f, 0.95f, 1};
    auto& bar = bg.Object().AddComponent<widgets::ProgressBar>();
    // The link goes by object name, so it must match the name given to the fill above. It is set
    // before the value, so that the bar knows its foreground by then.
    bar.foreground = widgets::Link<widgets::Widget>("Fill");
    // Values climb from 0.30 to 0.93 over ten bars and then start again, so the bars show a range
    // of fill widths.
    bar.SetValue(0.3f + 0.07f * static_cast<float>(i % 10));
    hud.bars.push_back(&bar);
  }

  if (tutorial) {
    // Hung from the root and not from the screen, with a Panel and sorting order of its own, so
    // the layer is ordered as a whole against the game's screen.
    host::SceneObject& overlay = AddGroup(rt, root, "Tutorial");
    auto& panel = overlay.AddComponent<widgets::Panel>();
    panel.sortingOrder = 5;
    // Far larger than the 1280 by 720 units of the screen, so its edges stay out of sight in other
    // shapes of window too.
    hud.mask = &AddWidget<widgets::HoleMask>(rt, overlay, "Mask", {0, 0}, {6000, 6000});
    // Black at 0.65 leaves 35 per cent of the brightness of what lies beneath.
    hud.mask->color = {0, 0, 0, 0.65f};
    auto& caption =
        AddLabel(rt, overlay, "Caption", "Tap Start when your army is ready", {0, 0}, {560, 120}, 34);
    caption.wrap = true;
    caption.outline = 2;
    Pin(caption.Object(), widgets::Side::Center, {0, 60});
  }
  return hud;
}

}  // namespace interfacekit
