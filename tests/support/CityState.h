#pragma once
// Shared by the City test fixtures and the City benchmarks (no test framework here).
#include "city/ai/ArrowMgr.h"
#include "city/match/AIMgr.h"
#include "city/match/RandomMgr.h"
#include "city/match/RankingMgr.h"
#include "city/ui/UIMgr.h"
#include "city_foundation/Common.h"
#include "city_foundation/EventCenter.h"
#include "city_foundation/MonoMgr.h"
#include "city_foundation/MusicMgr.h"
#include "city_foundation/ResMgr.h"
#include "city_foundation/ResourceMgr.h"
#include "city_foundation/data/GameConfigDataBase.h"
#include "city_foundation/data/GameDataMgr.h"
#include "city_ui/CityLabels.h"
#include "engine/resources/AssetBundle.h"
#include "foundation/GameConfigDataBase.h"
#include "foundation/GameLocalMgr.h"
#include "foundation/ProcedureManager.h"
#include "platform/LocalClock.h"
#include "resources/ABPageMgr.h"

namespace maw::test {

// Every process-wide City service dropped, with the shared ones the City uses (procedures, tables, labels,
// pages, the local clock).
inline void ResetCityProcessState() {
  classic::ProcedureManager::ResetForTests();
  City::ArrowMgr::ResetForTests();
  City::AIMgr::ResetForTests();
  City::RandomMgr::ResetForTests();
  City::RankingMgr::ResetForTests();
  City::UIMgr::ResetForTests();
  City::MusicMgr::ResetForTests();
  City::Common::ResetForTests();
  City::GameDataMgr::ResetForTests();
  City::ResourceMgr::ResetForTests();
  City::ResMgr::ResetForTests();
  City::EventCenter::ResetForTests();
  City::MonoMgr::ResetForTests();
  City::CityLabels::ResetForTests();
  City::GameConfigDataBase::ResetCacheForTests();
  classic::GameConfigDataBase::ResetCacheForTests();
  classic::GameLocalMgr::ResetForTests();
  classic::ABPageMgr::SetUseWebSetup(false);
  engine::AssetBundle::UnloadAllAssetBundles(false);
  platform::ResetLocalClock();
}

}  // namespace maw::test
