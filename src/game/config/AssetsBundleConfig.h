// Declared with the configuration records; no text loads it and nothing reads it.
#pragma once

#include <string>

namespace game {

struct AssetsBundleConfig {
  std::string configBundleUrl;
  int android = 0;
  int ios = 0;
  int windows = 0;
  std::string androidStore;
  std::string appleStore;

  template <class V>
  void describe(V& v) {
    v("configBundleUrl", configBundleUrl);
    v("android", android);
    v("ios", ios);
    v("windows", windows);
    v("androidStore", androidStore);
    v("appleStore", appleStore);
  }
};

}  // namespace game
