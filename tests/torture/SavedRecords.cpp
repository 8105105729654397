#include "SavedRecords.h"

#include "ads/NimbLocalStorage.h"
#include "city_foundation/data/GameDataMgr.h"
#include "city_foundation/data/SaveData.h"
#include "foundation/GameLocalMgr.h"
#include "foundation/SaveData.h"
#include "platform/PreferencesStore.h"

namespace maw::torture {

namespace {

// The classic record: its coins, saved through GameLocalMgr into "_SaveKey".
int LoadClassic() {
  classic::GameLocalMgr::Instance().GetFromLocal();
  return classic::GameLocalMgr::Instance().Coin();
}

bool SaveClassic(int value) {
  classic::GameLocalMgr::Instance().SetCoin(value);
  return classic::GameLocalMgr::Instance().SaveToLocal();
}

std::optional<int> ReadClassic(const platform::PreferencesStore& store) {
  const std::string key = classic::GameLocalMgr::Instance().saveKey();
  if (!store.HasKey(key)) return std::nullopt;
  return classic::SaveData::BeJson(store.GetString(key)).Coin;
}

// The City record: its coins, saved through GameDataMgr into "SaveKey".
int LoadCity() {
  City::GameDataMgr::Inst().GetFromLocal();
  return City::GameDataMgr::Inst().Coin();
}

bool SaveCity(int value) {
  City::GameDataMgr::Inst().SetCoin(value);
  return City::GameDataMgr::Inst().SaveToLocal();
}

std::optional<int> ReadCity(const platform::PreferencesStore& store) {
  const std::string key = City::GameDataMgr::Inst().SaveKey;
  if (!store.HasKey(key)) return std::nullopt;
  return City::SaveData::BeJson(store.GetString(key)).coin;
}

// The ads layer's storage: an int item, written (and saved) by each set.
constexpr const char* kAdsKey = "torture_counter";

int LoadAds() { return nimb::NimbLocalStorage::getIntItem(kAdsKey, 0); }

bool SaveAds(int value) {
  nimb::NimbLocalStorage::setIntItem(kAdsKey, value);
  return true;  // the layer reports a failed save in its log only
}

std::optional<int> ReadAds(const platform::PreferencesStore& store) {
  if (!store.HasKey(kAdsKey)) return std::nullopt;
  return store.GetInt(kAdsKey);
}

}  // namespace

const std::vector<SavedRecord>& SavedRecords() {
  static const std::vector<SavedRecord> records = {
      {"classic", LoadClassic, SaveClassic, ReadClassic},
      {"city", LoadCity, SaveCity, ReadCity},
      {"ads", LoadAds, SaveAds, ReadAds},
  };
  return records;
}

}  // namespace maw::torture
