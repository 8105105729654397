#include "SavedRecords.h"

#include "platform/PreferencesStore.h"
#include "shell/GameLocalMgr.h"
#include "shell/SaveData.h"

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

}  // namespace

const std::vector<SavedRecord>& SavedRecords() {
  static const std::vector<SavedRecord> records = {
      {"classic", LoadClassic, SaveClassic, ReadClassic},
  };
  return records;
}

}  // namespace maw::torture
