#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BotLines.h"
#include "Runner.h"

namespace balance {

using Json = nlohmann::ordered_json;

// What the report says of one mode played with one skill, over its seeds: the same numbers go to report.json
// and to report.html.
struct Played {
  Session session;
  SessionResult result;
  std::string command;  // to see it again
};

// Count, mean, median, 10th and 90th percentile, least and most of some values ({"n": 0} for none).
Json Stats(std::vector<double> values);

// Per level: pass rate, runs to pass, run length, score and banked score against the target, swallowed
// fraction, coins and diamonds earned, stage kind; upgrades bought; runs that end with (almost) nothing, runs
// that never finish, fields never cleared; the worst and best seeds.
Json ClassicFigures(const std::vector<Played>& played);
// The player's place and points, the AI holes' final levels and points, kills, revives, coins paid, the time
// to each size level; the worst and best seeds.
Json CityFigures(const std::vector<Played>& played);

// Below this swallowed fraction a run counts as one that ended with nothing.
constexpr double kNothing = 0.05;

}  // namespace balance
