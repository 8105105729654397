// The City's part of a maw run: --open-panel (City panels no flow opens, shown after the boot) and the "city"
// section of --dump-tree (procedure, Common, ranking, player place, open panels, listeners per event).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SessionHooks.h"
#include "city/hole/PlayerBase.h"
#include "city/match/RankingMgr.h"
#include "city/ui/UIMgr.h"
#include "city/ui/UIName.h"
#include "city_boot/GameLanch.h"
#include "city_foundation/Common.h"
#include "city_foundation/EventCenter.h"
#include "engine/scene/FieldCodec.h"

namespace app {

namespace {

std::vector<Options::Panel>& PendingPanels() {
  static std::vector<Options::Panel> panels;
  return panels;
}

bool Start(const Options& options, std::string& error) {
  for (const Options::Panel& p : options.openPanels) {
    if (!City::UIName::DefaultLayer(p.name)) {
      error = "--open-panel: '" + p.name + "' is not a City panel";
      return false;
    }
  }
  PendingPanels() = options.openPanels;
  return true;
}

void OpenPanels(std::vector<Options::Panel>& pending) {
  for (const Options::Panel& p : pending) {
    auto layer = p.layer.empty() ? City::UIName::DefaultLayer(p.name) : City::UIName::ParseLayer(p.layer);
    City::UIMgr::Inst().ShowUI(p.name, layer.value_or(City::UI_Layer::Bot));
  }
  pending.clear();
}

// The scene's boot shows its first screen during the first frame: the panels open after it, so they lie over it.
void BeforeFrame() {
  static int frames = 0;
  if (++frames >= 2 && !PendingPanels().empty()) OpenPanels(PendingPanels());
}

// A run of a single frame still shows them in its tree dump.
bool Finish(std::string&) {
  if (!PendingPanels().empty()) OpenPanels(PendingPanels());
  return true;
}

nlohmann::json Num(float v) { return engine::detail::ShortestFloat(v); }

nlohmann::json CommonJson() {
  if (!City::Common::HasInst()) return nullptr;
  const City::Common& c = City::Common::Inst();
  return {{"isGame", c.isGame},
          {"bodySize", c.bodySize},
          {"maxBodySize", c.maxBodySize},
          {"AINumber", c.AINumber},
          {"downSpeed", Num(c.downSpeed)},
          {"countDown", c.countDown},
          {"vicTableList", c.vicTableList.size()},
          {"gulpvaleLevList", c.gulpvaleLevList.size()},
          {"classicSkinList", c.classicSkinList.size()},
          {"levelItemList", c.levelItemList.size()}};
}

nlohmann::json Section() {
  nlohmann::json out;
  out["procedure"] = City::CurrentProcedureName();
  out["Common"] = CommonJson();
  nlohmann::json ranking = nlohmann::json::array();
  int place = -1;
  if (City::RankingMgr::HasInst()) {
    const City::RankingMgr& r = City::RankingMgr::Inst();
    for (City::PlayerBase* hole : r.GetRankingByScore())
      ranking.push_back({{"name", hole->Name()},
                         {"subScore", Num(hole->SubScore())},
                         {"bodySize", hole->BodySize()},
                         {"player", static_cast<const void*>(hole) == static_cast<const void*>(r.GetPlayer())}});
    place = r.GetPlayerRankIndex();
  }
  out["ranking"] = ranking;
  out["playerRankIndex"] = place;
  nlohmann::json panels = nlohmann::json::array();
  if (City::UIMgr::HasInst())
    for (const auto& [name, panel] : City::UIMgr::Inst().uiDic)
      if (panel) panels.push_back(name);
  out["openPanels"] = panels;
  nlohmann::json listeners = nlohmann::json::object();
  if (City::EventCenter::HasInst())
    for (const auto& [name, count] : City::EventCenter::Inst().ListenerCounts()) listeners[name] = count;
  out["listeners"] = listeners;
  return out;
}

const bool kRegistered = [] {
  SessionHooks::Register({"city", Start, BeforeFrame, Finish});
  DumpSections::Register("city", Section);
  return true;
}();

}  // namespace

}  // namespace app
