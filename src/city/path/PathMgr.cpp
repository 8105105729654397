/*
 * Spreads walkers over a closed path: random start points are drawn on its sides, a random
 * template is instantiated for each, and the walker receives the points rotated so that the corner
 * ahead of it comes first. The start and side helpers do not check the list themselves; they rely
 * on CreateChara having turned away fewer than two points.
 */
#include "city/path/PathMgr.h"

#include "city/path/PathVictimBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"

namespace City {

namespace {
constexpr float kMinStartGap = 5.0f;
}

void PathMgr::CreateChara(const std::vector<engine::Vector3>& posList, int charaNum, PathCtrl* path) {
  if (posList.size() < 2) {
    engine::Debug::Log("要确保一条路径有两个点位噢，请检查");
    return;
  }
  if (!path || path->obj.empty()) {
    engine::Debug::LogError("PathMgr: a path has no walker templates");
    return;
  }
  for (const CharaPosData& start : GetCharaStartArr(posList, charaNum)) {
    const auto& tmpl = path->obj[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(path->obj.size())))];
    // An empty template slot uses up its start point, so fewer than charaNum walkers may appear.
    if (!tmpl) continue;
    engine::GameObject* go = engine::Object::Instantiate(tmpl);
    std::vector<engine::Vector3> doPath = GetNewPath(posList, start.targetPos);
    float distance = GetPathsDistance(doPath);
    if (auto* walker = go->GetComponent<PathVictimBase>()) {
      walker->Init(start.charaStartPos, std::move(doPath), distance, path);
    } else {
      engine::Debug::LogError("PathMgr: a walker template has no PathVictimBase");
    }
  }
}

std::vector<CharaPosData> PathMgr::GetCharaStartArr(const std::vector<engine::Vector3>& posList, int charaNum) {
  std::vector<CharaPosData> out;
  engine::Vector3 previous;
  int draws = 0;
  bool warned = false;
  while (static_cast<int>(out.size()) < charaNum) {
    auto [a, b] = GetRandomSide(posList);
    engine::Vector3 point = GetSidePos(a, b);
    // The gap is measured to the previous point alone, not to earlier ones. The 300th close draw
    // for one walker fails the second test and is accepted, so a path too short for the gap cannot
    // loop forever.
    if (engine::Vector3::Distance(point, previous) < kMinStartGap && ++draws < kMaxStartDraws) continue;
    if (draws >= kMaxStartDraws && !warned) {
      engine::Debug::LogWarning("PathMgr: no start point 5 away from the last one after " +
                                std::to_string(kMaxStartDraws) + " draws; the last point drawn is used");
      warned = true;
    }
    out.push_back({point, b});
    previous = point;
    draws = 0;
  }
  return out;
}

// With points A, B, C, D and target C the result is C, D, A, B. A target that is not in the list
// leaves the order unchanged.
std::vector<engine::Vector3> PathMgr::GetNewPath(const std::vector<engine::Vector3>& posList, engine::Vector3 target) {
  size_t start = 0;
  for (size_t i = 0; i < posList.size(); ++i) {
    if (posList[i] == target) {
      start = i;
      break;
    }
  }
  std::vector<engine::Vector3> out;
  for (size_t k = 0; k < posList.size(); ++k) out.push_back(posList[(start + k) % posList.size()]);
  return out;
}

float PathMgr::GetPathsDistance(const std::vector<engine::Vector3>& path) {
  if (path.size() < 2) {
    engine::Debug::LogError("点位数组长度至少大于1");
    return 0;
  }
  float sum = 0;
  // The modulo adds the side from the last point back to the first: a square with sides of 10
  // gives 40, not 30.
  for (size_t i = 0; i < path.size(); ++i) sum += engine::Vector3::Distance(path[i], path[(i + 1) % path.size()]);
  return sum;
}

std::pair<engine::Vector3, engine::Vector3> PathMgr::GetRandomSide(const std::vector<engine::Vector3>& posList) {
  int n = static_cast<int>(posList.size());
  int a = engine::Random::Range(0, n);
  return {posList[static_cast<size_t>(a)], posList[static_cast<size_t>((a + 1) % n)]};
}

engine::Vector3 PathMgr::GetSidePos(engine::Vector3 pos1, engine::Vector3 pos2) {
  engine::Vector3 d = pos2 - pos1;
  return pos1 + d.normalized() * engine::Random::Range(0.0f, d.magnitude());
}

MAW_COMPONENT_NAMED(PathMgr, "City.PathMgr") {}

}  // namespace City
