/*
 * Turns the ground kinds' data files into scene templates. Each text is parsed and checked once
 * into a list of parts, which the registered template keeps and builds into a stack of prisms
 * whenever it is instantiated. Parsing reports trouble as a VisualError; registration logs it
 * under the visual's name, so one unreadable file does not stop the others.
 */
#include "game/map/ColumnVisuals.h"

#include <fmt/format.h>
#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include "game/config/ColorText.h"
#include "platform/host/Assets.h"
#include "platform/host/Log.h"
#include "platform/host/MeshRenderer.h"
#include "platform/host/Runtime.h"
#include "platform/host/SceneObject.h"
#include "platform/records/JsonReader.h"

namespace game {
namespace {

// Corner radius of a hexagon whose opposite sides are 1 apart: the cell of a unit tile.
constexpr float UNIT_CELL_RADIUS = 0.57735027f;

struct Part {
  std::string name;
  host::Color color;
  float depth = 0;   // world units downward
  float radius = 1;  // of the whole cell; below 1 leaves a seam between neighbours
};

struct Visual {
  std::vector<Part> parts;  // top first
};

class VisualError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

float PositiveNumber(const Json::Value& part, const char* member, std::string_view where) {
  const Json::Value& v = part[member];
  // A missing member reads as null and fails here as well, so optional members must be tested with
  // isMember before the call. The type is checked first because asFloat throws on a text.
  if (!v.isNumeric() || !(v.asFloat() > 0) || !std::isfinite(v.asFloat()))
    throw VisualError(fmt::format("{}.{}: a number above 0 is expected", where, member));
  return v.asFloat();
}

Visual ParseVisual(std::string_view text) {
  // The game's own reader, so a visual follows the syntax rules of every other text.
  Json::Value root;
  try {
    root = records::JsonReader(text, "").Root();
  } catch (const records::ReadError& e) {
    // Rewrapped as a VisualError, the type RegisterColumnVisual catches; the path is put in front
    // when there is one.
    throw VisualError(e.Path().empty() ? e.Problem() : e.Path() + ": " + e.Problem());
  }
  const Json::Value& parts = root["parts"];
  if (!parts.isArray() || parts.empty()) throw VisualError("parts: a list of at least one part is expected");

  Visual visual;
  for (Json::ArrayIndex i = 0; i < parts.size(); ++i) {
    std::string where = fmt::format("parts[{}]", i);
    const Json::Value& p = parts[i];
    if (!p.isObject()) throw VisualError(where + ": an object is expected");
    Part part;
    if (p.isMember("name") && !p["name"].isString()) throw VisualError(where + ".name: a text is expected");
    part.name = p.isMember("name") ? p["name"].asString() : fmt::format("part{}", i);
    // A missing colour, one that is not a text and one that does not parse all end as nullopt and
    // share one error.
    auto color = p["color"].isString() ? ParseColor(p["color"].asString()) : std::nullopt;
    if (!color) throw VisualError(where + ".color: a colour \"#rrggbb\" or \"#rrggbbaa\" is expected");
    part.color = *color;
    part.depth = PositiveNumber(p, "depth", where);
    part.radius = p.isMember("radius") ? PositiveNumber(p, "radius", where) : 1.0f;
    visual.parts.push_back(part);
  }
  return visual;
}

// Stacks the parts downward from the root's origin, each starting where the one above ends: depths
// 0.2 and 0.5 put the second prism at y = -0.2.
void Build(const Visual& visual, host::SceneObject& root) {
  float top = 0;
  for (const Part& part : visual.parts) {
    host::SceneObject* prism = root.GetRuntime().CreateObject(part.name, &root).Get();
    prism->SetLocalPosition({0, top, 0});
    auto& renderer = prism->AddComponent<host::MeshRenderer>();
    renderer.shape = host::Shape::HexPrism;
    renderer.cornerAngle = 30;  // neighbours lie across the sides, at 0, 60, … degrees
    // Only the width is scaled by the part's radius: 0.9 gives a corner radius of about 0.52 and
    // leaves a seam of 0.1 between neighbours one unit apart.
    renderer.size = {UNIT_CELL_RADIUS * part.radius, part.depth, UNIT_CELL_RADIUS * part.radius};
    renderer.material.baseColor = part.color;
    renderer.material.name = root.Name() + "/" + part.name;
    top -= part.depth;
  }
}

}  // namespace

bool RegisterColumnVisual(host::Templates& templates, const std::string& name, std::string_view text) {
  try {
    // Shared with the builder function, so the parsed parts live as long as the template does and
    // the text is not needed again.
    auto visual = std::make_shared<const Visual>(ParseVisual(text));
    templates.Register("ColumnVisuals/" + name, [visual](host::SceneObject& root) { Build(*visual, root); });
    return true;
  } catch (const VisualError& e) {
    host::Log::Error(fmt::format("ColumnVisuals/{}: {}", name, e.what()));
    return false;
  }
}

std::vector<std::string> RegisterColumnVisuals(host::Templates& templates) {
  std::vector<std::string> names;
  auto folder = host::Assets::Resolve("ColumnVisuals");
  // Selects the overloads that report a file system error here instead of throwing.
  std::error_code ec;
  if (!folder || !std::filesystem::is_directory(*folder, ec)) {
    host::Log::Error("ColumnVisuals: no such resource folder");
    return names;
  }
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(*folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      found.push_back(entry.path().stem().string());
  // Directory iteration has no set order; sorting makes registration the same on every machine.
  std::sort(found.begin(), found.end());
  for (const std::string& name : found) {
    auto text = host::Assets::ReadText("ColumnVisuals/" + name + ".json");
    if (!text) {
      host::Log::Error(fmt::format("ColumnVisuals/{}: the file cannot be read", name));
      continue;
    }
    if (RegisterColumnVisual(templates, name, *text)) names.push_back(name);
  }
  return names;
}

}  // namespace game
