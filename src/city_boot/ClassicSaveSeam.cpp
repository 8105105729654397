// The classic boot loads the City record and the classic settings write its switches; the classic side lies
// below the City, so the City hands its record's functions down when the program starts.
#include <exception>

#include "city_foundation/data/GameDataMgr.h"
#include "engine/core/Log.h"
#include "foundation/CitySaveHook.h"

namespace City {

namespace {
// The classic boot goes on without the City record when the City content cannot give one (its tables are
// missing from a content set without the City mode).
void LoadCityRecord() {
  try {
    GameDataMgr::Inst().GetFromLocal();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("The City save record could not be loaded: ") + e.what());
  }
}

// Each switch write saves the record at once.
void WriteCityMusic(bool isOpen) {
  GameDataMgr::Inst().SetMusicIsOpen(isOpen);
  GameDataMgr::Inst().SaveToLocal();
}
void WriteCitySound(bool isOpen) {
  GameDataMgr::Inst().SetSoundIsOpen(isOpen);
  GameDataMgr::Inst().SaveToLocal();
}

const bool kCityRecordHandedDown =
    (classic::CitySaveHook::SetCityRecord(LoadCityRecord, WriteCityMusic, WriteCitySound), true);
}  // namespace

}  // namespace City
