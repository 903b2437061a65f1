#include "platform/records/RepeatedNames.h"

#include <json/json.h>

#include <memory>
#include <set>
#include <vector>

namespace records {
namespace {

// An open object or list, with where it sits in the text.
struct Frame {
  bool object = false;
  std::string path;
  std::set<std::string> names;  // of an object, as far as read
  std::string name;             // of an object: the member being read
  bool expectName = false;      // of an object: the next string is a member name
  size_t index = 0;             // of a list: the entry being read
};

std::string ChildPath(const Frame& f) {
  if (!f.object) return f.path + "[" + std::to_string(f.index) + "]";
  return f.path.empty() ? f.name : f.path + "." + f.name;
}

// The text of a string token, quotes included, with its escapes resolved.
std::string Unquote(std::string_view token) {
  std::string_view inner = token.substr(1, token.size() - 2);
  if (inner.find('\\') == std::string_view::npos) return std::string(inner);
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value value;
  std::string errors;
  if (reader->parse(token.data(), token.data() + token.size(), &value, &errors) && value.isString())
    return value.asString();
  return std::string(inner);
}

}  // namespace

std::optional<RepeatedName> FindRepeatedName(std::string_view s) {
  std::vector<Frame> open;
  auto valuePath = [&] { return open.empty() ? std::string() : ChildPath(open.back()); };
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '/' && i + 1 < s.size() && (s[i + 1] == '/' || s[i + 1] == '*')) {
      size_t end = s[i + 1] == '/' ? s.find('\n', i) : s.find("*/", i + 2);
      if (end == std::string_view::npos) break;
      i = s[i + 1] == '/' ? end : end + 1;
    } else if (c == '"') {
      size_t j = i + 1;
      while (j < s.size() && s[j] != '"') j += s[j] == '\\' ? 2 : 1;
      if (!open.empty() && open.back().object && open.back().expectName) {
        Frame& f = open.back();
        f.name = Unquote(s.substr(i, j + 1 - i));
        f.expectName = false;
        if (!f.names.insert(f.name).second) return RepeatedName{ChildPath(f), f.name};
      }
      i = j;
    } else if (c == '{' || c == '[') {
      Frame f;
      f.object = c == '{';
      f.expectName = f.object;
      f.path = valuePath();
      open.push_back(std::move(f));
    } else if (c == '}' || c == ']') {
      if (!open.empty()) open.pop_back();
    } else if (c == ',' && !open.empty()) {
      if (open.back().object)
        open.back().expectName = true;
      else
        ++open.back().index;
    }
  }
  return std::nullopt;
}

}  // namespace records
