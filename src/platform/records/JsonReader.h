// Reads JSON texts into described records by the rules of the game's texts, on top of
// JsonCpp's syntax tree: members by exact name in any order, absent ones left at their
// defaults, unknown ones read past (and listed on request, for `check`), a name written twice
// in one object refused; whole numbers and decimals told apart by how the text writes them;
// numbers within the range a description gives; enumerations by value or exact name; `null`
// only where a value may be none.
#pragma once

#include <fmt/format.h>
#include <json/json.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/records/DateTime.h"
#include "platform/records/Describe.h"
#include "platform/records/ReadError.h"

namespace records {

// The rules a text is read by.
enum class TextRules {
  // The game's own texts (levels, templates, replays): a number is written as a number, so a
  // column "8" is an error, not column 8; a value outside its field's range is an error.
  Strict,
  // The configuration texts and the saved progress, in the format they have always had: a
  // number may also be written as a string ("12", "2.5"), and a value outside its range is
  // kept as read, for the start-up check to refuse by name (records::OutOfRangeFields).
  Configuration,
};

// A member of a record that no read asked for: a typo ("hp ") or a member the game dropped.
struct UnknownMember {
  std::string path;  // from the top of the text: "Knight.hp ", "enemies[0].colum"
  std::string name;
};

class JsonReader {
 public:
  // Member paths of errors start with `prefix` (a record read from inside a larger text).
  void SetPathPrefix(std::string prefix) {
    path_.clear();
    if (!prefix.empty()) path_.push_back(std::move(prefix));
  }
  const std::string& TextName() const { return textName_; }

  // Throws ReadError when the text is not valid JSON (comments and single quotes allowed) or
  // an object in it names a member twice.
  JsonReader(std::string_view text, std::string textName, TextRules rules = TextRules::Strict);

  const Json::Value& Root() const { return root_; }

  template <class T>
  void Read(const Json::Value& json, T& out);

  // For a reader that takes an object apart by hand: the members of `object` it knows.
  void Know(const Json::Value& object, std::initializer_list<std::string_view> names);
  // The members of objects read as records (or named to Know) that no read asked for, in the
  // order of the text's tree.
  std::vector<UnknownMember> UnknownMembers() const;

  // From now on a value out of its range is kept (brought to the nearer bound) and its error
  // collected instead of thrown, so one pass finds every such value of a text.
  void CollectRangeErrors() { collectRangeErrors_ = true; }
  std::vector<ReadError> TakeRangeErrors() { return std::move(rangeErrors_); }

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
        if constexpr (IsRanged<Field>::value)
          reader.ReadRanged(array[next], field);
        else
          reader.Read(array[next], field);
        reader.path_.pop_back();
        ++next;
      }
    }
  };

  template <class T>
  void ReadRanged(const Json::Value& json, Ranged<T> ranged);
  // Fails with "value is out of range (lo to hi)", or collects that error.
  template <class V, class B>
  void RangeFail(const Json::Value& json, V value, B lo, B hi);
  // How the text writes a number (1e300 as 1e300), else the value read from a string.
  template <class V>
  std::string ValueText(const Json::Value& json, V value) const {
    return json.isNumeric() ? std::string(Token(json)) : fmt::format("{}", value);
  }
  static bool FitsFloat(double value) {
    return value >= -std::numeric_limits<float>::max() && value <= std::numeric_limits<float>::max();
  }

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
  void FindUnknown(const Json::Value& node, const std::string& path, std::vector<UnknownMember>& out) const;

  std::string text_;  // the text with every string in double quotes; tokens are read back from it
  std::string textName_;
  TextRules rules_;
  Json::Value root_;
  std::vector<std::string> path_;                   // ".speed", "[3]", "Knight"
  std::unordered_set<const Json::Value*> records_;  // objects read as records
  std::unordered_set<const Json::Value*> asked_;    // their members some read asked for
  bool collectRangeErrors_ = false;
  std::vector<ReadError> rangeErrors_;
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
      reader.asked_.insert(member);
      reader.path_.push_back(std::string(reader.path_.empty() ? "" : ".") + std::string(name));
      if constexpr (IsRanged<Field>::value)
        reader.ReadRanged(*member, field);
      else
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
    // Infinities reach here only as the strings the writer gives them.
    if (std::is_same_v<T, float> && std::isfinite(value) && !FitsFloat(value))
      Fail(ValueText(json, value) + " is outside the range of a 32-bit decimal");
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
    for (auto it = json.begin(); it != json.end(); ++it) {
      std::string key = it.name();
      path_.push_back(path_.empty() ? key : "." + key);
      Read(*it, out[key]);
      path_.pop_back();
    }
  } else if constexpr (TextValue<T>) {
    std::string text;
    ReadString(json, text);
    if (!out.ReadText(text)) {
      // A type may say what its texts look like: "a colour: write #rrggbb or #rrggbbaa".
      if constexpr (requires { T::TEXT_FORM; })
        Fail("\"" + text + "\" is not " + std::string(T::TEXT_FORM));
      else
        Fail("\"" + text + "\" is not a valid value here");
    }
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
    records_.insert(&json);
    FieldReader<T> fields{*this, json};
    DescribeRecord(fields, out);
  } else {
    static_assert(sizeof(T) == 0, "this field type has no JSON form");
  }
}

template <class T>
void JsonReader::ReadRanged(const Json::Value& json, Ranged<T> ranged) {
  using Bound = typename Ranged<T>::Bound;
  if (rules_ == TextRules::Configuration) {
    Read(json, ranged.field);
    return;
  }
  if constexpr (IsVector<T>::value) {
    ranged.field.clear();
    if (json.isNull()) return;
    ExpectArray(json);
    for (Json::ArrayIndex i = 0; i < json.size(); ++i) {
      path_.push_back("[" + std::to_string(i) + "]");
      ReadRanged(json[i], Ranged<Bound>{ranged.field.emplace_back(), ranged.lo, ranged.hi});
      path_.pop_back();
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    double value = 0;
    ReadDouble(json, value);
    // Compared as the field keeps it, so 0.1 in the text meets a bound of 0.1f.
    const bool inside = std::is_same_v<T, float> ? FitsFloat(value) && static_cast<T>(value) >= ranged.lo &&
                                                       static_cast<T>(value) <= ranged.hi
                                                 : value >= ranged.lo && value <= ranged.hi;
    if (!inside) {
      RangeFail(json, value, ranged.lo, ranged.hi);
      ranged.field = value < ranged.lo ? ranged.lo : ranged.hi;
      return;
    }
    ranged.field = static_cast<T>(value);
  } else {
    static_assert(std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>,
                  "a range is for numbers, or lists of them");
    std::int64_t value = 0;
    ReadInt64(json, value);
    if (value < ranged.lo || value > ranged.hi) {
      RangeFail(json, value, ranged.lo, ranged.hi);
      ranged.field = value < ranged.lo ? ranged.lo : ranged.hi;
      return;
    }
    ranged.field = static_cast<T>(value);
  }
}

template <class V, class B>
void JsonReader::RangeFail(const Json::Value& json, V value, B lo, B hi) {
  std::string problem = OutOfRange(ValueText(json, value), lo, hi);
  if (!collectRangeErrors_) Fail(std::move(problem));
  rangeErrors_.emplace_back(textName_, PathText(), std::move(problem));
}

}  // namespace records
