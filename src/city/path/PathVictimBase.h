#pragma once
#include <vector>

#include "city/path/VictimBase.h"
#include "engine/math/Vector3.h"
#include "engine/tween/PathTweener.h"

namespace City {

class PathCtrl;

// A walker: loops along its path's closed polygon at `speed` units per second, on the ground plane, facing
// where it goes. It stops beside a hole that could swallow it and walks on 0.3 s after the hole has left.
class PathVictimBase : public VictimBase {
 public:
  int index = 0;
  float speed = 1;
  engine::PathTweener tweener;
  std::vector<engine::Vector3> posArr;
  float pathDistance = 0;
  engine::Ref<PathCtrl> pathCtrl;

  int Id() const override { return index; }
  void SetId(int v) override { index = v; }

  // Under the path's "Characters" (world pose kept), at pos, then walking posArr.
  void Init(engine::Vector3 pos, std::vector<engine::Vector3> path, float distance, PathCtrl* owner);
  void InitStartMove();
  virtual void ResumeMove();
  virtual void PauseMove();
  // Stops the path tween for good.
  void Kill();
  void BeEaten() override;

 private:
  engine::Coroutine ResumeLater();
};

class CarCtrl : public PathVictimBase {};
class CharacterCtrl : public PathVictimBase {};

}  // namespace City
