/*
 * Parses one JSON text and turns its nodes into typed values, refusing whatever breaks the text's
 * rules with an error that names the text and the member path. The constructor rewrites the
 * quotes, parses the result and looks for repeated names, so every later read works on a tree
 * whose offsets point into text_. The Read templates descend that tree, keep path_ in step and
 * call the scalar readers here, which check kind and range before they assign. Reading also
 * records which objects and members were visited, and UnknownMembers compares the tree with those
 * marks, so it belongs after the reads.
 */
#include "platform/records/JsonReader.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/records/NumberText.h"
#include "platform/records/RepeatedNames.h"

namespace records {
namespace {

// JsonCpp reports "* Line 3, Column 7\n  Syntax error: ..."; the log wants one line.
std::string OneLine(std::string_view errors) {
  std::string out;
  for (char c : errors) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else if (!(c == '*' && out.empty())) {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::unique_ptr<Json::CharReader> MakeCharReader() {
  Json::CharReaderBuilder builder;
  builder["allowComments"] = true;
  builder["allowSingleQuotes"] = true;
  builder["collectComments"] = false;
  // Anything but blanks or comments after the root value makes the parse fail.
  builder["failIfExtra"] = true;
  builder["rejectDupKeys"] = false;  // found in the text instead, to name the member
  builder["allowSpecialFloats"] = false;
  // Deeper nesting makes JsonCpp throw rather than return false, which is why the constructor
  // catches as well as testing the result.
  builder["stackLimit"] = 256;
  return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}

// Rewrites single-quoted strings as double-quoted ones: JsonCpp accepts single quotes but
// ends such a string at its first double quote. Comments pass through untouched, and \' in any
// string becomes a plain quote. Lengths change only inside such strings.
std::string DoubleQuoted(std::string_view in) {
  // For example 'say "hi"' becomes "say \"hi\"", and 'it\'s' becomes "it's".
  std::string out;
  out.reserve(in.size());
  enum class State { Code, Double, Single, Line, Block } state = State::Code;
  for (size_t i = 0; i < in.size(); ++i) {
    char c = in[i];
    // At the last character the lookahead is a zero, so no test below reads past the end.
    char next = i + 1 < in.size() ? in[i + 1] : '\0';
    switch (state) {
      case State::Code:
        if (c == '"')
          state = State::Double;
        else if (c == '\'')
          state = State::Single, c = '"';
        else if (c == '/' && next == '/')
          state = State::Line;
        else if (c == '/' && next == '*')
          state = State::Block, out += c, c = in[++i];
        out += c;
        break;
      case State::Double:
      case State::Single:
        if (c == '\\' && next == '\'') {
          out += '\'';
          ++i;
        } else if (c == '\\' && i + 1 < in.size()) {
          out += c;
          out += in[++i];
        } else if (state == State::Single && c == '"') {
          out += "\\\"";
        } else if ((state == State::Single && c == '\'') || (state == State::Double && c == '"')) {
          out += '"';
          state = State::Code;
        } else {
          out += c;
        }
        break;
      case State::Line:
        if (c == '\n') state = State::Code;
        out += c;
        break;
      case State::Block:
        if (c == '*' && next == '/') state = State::Code, out += c, c = in[++i];
        out += c;
        break;
    }
  }
  return out;
}

}  // namespace

JsonReader::JsonReader(std::string_view text, std::string textName, TextRules rules)
    : text_(DoubleQuoted(text)), textName_(std::move(textName)), rules_(rules) {
  // Built on first use and shared by all readers.
  static const std::unique_ptr<Json::CharReader> parser = MakeCharReader();
  std::string errors;
  bool parsed = false;
  try {
    // The rewritten text_ is parsed, not the argument, because Token later cuts pieces out of
    // text_ by the offsets stored here.
    parsed = parser->parse(text_.data(), text_.data() + text_.size(), &root_, &errors);
  } catch (const Json::Exception& e) {  // nesting deeper than the stack limit
    errors = e.what();
  }
  if (!parsed) throw ReadError(textName_, "", "not valid JSON: " + OneLine(errors));
  if (auto repeated = FindRepeatedName(text_))
    throw ReadError(textName_, repeated->path, fmt::format("the name \"{}\" appears twice", repeated->name));
}

void JsonReader::Know(const Json::Value& object, std::initializer_list<std::string_view> names) {
  if (!object.isObject()) return;
  // Marks are node addresses, so the object has to be a node of this reader's own tree; a copy
  // would never match in FindUnknown. Once marked, its members outside the given names are
  // reported unless some read asks for them.
  records_.insert(&object);
  for (std::string_view name : names)
    if (const Json::Value* member = object.find(name.data(), name.data() + name.size()))
      asked_.insert(member);
}

std::vector<UnknownMember> JsonReader::UnknownMembers() const {
  std::vector<UnknownMember> out;
  // The walk starts with an empty path, so a prefix given to SetPathPrefix does not appear in
  // these results.
  FindUnknown(root_, "", out);
  return out;
}

void JsonReader::FindUnknown(const Json::Value& node, const std::string& path,
                             std::vector<UnknownMember>& out) const {
  if (node.isArray()) {
    for (Json::ArrayIndex i = 0; i < node.size(); ++i)
      FindUnknown(node[i], path + "[" + std::to_string(i) + "]", out);
  } else if (node.isObject()) {
    // An object no record was read from (a map keyed by data, one taken apart by hand) has
    // no members to miss; its values may still hold records.
    const bool record = records_.count(&node) > 0;
    // In a marked root, "enemies" was asked for and is entered, its first element becomes
    // "enemies[0]", and an unasked member there is listed as "enemies[0].colum". A listed member
    // is not entered, so nothing beneath it is listed separately.
    for (auto it = node.begin(); it != node.end(); ++it) {
      std::string at = path.empty() ? it.name() : path + "." + it.name();
      if (record && !asked_.count(&*it))
        out.push_back({std::move(at), it.name()});
      else
        FindUnknown(*it, at, out);
    }
  }
}

void JsonReader::ReadColor(const Json::Value& json, host::Color& out) {
  if (!json.isString()) {
    if (!json.isArray() && !json.isObject()) Fail(KindOf(json) + " where a colour is expected");
    if (json.isArray()) {
      PositionalReader fields{*this, json};
      External<host::Color>::describe(fields, out);
      if (fields.next != json.size()) Fail(fmt::format("{} values where 3 or 4 are expected", json.size()));
      return;
    }
    // This form bypasses the record branch of Read, so the object is marked here; otherwise its
    // misspelt members would go unreported.
    records_.insert(&json);
    FieldReader<host::Color> fields{*this, json};
    External<host::Color>::describe(fields, out);
    return;
  }
  std::string text = json.asString();
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
    Fail("\"" + text + "\" is not a colour: write #rrggbb or #rrggbbaa");
  // The fourth part stays 1, fully opaque, when the text has only three pairs.
  float parts[4] = {1, 1, 1, 1};
  // Length 7 gives i = 0 to 2 and length 9 gives 0 to 3, so the second digit of a pair is always
  // inside the text. "80" gives 8 * 16 + 0 = 128, stored as 128 / 255, about 0.502.
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int hi = hex(text[1 + i * 2]), lo = hex(text[2 + i * 2]);
    if (hi < 0 || lo < 0) Fail("\"" + text + "\" is not a colour: write #rrggbb or #rrggbbaa");
    parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {parts[0], parts[1], parts[2], parts[3]};
}

void JsonReader::Fail(std::string problem) const {
  throw ReadError(textName_, PathText(), std::move(problem));
}

std::string JsonReader::PathText() const {
  // Segments carry their own separators, so "enemies", "[0]" and ".speed" join into
  // "enemies[0].speed".
  std::string path;
  for (const auto& segment : path_) path += segment;
  return path;
}

std::string_view JsonReader::Token(const Json::Value& json) const {
  auto start = static_cast<size_t>(json.getOffsetStart());
  auto limit = static_cast<size_t>(json.getOffsetLimit());
  // Offsets that do not fit the text give an empty token. The view returned otherwise borrows from
  // text_ and must not outlive the reader.
  if (start > limit || limit > text_.size()) return {};
  return std::string_view(text_).substr(start, limit - start);
}

bool JsonReader::IsDecimalToken(const Json::Value& json) const {
  // Spelling decides, not value: 1.0 and 1e3 are decimals, 1000 is whole. JsonCpp's own isInt64
  // would accept all three.
  return Token(json).find_first_of(".eE") != std::string_view::npos;
}

std::string JsonReader::KindOf(const Json::Value& json) const {
  // The result is worded to fit in front of "where ... is expected" in the callers' messages.
  switch (json.type()) {
    case Json::nullValue:
      return "null";
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue:
      return IsDecimalToken(json) ? "a decimal" : "a whole number";
    case Json::stringValue:
      return fmt::format("the string \"{}\"", json.asString());
    case Json::booleanValue:
      return json.asBool() ? "true" : "false";
    case Json::arrayValue:
      return "a list";
    case Json::objectValue:
      return "an object";
  }
  return "a value";
}

void JsonReader::ReadBool(const Json::Value& json, bool& out) {
  if (!json.isBool()) Fail(KindOf(json) + " where true or false is expected");
  out = json.asBool();
}

namespace {

template <class Int>
const char* RangeName() {
  return sizeof(Int) == 4 ? "32-bit" : "64-bit";
}

}  // namespace

void JsonReader::ReadInt32(const Json::Value& json, std::int32_t& out) {
  std::int64_t wide = 0;
  // Going through the 64-bit read shares its rules on decimals and strings, and lets 3000000000
  // arrive intact to be refused below instead of wrapping in the cast.
  ReadInt64(json, wide);
  if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max())
    Fail(fmt::format("{} is outside the 32-bit range", wide));
  out = static_cast<std::int32_t>(wide);
}

void JsonReader::ReadInt64(const Json::Value& json, std::int64_t& out) {
  if (json.isNumeric()) {
    if (IsDecimalToken(json)) Fail("a decimal where a whole number is expected");
    // What fails here is a whole number too large to hold, such as 9223372036854775808; the token
    // quotes it as written.
    if (!json.isInt64()) Fail(fmt::format("{} is outside the 64-bit range", Token(json)));
    out = json.asInt64();
    return;
  }
  if (json.isString() && rules_ == TextRules::Configuration) {
    auto value = ParseWholeNumber(json.asString());
    if (!value) Fail(KindOf(json) + " where a whole number is expected");
    out = *value;
    return;
  }
  Fail(KindOf(json) + " where a whole number is expected");
}

void JsonReader::ReadDouble(const Json::Value& json, double& out) {
  if (json.isNumeric()) {
    out = json.asDouble();
    // Only number tokens must be finite. An infinity written as a string is left to ParseDecimal,
    // and Read lets it through to the field.
    if (!std::isfinite(out)) Fail(fmt::format("{} is beyond the range of a number", Token(json)));
    return;
  }
  if (json.isString() && rules_ == TextRules::Configuration) {
    auto value = ParseDecimal(json.asString());
    if (!value) Fail(KindOf(json) + " where a number is expected");
    out = *value;
    return;
  }
  Fail(KindOf(json) + " where a number is expected");
}

void JsonReader::ReadString(const Json::Value& json, std::string& out) {
  switch (json.type()) {
    case Json::nullValue:
      out.clear();
      return;
    case Json::stringValue:
      out = json.asString();
      return;
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue:
      // The number is copied as spelled, so 1.50 stays "1.50" and long digit runs lose nothing to
      // rounding.
      out = std::string(Token(json));
      return;
    case Json::booleanValue:
      out = json.asBool() ? "true" : "false";
      return;
    default:
      Fail(KindOf(json) + " where a string is expected");
  }
}

void JsonReader::ReadDateTime(const Json::Value& json, DateTime& out) {
  if (!json.isString()) Fail(KindOf(json) + " where a date-time is expected");
  auto value = DateTime::Parse(json.asString());
  if (!value) Fail(KindOf(json) + " is not a date-time");
  out = *value;
}

long long JsonReader::ReadEnum(const Json::Value& json, const EnumDesc& desc) {
  auto expected = fmt::format(" where a {} is expected", desc.typeName);
  if (json.isNumeric()) {
    if (IsDecimalToken(json)) Fail("a decimal" + expected);
    if (!json.isInt()) Fail(fmt::format("{} is outside the 32-bit range", Token(json)));
    long long value = json.asInt();
    // A closed enumeration with three names takes 0 to 2; an open one takes any 32-bit number,
    // named or not.
    if (!desc.open && (value < 0 || value >= static_cast<long long>(desc.names.size())))
      Fail(fmt::format("{} is not a value of {}", value, desc.typeName));
    return value;
  }
  if (json.isString()) {
    std::string name = json.asString();
    // The position of a name is its value, so the description must list names in value order from
    // 0. A number in quotes is only compared with the names, even under Configuration rules.
    for (size_t i = 0; i < desc.names.size(); ++i)
      if (desc.names[i] == name) return static_cast<long long>(i);
    Fail(fmt::format("\"{}\" is not a {}", name, desc.typeName));
  }
  Fail(KindOf(json) + expected);
}

void JsonReader::ExpectObject(const Json::Value& json, std::string_view what) {
  // Read handles null for maps before calling this, so a null that gets here stands for a record
  // and is refused.
  if (!json.isObject()) Fail(fmt::format("{} where {} is expected", KindOf(json), what));
}

void JsonReader::ExpectArray(const Json::Value& json) {
  if (!json.isArray()) Fail(KindOf(json) + " where a list is expected");
}

}  // namespace records
