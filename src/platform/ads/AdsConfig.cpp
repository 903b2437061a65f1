/*
 * Reads the advertising settings from their JSON text, falling back to defaults in Load, and
 * clamps the house-advert numbers on request.
 */
#include "platform/ads/AdsConfig.h"

#include <algorithm>

#include "platform/host/Assets.h"
#include "platform/host/Log.h"
#include "platform/records/Json.h"

namespace ads {

AdsConfig AdsConfig::Load() {
  auto text = host::Assets::ReadText(CONFIG_FILE);
  if (!text) {
    host::Log::Error(std::string("ads: no ") + CONFIG_FILE + "; adverts run without identifiers");
    return {};
  }
  try {
    return Read(*text);
  } catch (const records::ReadError& e) {
    host::Log::Error(e.what());
    return {};
  }
}

AdsConfig AdsConfig::Read(std::string_view text) {
  return records::FromJson<AdsConfig>(text, CONFIG_FILE).value_or(AdsConfig{});
}

HouseAdSettings AdsConfig::SaneHouse() const {
  // Works on a copy, so house keeps the values as read: a failureRate of 1.5 comes back as 1, a
  // loadSeconds of -2 as 0.
  HouseAdSettings s = house;
  s.loadSeconds = std::max(0.0, s.loadSeconds);
  s.failureRate = std::clamp(s.failureRate, 0.0, 1.0);
  s.closeAfterSeconds = std::max(0.0, s.closeAfterSeconds);
  s.videoSeconds = std::max(0.0, s.videoSeconds);
  return s;
}

}  // namespace ads
