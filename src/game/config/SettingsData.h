// The player's settings, carried in the progress record; no operation reads them.
#pragma once

namespace game {

struct SettingsData {
  bool sound = true;
  bool music = true;
  bool vibrate = true;

  template <class V>
  void describe(V& v) {
    v("sound", sound);
    v("music", music);
    v("vibrate", vibrate);
  }
};

}  // namespace game
