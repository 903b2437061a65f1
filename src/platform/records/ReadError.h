// Why a text could not be read: which text, where in it, and what was wrong.
// what() reads "unit: Knight.speed: a decimal where a whole number is expected".
#pragma once

#include <fmt/format.h>

#include <stdexcept>
#include <string>

namespace records {

class ReadError : public std::runtime_error {
 public:
  ReadError(std::string textName, std::string path, std::string problem)
      : std::runtime_error(Compose(textName, path, problem)),
        textName_(std::move(textName)),
        path_(std::move(path)),
        problem_(std::move(problem)) {}

  const std::string& TextName() const { return textName_; }
  const std::string& Path() const { return path_; }  // "Knight.speed", "[2].units[0]"; empty at the top
  const std::string& Problem() const { return problem_; }

 private:
  static std::string Compose(const std::string& name, const std::string& path, const std::string& problem) {
    return name + ": " + (path.empty() ? "" : path + ": ") + problem;
  }

  std::string textName_, path_, problem_;
};

// The one wording for a number outside the values a field may take: "25 is out of range (1 to 20)".
template <class V, class B>
std::string OutOfRange(const V& value, const B& lo, const B& hi) {
  return fmt::format("{} is out of range ({} to {})", value, lo, hi);
}

}  // namespace records
