// Writes described records as compact JSON (no whitespace between tokens), fields in
// description order: the saved form of the progress record. Static fields and callbacks are
// never written; enumerations are written as their integer value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/records/DateTime.h"
#include "platform/records/Describe.h"

namespace records {

// Write picks a form by type at compile time and calls itself for entries and members. For a
// record, DescribeRecord hands each field to a FieldWriter, which comes back to Write. Everything
// appends to out_, so a second Write on the same writer continues the same text.
class JsonWriter {
 public:
  template <class T>
  void Write(const T& value);

  const std::string& Text() const { return out_; }
  // Moves the text out, so call it last; what out_ holds afterwards is unspecified.
  std::string Take() { return std::move(out_); }

 private:
  struct FieldWriter {
    JsonWriter& writer;
    // Cleared only by a field that is really written, so a skipped static or callback at the front
    // leaves no leading comma. Each nested record gets its own FieldWriter and so its own flag.
    bool first = true;

    template <class F>
    void operator()(std::string_view name, F&& field) {
      using Field = std::remove_cvref_t<F>;
      if constexpr (!IsStatic<Field>::value && !IsCallback<Field>::value) {
        if (!first) writer.out_ += ',';
        first = false;
        writer.WriteString(name);
        writer.out_ += ':';
        if constexpr (IsRanged<Field>::value)
          writer.Write(field.field);
        else
          writer.Write(field);
      }
    }
  };

  void WriteString(std::string_view text);
  void WriteDecimal(double value);
  void WriteDecimal(float value);
  void WriteInteger(std::int64_t value);

  std::string out_;
};

template <class T>
void JsonWriter::Write(const T& value) {
  // Has to come before the integral test, which bool also passes; otherwise true would be written
  // as 1.
  if constexpr (std::is_same_v<T, bool>) {
    out_ += value ? "true" : "false";
  } else if constexpr (std::is_integral_v<T>) {
    WriteInteger(static_cast<std::int64_t>(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    WriteDecimal(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    WriteString(value);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    WriteString(value.ToSavedText());
  } else if constexpr (std::is_enum_v<T>) {
    WriteInteger(static_cast<std::int64_t>(value));
  } else if constexpr (IsOptional<T>::value) {
    // An empty optional still keeps its member: the name is already out, giving "name":null.
    if (value)
      Write(*value);
    else
      out_ += "null";
  } else if constexpr (IsVector<T>::value) {
    out_ += '[';
    for (size_t i = 0; i < value.size(); ++i) {
      if (i) out_ += ',';
      Write(value[i]);
    }
    out_ += ']';
  } else if constexpr (IsTextMap<T>::value) {
    out_ += '{';
    bool first = true;
    for (const auto& [key, entry] : value) {
      if (!first) out_ += ',';
      first = false;
      WriteString(key);
      out_ += ':';
      Write(entry);
    }
    out_ += '}';
  } else if constexpr (TextValue<T>) {
    WriteString(std::string(value.Text()));
  } else if constexpr (Record<T>) {
    out_ += '{';
    FieldWriter fields{*this};
    // A description names its fields through non-const references; writing only reads them.
    DescribeRecord(fields, const_cast<T&>(value));
    out_ += '}';
  } else {
    // The condition depends on T, so it fails only when Write is instantiated for a type no branch
    // above accepts.
    static_assert(sizeof(T) == 0, "this field type has no JSON form");
  }
}

}  // namespace records
