// The web build's preference store, over a stand-in for the page's storage.
#include <gtest/gtest.h>

#include "platform/host/Log.h"
#include "platform/host/PreferenceStore.h"
#include "web/FakeBrowserStorage.h"

namespace {

using testsupport::FakeBrowserStorage;

// Clears the fake's static state, so neither items nor a refusal from one test reach the store
// opened in the next.
class PreferenceStoreWebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeBrowserStorage::items.clear();
    FakeBrowserStorage::refusal.clear();
    FakeBrowserStorage::writes = 0;
  }
};

TEST_F(PreferenceStoreWebTest, EverySetIsWrittenThroughAtOnce) {
  host::PreferenceStore store(host::PreferenceStore::DefaultFile());
  // Writes are counted from here because opening a store may itself write to find out whether the
  // page accepts anything.
  const int atOpen = FakeBrowserStorage::writes;
  store.SetString("gameData", "{\"level\":3}");
  // The item's name is the store's name, a colon and the preference key.
  EXPECT_EQ(FakeBrowserStorage::items.at("skirmish/prefs:gameData"), "{\"level\":3}");
  store.SetString("gameData", "{\"level\":4}");
  // Checked before DeleteKey, so the 2 stands for the two sets alone; replacing a value under the
  // same key is a write of its own.
  EXPECT_EQ(FakeBrowserStorage::writes, atOpen + 2);
  store.DeleteKey("gameData");
  EXPECT_EQ(FakeBrowserStorage::items.count("skirmish/prefs:gameData"), 0u);
  EXPECT_TRUE(store.CannotSave().empty());
}

TEST_F(PreferenceStoreWebTest, AReloadReadsWhatWasSet) {
  {
    // The inner scope destroys this store before the next one opens, so the second has to get the
    // value from the page's items.
    host::PreferenceStore store(host::PreferenceStore::DefaultFile());
    store.SetString("soundOn", "0");
  }
  host::PreferenceStore again(host::PreferenceStore::DefaultFile());
  EXPECT_EQ(again.Get("soundOn"), "0");
  EXPECT_FALSE(again.HasKey("language"));
  EXPECT_EQ(again.GetString("language", "en"), "en");
}

TEST_F(PreferenceStoreWebTest, InMemoryTouchesNoStorage) {
  // Placed under the name the default store would read, so a ":memory:" store that looked at the
  // page would find it. Filling the map directly does not raise the write count.
  FakeBrowserStorage::items["skirmish/prefs:soundOn"] = "1";
  host::PreferenceStore store(":memory:");
  EXPECT_FALSE(store.HasKey("soundOn"));
  store.SetString("soundOn", "0");
  EXPECT_EQ(store.Get("soundOn"), "0");
  EXPECT_EQ(FakeBrowserStorage::writes, 0);
  EXPECT_TRUE(store.CannotSave().empty());
}

TEST_F(PreferenceStoreWebTest, ARefusedWriteIsReportedOnceAndPlayGoesOnFromMemory) {
  FakeBrowserStorage::items["skirmish/prefs:language"] = "de";
  host::PreferenceStore store(host::PreferenceStore::DefaultFile());
  host::LogCapture log;
  // Set only after the store has opened, so the first refusal is met by SetString rather than by
  // the constructor.
  FakeBrowserStorage::refusal = "QuotaExceededError: the quota has been exceeded";
  store.SetString("gameData", "{\"level\":5}");
  store.SetString("soundOn", "0");
  store.DeleteKey("language");
  // Three changes are refused, yet one error is logged.
  EXPECT_EQ(log.Errors(), std::vector<std::string>{
                              "preferences: skirmish/prefs: progress cannot be saved, the browser refused to "
                              "store it (QuotaExceededError: the quota has been exceeded)"});
  EXPECT_EQ(store.Get("gameData"), "{\"level\":5}");
  EXPECT_EQ(store.Get("soundOn"), "0");
  // The removal was refused too, so "de" is still among the page's items; the store answers from
  // memory instead.
  EXPECT_FALSE(store.HasKey("language"));
  EXPECT_FALSE(store.CannotSave().empty());
  EXPECT_FALSE(store.Locked());
  EXPECT_EQ(FakeBrowserStorage::items.count("skirmish/prefs:gameData"), 0u);
}

// A private window or blocked storage refuses from the first write: the store finds out as it
// opens (the battle screen's note shows at the start), reads what the page has and keeps what is
// set in memory; storage that takes writes is left as it was.
TEST_F(PreferenceStoreWebTest, OpeningTellsWhetherTheBrowserKeepsAnything) {
  FakeBrowserStorage::items["skirmish/prefs:language"] = "de";
  {
    host::LogCapture log;
    host::PreferenceStore store(host::PreferenceStore::DefaultFile());
    EXPECT_TRUE(store.CannotSave().empty());
    EXPECT_TRUE(log.Errors().empty());
  }
  // Comparing the whole map shows that opening leaves no extra item behind and keeps the existing
  // one.
  EXPECT_EQ(FakeBrowserStorage::items,
            (std::map<std::string, std::string>{{"skirmish/prefs:language", "de"}}));

  FakeBrowserStorage::refusal = "SecurityError: access is denied for this document";
  // The capture has to start before the store is built, since the error is logged during
  // construction.
  host::LogCapture log;
  host::PreferenceStore store(host::PreferenceStore::DefaultFile());
  EXPECT_EQ(log.Errors(), std::vector<std::string>{
                              "preferences: skirmish/prefs: progress cannot be saved, the browser refused to "
                              "store it (SecurityError: access is denied for this document)"});
  // The refusal covers writes only, so a value already in the page can still be read.
  EXPECT_EQ(store.Get("language"), "de");
  store.SetString("data", "{\"level\":2}");
  EXPECT_EQ(store.Get("data"), "{\"level\":2}");
  // The refused SetString adds no second error to the one from opening.
  EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
