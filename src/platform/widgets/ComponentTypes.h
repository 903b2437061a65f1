// The registry that interface templates name components by: "type": "Label" in a template makes
// a widgets::Label and reads the other members of that entry into it through the class's own
// describe(). The toolkit registers its widgets and the host's components; the game registers
// its screens, popups and widgets the same way.
#pragma once

#include <json/json.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/host/Component.h"
#include "platform/host/SceneObject.h"
#include "platform/records/JsonReader.h"

namespace widgets {

struct ComponentType {
  std::string name;
  std::type_index id = typeid(void);
  // Adds a new component of this type to the object.
  std::function<host::Component&(host::SceneObject&)> create;
  // Reads the members of `json` over the component (absent ones keep their values).
  std::function<void(records::JsonReader&, const Json::Value&, host::Component&)> read;
  // The member names the type's description lists.
  std::set<std::string> members;
  // The first member holding a number that is not finite (NaN, an infinity); "" when none.
  std::function<std::string(host::Component&)> nonFinite;
  // Reports, by member, what the component names outside its own template and is not there
  // (a screen by name, ...); may be empty.
  using Report = std::function<void(const std::string& member, const std::string& what)>;
  std::function<void(host::Component&, const Report&)> verify;
};

class ComponentTypes {
 public:
  // `init` prepares a new component before the template's members are read over it; `verify`
  // checks what it names outside its template once they are.
  template <class T>
  static void Register(const std::string& name, std::function<void(T&)> init = {},
                       std::function<void(T&, const ComponentType::Report&)> verify = {}) {
    ComponentType t;
    t.name = name;
    t.id = typeid(T);
    t.create = [init](host::SceneObject& o) -> host::Component& {
      T& c = o.AddComponent<T>();
      if (init) init(c);
      return c;
    };
    t.read = [](records::JsonReader& reader, const Json::Value& json, host::Component& c) {
      reader.Read(json, static_cast<T&>(c));
    };
    t.nonFinite = [](host::Component& c) {
      NonFiniteFinder finder;
      records::DescribeRecord(finder, static_cast<T&>(c));
      return finder.found;
    };
    if (verify)
      t.verify = [verify](host::Component& c, const ComponentType::Report& report) {
        verify(static_cast<T&>(c), report);
      };
    NameCollector names{t.members};
    T probe;
    records::DescribeRecord(names, probe);
    Table()[name] = std::move(t);
  }
  // nullptr for a name nobody registered.
  static const ComponentType* Find(const std::string& name);
  // The registered type of a component, by its exact class; nullptr when unregistered.
  static const ComponentType* Of(const host::Component& component);
  static std::vector<std::string> Names();

 private:
  struct NameCollector {
    std::set<std::string>& out;
    template <class F>
    void operator()(std::string_view name, F&&) {
      out.insert(std::string(name));
    }
  };
  // Numbers and the vectors and colours made of them; other members are not looked into.
  struct NonFiniteFinder {
    std::string found;
    template <class F>
    void operator()(std::string_view name, F&& field) {
      using Field = std::remove_cvref_t<F>;
      if (!found.empty()) return;
      if constexpr (std::is_floating_point_v<Field>) {
        if (!std::isfinite(field)) found = name;
      } else if constexpr (std::is_same_v<Field, host::Vec2> || std::is_same_v<Field, host::Vec3> ||
                           std::is_same_v<Field, host::Color>) {
        NonFiniteFinder inner;
        records::DescribeRecord(inner, field);
        if (!inner.found.empty()) found = name;
      }
    }
  };
  static std::map<std::string, ComponentType>& Table();
};

// Registers the toolkit's widgets and the host components an interface template may hold.
void RegisterToolkitTypes();

}  // namespace widgets
