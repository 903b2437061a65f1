// What the game tells an advertising network about one advert it asks for.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ads {

enum class Gender { Unknown, Male, Female };

struct BirthDate {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  bool operator==(const BirthDate&) const = default;
};

struct AdRequest {
  std::vector<std::string> testDevices;  // devices that get test adverts only
  std::vector<std::string> keywords;
  Gender gender = Gender::Unknown;
  std::optional<BirthDate> birthday;
  std::optional<bool> childDirected;  // none: not said either way
  std::map<std::string, std::string> extras;
};

}  // namespace ads
