/*
 * Builds object trees from JSON template files and registers them with the runtime.
 * RegisterTemplateFiles lists the files, has CheckTemplateFile build each on a scratch object and
 * registers those that pass; the registered function then builds the tree on the root it is given.
 * Builder applies a node and its children recursively, and an include runs a nested Builder on the
 * same object. Failures travel as exceptions up to the check or the registered function.
 * TemplateFileOf depends on readingRoot, one per thread, so RootScope sets it around both
 * registering and building.
 */
#include "platform/widgets/InterfaceTemplate.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

#include "platform/host/Assets.h"
#include "platform/host/Layers.h"
#include "platform/host/Log.h"
#include "platform/host/Runtime.h"
#include "platform/records/JsonReader.h"
#include "platform/widgets/ComponentTypes.h"

namespace widgets {
namespace {

constexpr int kMaxIncludeDepth = 16;

// The root of the template files being read or built ("" for the game's, "Tools/Editor", ...).
thread_local std::string readingRoot;
// Sets readingRoot for a scope and puts the former value back on leaving, also when an exception
// passes through, so scopes can nest.
struct RootScope {
  explicit RootScope(const std::string& root) : before(readingRoot) { readingRoot = root; }
  ~RootScope() { readingRoot = before; }
  std::string before;
};

// One parsed file; its reader keeps the text so numbers keep their written form.
struct Document {
  std::string path;  // template path, without ".json"
  std::shared_ptr<records::JsonReader> reader;
};

std::string FileOf(const std::string& templatePath) {
  return templatePath + ".json";
}

bool FileExists(const std::string& resourcePath) {
  auto path = host::Assets::Resolve(resourcePath);
  // With the error code a file system failure counts as "not there" instead of throwing.
  std::error_code ec;
  return path && std::filesystem::is_regular_file(*path, ec);
}

std::shared_ptr<Document> ReadDocument(const std::string& templatePath) {
  const std::string file = FileOf(templatePath);
  auto text = host::Assets::ReadText(file);
  if (!text) throw records::ReadError(file, "", "no such template file");
  auto doc = std::make_shared<Document>();
  doc->path = templatePath;
  doc->reader = std::make_shared<records::JsonReader>(*text, file);
  if (!doc->reader->Root().isObject()) throw records::ReadError(file, "", "a template is one object");
  return doc;
}

class Builder {
 public:
  explicit Builder(host::Runtime& runtime) : runtime_(runtime) {}

  // Builds one file onto `root`. `depth` counts the includes above this file, not the levels of
  // children. The stored checks refer to `doc`, which must live until this returns.
  void Build(const Document& doc, host::SceneObject& root, int depth) {
    Apply(doc, doc.reader->Root(), root, "", true, depth);
    // Once the whole tree stands, so links to later children resolve.
    for (auto& verify : verifies_) verify();
  }

 private:
  [[noreturn]] static void Fail(const Document& doc, const std::string& at, const std::string& what) {
    throw records::ReadError(FileOf(doc.path), at, what);
  }

  template <class T>
  static void ReadValue(const Document& doc, const Json::Value& json, const std::string& at, T& out) {
    // The reader keeps its prefix between reads, so it is set anew before each one; otherwise an
    // error would name the member read earlier.
    doc.reader->SetPathPrefix(at);
    doc.reader->Read(json, out);
  }
  // A position, rotation or scale: an object placed at NaN or an infinity is nowhere on screen.
  static void RequireFinite(const Document& doc, const std::string& at, const host::Vec3& v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
      Fail(doc, at, "a finite number is expected");
  }

  // Applies one node to `o`, which may already hold things from an include or an earlier entry.
  // The include comes first so that the node's own members override it, and the layer comes before
  // the children because new ones start with it. The first problem throws and leaves the tree half
  // built.
  void Apply(const Document& doc, const Json::Value& node, host::SceneObject& o, const std::string& at,
             bool isRoot, int depth) {
    static const char* kMembers[] = {"name",  "active",  "layer",      "position", "rotation",
                                     "scale", "include", "components", "children", "comment"};
    if (!node.isObject()) Fail(doc, at, "a node is an object");
    for (const std::string& m : node.getMemberNames())
      if (std::find(std::begin(kMembers), std::end(kMembers), m) == std::end(kMembers))
        Fail(doc, Join(at, m), "not a member of an interface node");

    if (node.isMember("include")) {
      std::string inc;
      ReadValue(doc, node["include"], Join(at, "include"), inc);
      // The file being registered has depth 0, so sixteen nested includes build at depths 1 to 16
      // and an include inside the last is refused. This also ends a file that includes itself.
      if (depth >= kMaxIncludeDepth) Fail(doc, Join(at, "include"), "includes nest too deep (a loop?)");
      if (!host::Assets::IsSafeResourcePath(FileOf(inc)))
        Fail(doc, Join(at, "include"),
             fmt::format("\"{}\" is not a template path in the resource folder", inc));
      // The path is taken as written, without readingRoot before it: a template under a tool's
      // root spells out that root in its includes.
      if (!FileExists(FileOf(inc)))
        Fail(doc, Join(at, "include"), fmt::format("no template \"{}\": there is no {}", inc, FileOf(inc)));
      // An included file that does not read or build fails with its own file and member.
      Builder(runtime_).Build(*ReadDocument(inc), o, depth + 1);
    }
    // A file's root keeps the name it has. As an included file is built as a root too, its top
    // name is ignored in favour of the including node's.
    if (!isRoot && node.isMember("name")) {
      std::string name;
      ReadValue(doc, node["name"], Join(at, "name"), name);
      o.SetName(name);
    }
    if (node.isMember("layer")) {
      std::string layer;
      ReadValue(doc, node["layer"], Join(at, "layer"), layer);
      int l = host::Layers::NameToLayer(layer);
      if (l < 0) Fail(doc, Join(at, "layer"), "\"" + layer + "\" is not a layer");
      o.SetLayer(l);
    }
    if (node.isMember("active")) {
      bool active = true;
      ReadValue(doc, node["active"], Join(at, "active"), active);
      o.SetActive(active);
    }
    if (node.isMember("position")) {
      host::Vec3 p;
      ReadValue(doc, node["position"], Join(at, "position"), p);
      RequireFinite(doc, Join(at, "position"), p);
      o.SetLocalPosition(p);
    }
    if (node.isMember("rotation")) {
      host::Vec3 r;
      ReadValue(doc, node["rotation"], Join(at, "rotation"), r);
      RequireFinite(doc, Join(at, "rotation"), r);
      o.SetLocalRotation(host::Quat::Euler(r.x, r.y, r.z));
    }
    if (node.isMember("scale")) {
      const Json::Value& s = node["scale"];
      host::Vec3 v = host::Vec3::One();
      // A single number scales all axes alike: 0.5 becomes (0.5, 0.5, 0.5).
      if (s.isNumeric()) {
        float k = 1;
        ReadValue(doc, s, Join(at, "scale"), k);
        v = {k, k, k};
      } else {
        ReadValue(doc, s, Join(at, "scale"), v);
      }
      RequireFinite(doc, Join(at, "scale"), v);
      o.SetLocalScale(v);
    }
    if (node.isMember("components")) {
      const Json::Value& list = node["components"];
      if (!list.isArray()) Fail(doc, Join(at, "components"), "a list of components is expected");
      for (Json::ArrayIndex i = 0; i < list.size(); ++i)
        ApplyComponent(doc, list[i], o, fmt::format("{}[{}]", Join(at, "components"), i));
    }
    if (node.isMember("children")) {
      const Json::Value& list = node["children"];
      if (!list.isArray()) Fail(doc, Join(at, "children"), "a list of nodes is expected");
      for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value& child = list[i];
        std::string childAt = fmt::format("{}[{}]", Join(at, "children"), i);
        // A named entry goes to the first direct child of that name, from an include or from
        // earlier in this same list, so two entries with one name end up on one object. Entries
        // without a name make a new object.
        host::SceneObject* target = nullptr;
        if (child.isObject() && child.isMember("name") && child["name"].isString())
          target = FindDirectChild(o, child["name"].asString());
        if (!target) {
          std::string name = "Object";
          if (child.isObject() && child.isMember("include") && child["include"].isString()) {
            std::string inc = child["include"].asString();
            // The last path segment: "UI/Parts/ButtonGreen" gives "ButtonGreen". Without a slash
            // rfind gives npos, which plus 1 wraps to 0 and keeps the whole text.
            name = inc.substr(inc.rfind('/') + 1);
          }
          target = runtime_.CreateObject(name, &o).Get();
          // Set before Apply, so that the child's own "layer" can still replace it.
          target->SetLayer(o.Layer());
        }
        // Same depth: only an include goes deeper.
        Apply(doc, child, *target, childAt, false, depth);
      }
    }
  }

  void ApplyComponent(const Document& doc, const Json::Value& entry, host::SceneObject& o,
                      const std::string& at) {
    if (!entry.isObject() || !entry.isMember("type") || !entry["type"].isString())
      Fail(doc, at, "a component is an object with a \"type\"");
    const std::string typeName = entry["type"].asString();
    const ComponentType* type = ComponentTypes::Find(typeName);
    if (!type) Fail(doc, Join(at, "type"), "\"" + typeName + "\" is not a component type");
    // Members are checked against the type's list before anything is created or read, so a
    // misspelt one cannot pass unnoticed.
    for (const std::string& m : entry.getMemberNames())
      if (m != "type" && m != "comment" && !type->members.count(m))
        Fail(doc, Join(at, m), "not a member of " + typeName);
    // The exact class must match; a component of a derived class does not count. Two entries of
    // one type on the same object therefore share a component, the second read over the first.
    host::Component* existing = nullptr;
    for (auto& c : o.Components())
      if (const host::Component& each = *c; std::type_index(typeid(each)) == type->id) existing = c.get();
    host::Component& c = existing ? *existing : type->create(o);
    doc.reader->SetPathPrefix(at);
    type->read(*doc.reader, entry, c);
    // An empty name means that all is finite; otherwise it is the member to blame.
    if (std::string member = type->nonFinite(c); !member.empty())
      Fail(doc, Join(at, member), "a finite number is expected");
    // Kept for the end of Build. An included file has its own Builder, so its checks run when that
    // file is done, before the including node's members are applied. `at` is copied because the
    // caller's string is gone by then.
    if (type->verify)
      verifies_.push_back([type, &c, &doc, at] {
        type->verify(c, [&](const std::string& member, const std::string& what) {
          Fail(doc, Join(at, member), what);
        });
      });
  }

  static host::SceneObject* FindDirectChild(host::SceneObject& o, const std::string& name) {
    for (int i = 0; i < o.ChildCount(); ++i)
      if (o.Child(i)->Name() == name) return o.Child(i);
    return nullptr;
  }

  static std::string Join(const std::string& at, const std::string& member) {
    // At the root there is no leading dot: "components", then "components[1]", then
    // "components[1].type".
    return at.empty() ? member : at + "." + member;
  }

  host::Runtime& runtime_;
  std::vector<std::function<void()>> verifies_;
};

// Registered templates share their parsed file.
void RegisterOne(host::Runtime& runtime, const std::string& name, std::shared_ptr<Document> doc) {
  // The function runs later, when readingRoot may have changed, so it carries a copy of the
  // present root and sets it again while building. Holding `doc` keeps the parsed file alive as
  // long as the function.
  host::Runtime* rt = &runtime;
  runtime.GetTemplates().Register(name, [rt, doc, from = readingRoot](host::SceneObject& root) {
    RootScope building(from);
    root.SetLayer(host::Layers::UI);
    try {
      Builder(*rt).Build(*doc, root, 0);
    } catch (const std::exception& e) {
      // Checked when registered; a later failure (an included file changed) still only logs.
      host::Log::Error(e.what());
    }
  });
}

}  // namespace

const std::vector<std::string>& TemplateFolders() {
  static const std::vector<std::string> folders{"UI", "Screens", "Popups"};
  return folders;
}

std::vector<std::string> TemplateFilePaths(const std::string& root) {
  std::vector<std::string> out;
  for (const std::string& name : TemplateFolders()) {
    const std::string folder = root.empty() ? name : root + "/" + name;
    auto dir = host::Assets::Resolve(folder);
    std::error_code ec;
    if (!dir || !std::filesystem::is_directory(*dir, ec)) continue;
    for (auto it = std::filesystem::recursive_directory_iterator(*dir, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) break;
      if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
      std::filesystem::path rel = std::filesystem::relative(it->path(), *dir, ec);
      if (rel.filename() == "Sprites.json") continue;  // the sprite list, not a template
      // Forward slashes on every platform, since the path serves as a template name:
      // "Parts/ButtonGreen.json" in "UI" becomes "UI/Parts/ButtonGreen".
      std::string path = folder + "/" + rel.replace_extension().generic_string();
      out.push_back(path);
    }
  }
  // Directory order is unspecified; sorting makes registration and reports come in the same order
  // each time.
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> CheckTemplateFile(host::Runtime& runtime, const std::string& templatePath) {
  // The first exception ends the build, so at most one problem comes back per call.
  try {
    auto doc = ReadDocument(templatePath);
    host::SceneObject scratch(runtime, templatePath.substr(templatePath.rfind('/') + 1));
    // The same starting layer as a registered build, so both see the same conditions.
    scratch.SetLayer(host::Layers::UI);
    Builder(runtime).Build(*doc, scratch, 0);
    // Children made by the builder belong to the scratch root and go with it.
  } catch (const std::exception& e) {
    return {e.what()};
  }
  return {};
}

TemplateReport RegisterTemplateFiles(host::Runtime& runtime, const std::string& root) {
  TemplateReport report;
  // Must stand before the loop: the checks look up files through it and RegisterOne copies it.
  RootScope reading(root);
  for (const std::string& path : TemplateFilePaths(root)) {
    // Cuts the root and its slash: with "Tools/Editor", 12 characters,
    // "Tools/Editor/Popups/PopupQuestion" is cut at 13 and gives "Popups/PopupQuestion".
    const std::string name = root.empty() ? path : path.substr(root.size() + 1);
    std::vector<std::string> problems = CheckTemplateFile(runtime, path);
    if (problems.empty()) {
      // Read again, as the check keeps its document to itself.
      RegisterOne(runtime, name, ReadDocument(path));
      ++report.registered;
      continue;
    }
    report.unusable.insert(name);
    for (auto& p : problems) {
      // A file that includes a broken one fails with the same line: said once.
      if (std::find(report.problems.begin(), report.problems.end(), p) != report.problems.end()) continue;
      host::Log::Error(p);
      report.problems.push_back(p);
    }
  }
  return report;
}

std::string TemplateFileOf(const std::string& templatePath) {
  return (readingRoot.empty() ? templatePath : readingRoot + "/" + templatePath) + ".json";
}

void ReportMissingTemplates(host::Runtime& runtime, const std::vector<NeededTemplate>& needed,
                            TemplateReport& report) {
  for (const NeededTemplate& n : needed) {
    // Marking a missing path unusable below also means a path listed twice is reported once, with
    // the first entry's purpose.
    if (runtime.GetTemplates().Has(n.path) || report.unusable.count(n.path)) continue;
    report.problems.push_back(fmt::format("{}.json: missing: {} is built from it", n.path, n.what));
    report.unusable.insert(n.path);
  }
}

}  // namespace widgets
