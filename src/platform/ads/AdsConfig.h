// The advertising settings of a deployment, read from "Configs/ads.json": the application and
// advert unit identifiers, and how the offline house-advert service behaves.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/records/Describe.h"

namespace ads {

// One house advert shown by an interstitial: a picture and two localisation keys.
struct HouseAdvert {
  std::string sprite;
  std::string title;
  std::string text;

  template <class V>
  void describe(V& v) {
    v("sprite", sprite);
    v("title", title);
    v("text", text);
  }
};

struct HouseAdSettings {
  double loadSeconds = 1.5;      // real seconds from a load request to its result
  double failureRate = 0;        // share of loads that fail, 0..1
  double closeAfterSeconds = 2;  // an interstitial's close button shows after this
  double videoSeconds = 5;       // a rewarded video's length; the reward comes when it runs out
  std::string interstitialTemplate = "Popups/AdInterstitial";
  std::string rewardedTemplate = "Popups/AdRewarded";
  std::string bannerTemplate = "Popups/AdBanner";
  std::string rewardType = "skip";
  double rewardAmount = 1;
  std::vector<HouseAdvert> adverts;  // the interstitials show them in turn
  // Pacing of interstitials (AdPacing): none before this level (1 for the first) nor during the
  // tutorial, and at least this many seconds of play after any full-screen advert.
  int interstitialFromLevel = 5;
  double minSecondsBetween = 180;

  template <class V>
  void describe(V& v) {
    v("loadSeconds", loadSeconds);
    v("failureRate", failureRate);
    v("closeAfterSeconds", closeAfterSeconds);
    v("videoSeconds", videoSeconds);
    v("interstitialTemplate", interstitialTemplate);
    v("rewardedTemplate", rewardedTemplate);
    v("bannerTemplate", bannerTemplate);
    v("rewardType", rewardType);
    v("rewardAmount", rewardAmount);
    v("adverts", adverts);
    v("interstitialFromLevel", records::InRange(interstitialFromLevel, 1, 10000));
    v("minSecondsBetween", records::InRange(minSecondsBetween, 0.0, 86400.0));
  }
};

struct AdsConfig {
  std::string appId;
  std::string bannerId;
  std::string interstitialId;
  std::string rewardedId;
  HouseAdSettings house;

  template <class V>
  void describe(V& v) {
    v("appId", appId);
    v("bannerId", bannerId);
    v("interstitialId", interstitialId);
    v("rewardedId", rewardedId);
    v("house", house);
  }

  static constexpr const char* CONFIG_FILE = "Configs/ads.json";

  // Reads the resource CONFIG_FILE; a missing or malformed text goes to the log (naming the file and
  // member) and gives the defaults (empty identifiers), so the game still runs without adverts
  // of a network.
  static AdsConfig Load();
  // The settings of a text of CONFIG_FILE; throws records::ReadError naming CONFIG_FILE and the member.
  static AdsConfig Read(std::string_view text);
  // The settings clamped to what the service can work with (no negative times, a rate in 0..1).
  HouseAdSettings SaneHouse() const;
};

}  // namespace ads
