// Reads JSON texts into described records by the rules of the game's texts, on top of
// JsonCpp's syntax tree: members by exact name in any order, unknown members ignored, absent
// ones left at their defaults; whole numbers and decimals told apart by how the text writes
// them; enumerations by value or exact name; `null` only where a value may be none.
#pragma once

#include <fmt/format.h>
#include <json/json.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/records/DateTime.h"
#include "platform/records/Describe.h"
#include "platform/records/ReadError.h"

namespace records {

class JsonReader {
 public:
  // Member paths of errors start with `prefix` (a record read from inside a larger text).
  void SetPathPrefix(std::string prefix) {
    path_.clear();
    if (!prefix.empty()) path_.push_back(std::move(prefix));
  }
  const std::string& TextName() const { return textName_; }

  // Throws ReadError when the text is not valid JSON (comments and single quotes allowed).
  JsonReader(std::string_view text, std::string textName);

  const Json::Value& Root() const { return root_; }

  template <class T>
  void Read(const Json::Value& json, T& out);

 private:
  template <class T>
  struct FieldReader;

  // Fields of a record taken from an array in declaration order.
  struct PositionalReader {
    JsonReader& reader;
    const Json::Value& array;
    Json::ArrayIndex next = 0;
    template <class F>
    void operator()(std::string_view, F&& field) {
      using Field = std::remove_cvref_t<F>;
      if constexpr (!IsStatic<Field>::value && !IsCallback<Field>::value) {
        if (next >= array.size()) return;  // missing trailing values keep their defaults
        reader.path_.push_back("[" + std::to_string(next) + "]");
        reader.Read(array[next], field);
        reader.path_.pop_back();
        ++next;
      }
    }
  };

  [[noreturn]] void Fail(std::string problem) const;
  // "#rrggbb", "#rrggbbaa", [r, g, b, a] or {"r": .., "g": .., "b": .., "a": ..}.
  void ReadColor(const Json::Value& json, host::Color& out);
  std::string PathText() const;
  std::string_view Token(const Json::Value& json) const;
  bool IsDecimalToken(const Json::Value& json) const;
  std::string KindOf(const Json::Value& json) const;

  void ReadBool(const Json::Value& json, bool& out);
  void ReadInt32(const Json::Value& json, std::int32_t& out);
  void ReadInt64(const Json::Value& json, std::int64_t& out);
  void ReadDouble(const Json::Value& json, double& out);
  void ReadString(const Json::Value& json, std::string& out);
  void ReadDateTime(const Json::Value& json, DateTime& out);
  long long ReadEnum(const Json::Value& json, const EnumDesc& desc);
  void ExpectObject(const Json::Value& json, std::string_view what);
  void ExpectArray(const Json::Value& json);
  // Member names of an object in the order the text gives them, repeats included (the tree
  // keeps only the last of a repeated name).
  std::vector<std::string> MemberNamesAsWritten(const Json::Value& object) const;
  void RejectRepeatedNames(const Json::Value& object);

  std::string text_;  // the text with every string in double quotes; tokens are read back from it
  std::string textName_;
  Json::Value root_;
  std::vector<std::string> path_;  // ".speed", "[3]", "Knight"
};

template <class T>
struct JsonReader::FieldReader {
  JsonReader& reader;
  const Json::Value& object;

  template <class F>
  void operator()(std::string_view name, F&& field) {
    using Field = std::remove_cvref_t<F>;
    if constexpr (!IsStatic<Field>::value && !IsCallback<Field>::value) {
      const Json::Value* member = object.find(name.data(), name.data() + name.size());
      if (!member) return;
      reader.path_.push_back(std::string(reader.path_.empty() ? "" : ".") + std::string(name));
      reader.Read(*member, field);
      reader.path_.pop_back();
    }
  }
};

template <class T>
void JsonReader::Read(const Json::Value& json, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    ReadBool(json, out);
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    ReadInt32(json, out);
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    ReadInt64(json, out);
  } else if constexpr (std::is_floating_point_v<T>) {
    double value = 0;
    ReadDouble(json, value);
    out = static_cast<T>(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    ReadString(json, out);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    ReadDateTime(json, out);
  } else if constexpr (DescribedEnum<T>) {
    out = static_cast<T>(ReadEnum(json, EnumOf<T>()));
  } else if constexpr (IsOptional<T>::value) {
    if (json.isNull()) {
      out.reset();
    } else {
      out.emplace();
      Read(json, *out);
    }
  } else if constexpr (IsVector<T>::value) {
    out.clear();
    if (json.isNull()) return;
    ExpectArray(json);
    for (Json::ArrayIndex i = 0; i < json.size(); ++i) {
      path_.push_back("[" + std::to_string(i) + "]");
      Read(json[i], out.emplace_back());
      path_.pop_back();
    }
  } else if constexpr (IsTextMap<T>::value) {
    out.clear();
    if (json.isNull()) return;
    ExpectObject(json, "an object");
    RejectRepeatedNames(json);
    for (auto it = json.begin(); it != json.end(); ++it) {
      std::string key = it.name();
      path_.push_back(path_.empty() ? key : "." + key);
      Read(*it, out[key]);
      path_.pop_back();
    }
  } else if constexpr (TextValue<T>) {
    std::string text;
    ReadString(json, text);
    if (!out.ReadText(text)) Fail("\"" + text + "\" is not a valid value here");
  } else if constexpr (std::is_same_v<T, host::Color>) {
    ReadColor(json, out);
  } else if constexpr (Record<T>) {
    if (json.isArray() && (std::is_same_v<T, host::Vec2> || std::is_same_v<T, host::Vec3>)) {
      // Vectors may be written by position: "size": [200, 80].
      PositionalReader fields{*this, json};
      DescribeRecord(fields, out);
      if (fields.next != json.size())
        Fail(fmt::format("{} values where {} are expected", json.size(), fields.next));
      return;
    }
    ExpectObject(json, "an object");
    FieldReader<T> fields{*this, json};
    DescribeRecord(fields, out);
  } else {
    static_assert(sizeof(T) == 0, "this field type has no JSON form");
  }
}

}  // namespace records
