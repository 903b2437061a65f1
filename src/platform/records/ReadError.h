// Why a text could not be read: which text, where in it, and what was wrong.
// what() reads "unit: Knight.speed: a decimal where a whole number is expected".
#pragma once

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

}  // namespace records
