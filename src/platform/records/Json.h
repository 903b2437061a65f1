// Entry points for reading and writing described records as JSON texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/records/JsonReader.h"
#include "platform/records/JsonWriter.h"

namespace records {

// Reads `text` (called `textName` in errors) into a T. None when the text is just `null`.
// Throws ReadError naming the text and the member path.
template <class T>
std::optional<T> FromJson(std::string_view text, std::string_view textName,
                          TextRules rules = TextRules::Strict) {
  JsonReader reader(text, std::string(textName), rules);
  if (reader.Root().isNull()) return std::nullopt;
  std::optional<T> out(std::in_place);
  reader.Read(reader.Root(), *out);
  return out;
}

template <class T>
std::string ToJson(const T& value) {
  JsonWriter writer;
  writer.Write(value);
  return writer.Take();
}

}  // namespace records
