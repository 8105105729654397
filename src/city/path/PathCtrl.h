#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine

namespace City {

// A closed path of the level (the children of "CharaPath", in order) that keeps up to charaNum walkers alive
// under "Characters": one at once, then one every cd seconds while fewer are counted (match or not).
class PathCtrl : public engine::Component {
 public:
  int charaNum = 2;
  float cd = 10;
  std::vector<std::shared_ptr<engine::Template>> obj;
  int charaCount = 0;
  std::vector<engine::Vector3> posList;
  engine::Ref<engine::Transform> charaPath;
  engine::Ref<engine::Transform> characters;
  float timer = 0;

  void AddCount();
  void SubCount();

 protected:
  void Awake() override;
  void Update() override;
};

// A walker's placement: where it starts and the path point it heads for first.
struct CharaPosData {
  engine::Vector3 charaStartPos;
  engine::Vector3 targetPos;
  engine::Vector3 CharaStartPos() const { return charaStartPos; }
  engine::Vector3 TargetPos() const { return targetPos; }
};

}  // namespace City
