// The advert settings, read by the game's own reader: the templates the house adverts are built
// from, and each advert's picture and texts.
#include <fmt/core.h>

#include "platform/ads/AdsConfig.h"
#include "tools/check/Check.h"

namespace tools {

void CheckAds(AssetCheck& check, AssetCatalog& catalog) {
  const std::string file = ads::AdsConfig::CONFIG_FILE;
  auto reader = check.Open(file);
  ads::AdsConfig config;
  if (!reader || !check.Read(file, *reader, reader->Root(), config)) return;
  const ads::HouseAdSettings& house = config.house;
  auto templ = [&](const char* member, const std::string& path) {
    if (catalog.templates.count(path)) return;  // its own problems, if any, are its own lines
    check.Add(
        file, std::string("house.") + member,
        fmt::format("\"{}\" is not an interface template (UI/, Screens/ or Popups/, without .json)", path));
  };
  templ("interstitialTemplate", house.interstitialTemplate);
  templ("rewardedTemplate", house.rewardedTemplate);
  templ("bannerTemplate", house.bannerTemplate);
  for (size_t i = 0; i < house.adverts.size(); ++i) {
    const ads::HouseAdvert& advert = house.adverts[i];
    const std::string at = fmt::format("house.adverts[{}].", i);
    if (!advert.sprite.empty()) CheckSprite(check, catalog, file, at + "sprite", advert.sprite);
    for (auto [member, key] : {std::pair{"title", &advert.title}, std::pair{"text", &advert.text}})
      if (!key->empty()) catalog.keysUsed[*key].push_back(file + ": " + at + member);
  }
}

}  // namespace tools
