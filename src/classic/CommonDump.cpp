/*
 * Turns the run state held in Common into one JSON object keyed by field name, without changing
 * that state.
 */
#include "classic/CommonDump.h"

#include <nlohmann/json.hpp>

#include "classic/Common.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace classic {

nlohmann::json CommonDump(const Common& c) {
  nlohmann::json counts = nlohmann::json::array();
  // Sizes only, in kind order: entry 3 tells how many values the list of kind 3 holds.
  for (const auto& list : c._obstacleArr) counts.push_back(list.size());
  // nlohmann::json makes an object of a braced list only if each element is a pair starting with a
  // string, so a new entry must keep that shape or the whole result becomes an array. _joystickPos
  // stays an array because its first item is a number.
  return {
      {"_canvas", c._canvas ? nlohmann::json(c._canvas->gameObject()->path()) : nlohmann::json(nullptr)},
      {"_joystickPos", {c._joystickPos.x, c._joystickPos.y}},
      {"_gameTimer", c._gameTimer},
      {"_addTimer", c._addTimer},
      {"_downSpeed", c._downSpeed},
      {"_bodySize", c._bodySize},
      {"_maxLevel", c._maxLevel},
      {"_isMagnet", c._isMagnet},
      {"_isaddSpeed", c._isaddSpeed},
      {"_levelMaxChild", c._levelMaxChild},
      {"_levelCurChild", c._levelCurChild},
      {"_levelMaxNum", c._levelMaxNum},
      {"_curGameScore", c._curGameScore},
      {"_obstacleArr", counts},
      {"curIndex", c.curIndex},
      {"_isGame", c._isGame},
      {"_isNewProperty", c._isNewProperty},
      {"_isSkinTrial", c._isSkinTrial},
      {"_curSkinTrialIndex", c._curSkinTrialIndex},
      {"tables",
       {{"_levelses", c._levelses.size()},
        {"_obstacleses", c._obstacleses.size()},
        {"_holeSkins", c._holeSkins.size()},
        {"_PropLevels", c._PropLevels.size()}}},
  };
}

}  // namespace classic
