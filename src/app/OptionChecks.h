// Checks of the command line's numbers, each refusal one line naming the value and what fits:
//   --fps: nan: a number from 1 to 1000 is expected
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace app {

// A finite number from `min` to `max` (both included). NaN, infinities and text are refused.
CLI::Validator NumberFrom(double min, double max);
// A finite number above `min` (excluded) and at most `max`.
CLI::Validator NumberAbove(double min, double max);
// A whole number from `min` to `max`, written without a fraction or exponent.
CLI::Validator WholeNumberFrom(long long min, long long max);

// The one line printed for a command line that does not parse, without CLI11's help hint.
std::string OneLineFailure(const CLI::App* app, const CLI::Error& error);

}  // namespace app
