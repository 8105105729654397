#pragma once
#include <any>

#include <nlohmann/json_fwd.hpp>

namespace classic {

// The classic play payloads as event-log JSON: a fire request {"EatArrIndex", "ObstacleName"}, a projectile
// that hit {"EatArrIndex"}, the fallen boss {"boss": "BOSS_n"}. False (out untouched) for any other payload.
bool PlayPayloadJson(const std::any& payload, nlohmann::json& out);

}  // namespace classic
