/*
 * Converts play-event payloads to JSON for the event log and registers that converter while
 * statics are initialised, so nothing has to call it by name.
 */
#include "classic/PlayPayloads.h"

#include <nlohmann/json.hpp>

#include "classic/BossCtrl.h"
#include "classic/FireInfo.h"
#include "classic/PoolObstaclesCtrl2.h"
#include "foundation/EventMgr.h"

namespace classic {

bool PlayPayloadJson(const std::any& payload, nlohmann::json& out) {
  if (const auto* fire = std::any_cast<FireInfo>(&payload)) {
    out = {{"EatArrIndex", fire->EatArrIndex}, {"ObstacleName", fire->ObstacleName}};
    return true;
  }
  // A null pointer still counts as this payload and is written as -1.
  if (const auto* shot = std::any_cast<PoolObstaclesCtrl2*>(&payload)) {
    out = {{"EatArrIndex", *shot ? (*shot)->EatArrIndex : -1}};
    return true;
  }
  if (const auto* boss = std::any_cast<BossCtrl*>(&payload)) {
    out = {{"boss", *boss ? BossUtils::Name((*boss)->currentBoss()) : std::string()}};
    return true;
  }
  return false;
}

namespace {
// The comma expression gives the registration call a value to initialise from.
const bool kPlayPayloadsWritten = (SetPlayPayloadWriter(&PlayPayloadJson), true);
}  // namespace

}  // namespace classic
