/*
 * Builds range checks for command line options in CLI11's form: a validator returns an empty text
 * to accept a value and a message to refuse it. The limits are put into the message once, when the
 * validator is made.
 */
#include "app/OptionChecks.h"

#include <fmt/core.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace app {
namespace {

// `value` read from all of `text`; false for text, an empty value or one out of double's range.
bool ReadNumber(const std::string& text, double& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  // `end` must reach the end of the text, so "12x" is refused. strtod also accepts "inf" and
  // "nan", which isfinite turns away.
  return !text.empty() && end == text.c_str() + text.size() && errno != ERANGE && std::isfinite(value);
}

CLI::Validator Bounded(double min, double max, bool minIncluded) {
  std::string expected = minIncluded ? fmt::format("a number from {} to {} is expected", min, max)
                                     : fmt::format("a number above {}, at most {}, is expected", min, max);
  // Captures by copy, because the validator is called after this function has returned.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        double value = 0;
        bool inside = ReadNumber(text, value) && (minIncluded ? value >= min : value > min) && value <= max;
        return inside ? std::string() : fmt::format("{}: {}", text, expected);
      },
      expected, "");
}

}  // namespace

CLI::Validator NumberFrom(double min, double max) {
  return Bounded(min, max, true);
}

CLI::Validator NumberAbove(double min, double max) {
  return Bounded(min, max, false);
}

CLI::Validator WholeNumberFrom(long long min, long long max) {
  std::string expected = fmt::format("a whole number from {} to {} is expected", min, max);
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        char* end = nullptr;
        errno = 0;
        long long value = std::strtoll(text.c_str(), &end, 10);
        // Parsing stops at the first character that is no decimal digit, so "2.5" and "0x10" are
        // refused rather than cut to 2 and 0.
        bool whole = !text.empty() && end == text.c_str() + text.size() && errno != ERANGE;
        return whole && value >= min && value <= max ? std::string() : fmt::format("{}: {}", text, expected);
      },
      expected, "");
}

std::string OneLineFailure(const CLI::App*, const CLI::Error& error) {
  return fmt::format("skirmish: {}\n", error.what());
}

}  // namespace app
