/*
 * Appends strings and numbers to the writer's text in JSON form, for the typed `Write` to call.
 * Finite numbers go out bare, while strings, names and non-finite numbers share one quoting and
 * escaping path.
 */
#include "platform/records/JsonWriter.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/records/NumberText.h"

namespace records {

void JsonWriter::WriteString(std::string_view text) {
  out_ += '"';
  for (char c : text) {
    switch (c) {
      case '"':
        out_ += "\\\"";
        break;
      case '\\':
        out_ += "\\\\";
        break;
      case '\n':
        out_ += "\\n";
        break;
      case '\r':
        out_ += "\\r";
        break;
      case '\t':
        out_ += "\\t";
        break;
      case '\b':
        out_ += "\\b";
        break;
      case '\f':
        out_ += "\\f";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20)
          out_ += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
        else
          out_ += c;
    }
  }
  out_ += '"';
}

// NaN and infinities have no JSON number form; as strings they read back into number fields.
void JsonWriter::WriteDecimal(double value) {
  if (std::isfinite(value))
    out_ += DecimalText(value);
  else
    WriteString(GeneralText(value));
}

void JsonWriter::WriteDecimal(float value) {
  if (std::isfinite(value))
    out_ += DecimalText(value);
  else
    WriteString(GeneralText(value));
}

void JsonWriter::WriteInteger(std::int64_t value) {
  out_ += std::to_string(value);
}

}  // namespace records
