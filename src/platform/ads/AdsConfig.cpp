/*
 * Loads the advertising settings as written and bounds the house numbers separately, so code that
 * runs on those timings should take them from SaneHouse.
 */
#include "platform/ads/AdsConfig.h"

#include <algorithm>

#include "platform/host/Assets.h"
#include "platform/host/Log.h"
#include "platform/records/Json.h"

namespace ads {

AdsConfig AdsConfig::Load() {
  auto text = host::Assets::ReadText("Configs/ads.json");
  if (!text) {
    host::Log::Error("ads: no Configs/ads.json; adverts run without identifiers");
    return {};
  }
  try {
    return records::FromJson<AdsConfig>(*text, "ads").value_or(AdsConfig{});
  } catch (const records::ReadError& e) {
    host::Log::Error(e.what());
    return {};
  }
}

// Works on a copy, so `house` keeps the written values: a failureRate of 1.5 comes out as 1.
HouseAdSettings AdsConfig::SaneHouse() const {
  HouseAdSettings s = house;
  s.loadSeconds = std::max(0.0, s.loadSeconds);
  s.failureRate = std::clamp(s.failureRate, 0.0, 1.0);
  s.closeAfterSeconds = std::max(0.0, s.closeAfterSeconds);
  s.videoSeconds = std::max(0.0, s.videoSeconds);
  return s;
}

}  // namespace ads
