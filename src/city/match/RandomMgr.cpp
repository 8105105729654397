#include "city/match/RandomMgr.h"

#include "city_foundation/Common.h"
#include "city_foundation/EventCenter.h"
#include "city_foundation/EventName.h"
#include "city_foundation/data/GameDataMgr.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"

namespace City {

// Built once on the first call and returned by reference; nameList is a copy, so draws do not
// shorten this list.
const std::vector<std::string>& RandomMgr::names() {
  static const std::vector<std::string> all = {
      "1切是假的", "笑喘是病",   "嘲笑〃",     "落晴鸢",       "回忆的胶卷", "九街猫系馆", "森浓不绿",
      "不变的约定", "炫耀低调",   "心暖与你安", "韩家大少爷",   "软酱",       "毒瘾",       "蓝莓味傲娇",
      "信亽遠郵",   "浅笑梨涡",   "趁微风不噪", "零℃汜憶",       "蟹美人",     "九兲ˋ炎魔",  "回忆回不去",
      "簡小熙*",    "风吹就过了", "凉薄轻叹世。", "安靜の忘記", "留不住得",   "深巷少年°"};
  return all;
}

RandomMgr::RandomMgr() : nameList(names()) {
  // Fills the skin pool directly, since the listener below only reacts to later changes.
  OnUpdateSkin();
  EventCenter::Inst().AddEventListener(EventName::UpdateSkin, Action<>(this, &RandomMgr::OnUpdateSkin));
}

void RandomMgr::OnUpdateSkin() {
  // Rebuilding from scratch also brings back skins already drawn. With 5 skins and the player's at
  // 2, the pool becomes 0, 1, 3, 4.
  skinIndexList.clear();
  int skins = static_cast<int>(Common::Inst().classicSkinList.size());
  int own = GameDataMgr::Inst().SaveData.skinIndex;
  for (int i = 0; i < skins; ++i)
    if (i != own) skinIndexList.push_back(i);
}

void RandomMgr::ClearUsedNames() {
  nameList = names();
  OnUpdateSkin();
}

std::string RandomMgr::GetRandomName() {
  // Tested before the draw, because an empty pool has no valid index to pick.
  if (nameList.empty()) {
    engine::Debug::Log("你把名字都随机完了");
    return {};
  }
  size_t i = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(nameList.size())));
  std::string name = nameList[i];
  nameList.erase(nameList.begin() + static_cast<std::ptrdiff_t>(i));
  return name;
}

int RandomMgr::GetRandomSkinIndex() {
  if (skinIndexList.empty()) {
    engine::Debug::Log("你把皮肤都随机完了");
    return -1;
  }
  size_t i = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(skinIndexList.size())));
  // The value is copied before the erase, which shifts the later entries. Drawing position 1 from
  // 0, 1, 3 returns skin 1 and leaves 0, 3.
  int skin = skinIndexList[i];
  skinIndexList.erase(skinIndexList.begin() + static_cast<std::ptrdiff_t>(i));
  return skin;
}

engine::Color RandomMgr::GetRandomColor() {
  // Separate statements fix the order of the three draws; as function arguments their order would
  // be unspecified.
  float r = engine::Random::Range(0.0f, 1.0f);
  float g = engine::Random::Range(0.0f, 1.0f);
  float b = engine::Random::Range(0.0f, 1.0f);
  return engine::Color(r, g, b, 1.0f);
}

}  // namespace City
