/*
 * Keeps the table that links a template's type name to the functions that create, read and check
 * that component, and fills it with the toolkit's own types. Find goes from a name to its entry,
 * Of from a live component back to it. RegisterToolkitTypes must run before either can find a
 * toolkit type.
 */
#include "platform/widgets/ComponentTypes.h"

#include "platform/host/Layers.h"
#include "platform/widgets/Anchor.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/HoleMask.h"
#include "platform/widgets/HostTypes.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/ProgressBar.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Focus.h"
#include "platform/widgets/UIInput.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/Widget.h"

namespace widgets {

std::map<std::string, ComponentType>& ComponentTypes::Table() {
  // Built on the first call, so registering works however early it happens. Map nodes do not move:
  // a pointer from Find or Of survives later registrations, and registering the same name again
  // overwrites the entry it points to.
  static std::map<std::string, ComponentType> table;
  return table;
}

const ComponentType* ComponentTypes::Find(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : &it->second;
}

const ComponentType* ComponentTypes::Of(const host::Component& component) {
  // typeid sees the object's real class, so a subclass of a registered type does not match its
  // base's entry. A class registered under two names is reported under the alphabetically first.
  for (auto& [name, type] : Table())
    if (type.id == std::type_index(typeid(component))) return &type;
  return nullptr;
}

std::vector<std::string> ComponentTypes::Names() {
  std::vector<std::string> out;
  for (auto& [name, type] : Table()) out.push_back(name);
  return out;
}

void RegisterToolkitTypes() {
  ComponentTypes::Register<Widget>("Widget");
  ComponentTypes::Register<Panel>("Panel");
  ComponentTypes::Register<Label>("Label");
  ComponentTypes::Register<Sprite>("Sprite");
  ComponentTypes::Register<UITexture>("UITexture");
  ComponentTypes::Register<Button>("Button");
  ComponentTypes::Register<EventListener>("EventListener");
  ComponentTypes::Register<Grid>("Grid");
  ComponentTypes::Register<Table>("Table");
  ComponentTypes::Register<ProgressBar>("ProgressBar");
  ComponentTypes::Register<Anchor>("Anchor");
  ComponentTypes::Register<UIRoot>("UIRoot");
  ComponentTypes::Register<UIInput>("UIInput");
  ComponentTypes::Register<FocusField>("FocusField");
  ComponentTypes::Register<HoleMask>("HoleMask");
  // An interface camera sees the interface and draws over the scene.
  ComponentTypes::Register<host::Camera>("Camera", [](host::Camera& c) {
    // Starting values, set before the template's entry is read.
    c.cullingMask = host::Layers::Mask(host::Layers::UI);
    c.clearBackground = false;
    c.order = 10;
  });
  ComponentTypes::Register<host::BoxCollider>("BoxCollider");
  ComponentTypes::Register<host::TweenPosition>("TweenPosition");
  ComponentTypes::Register<host::TweenAlpha>("TweenAlpha");
}

}  // namespace widgets
