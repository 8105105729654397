#pragma once
#include <array>
#include <string>
#include <vector>

#include "city/hole/HoleGrowth.h"
#include "city/hole/PlayerBase.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"

namespace engine {
class BoxCollider;
class Canvas;
class SphereCollider;
class Transform;
}  // namespace engine

namespace City {

class City_PlayerCtrl;
class SkinCtrl;

enum class AIState { Hand = 0, Roaming = 1, Rest = 2, ChaseTarget = 3, ChaseComplete = 4 };

// An AI hole: roams between random points of the level's AI areas, now and then drives to the first victim of
// its search when that one is small enough and drops it into itself, grows like the player's hole, and comes
// back 8 s after the player swallowed it. It acts from Init on, while Common.isGame is true.
class AIPlayerCtrl : public PlayerBase {
 public:
  static constexpr int kLevels = HoleGrowth::kLevels;
  // Draws for a destination search before it settles for a fallback.
  static constexpr int kMaxSearchDraws = 300;

  float score = 0;
  float subScore = 0;
  std::string name;
  int bodySize = 1;
  bool sizeUp = false;
  float speed = 5;
  std::array<float, kLevels> speedArr{};
  float stopCD = 0.3f;
  float scd = 0.3f;
  float nextEatTime = 5;
  float neTime = 5;
  bool isCanEat = false;
  float reviveTime = 8;
  float distanceToPlayer = 0;
  bool isDie = false;
  engine::Ref<engine::Transform> playerRoot;
  engine::Ref<City_PlayerCtrl> playerCtrl;
  engine::Vector3 playerInitPos;
  engine::Ref<engine::Transform> targetVic;
  engine::Ref<engine::BoxCollider> eatColl;
  engine::Ref<engine::SphereCollider> eatPlayerColl;
  engine::Ref<engine::SphereCollider> detector;
  engine::Ref<engine::Transform> visuals;
  engine::Ref<engine::Transform> directionRing;
  engine::Ref<engine::Transform> skinTrans;
  engine::Ref<SkinCtrl> skinCtrl;
  engine::Ref<engine::Canvas> aiCanvas;
  engine::Ref<engine::Text> nameTxt;
  engine::Vector3 roamPosition;
  AIState state = AIState::Roaming;
  float searchRadius = 11;
  bool IsInit = false;
  std::vector<engine::Collider*> vicColls;

  int BodySize() const override { return bodySize; }
  void SetBodySize(int v) override { bodySize = v; }
  float SubScore() const override { return subScore; }
  void SetSubScore(float v) override { subScore = v; }
  const std::string& Name() const override { return name; }
  void SetName(const std::string& v) override;
  engine::Text* NameTxt() const override { return nameTxt.get(); }
  void SetNameTxt(engine::Text* v) override;
  float DistanceToPlayer() const { return distanceToPlayer; }
  bool IsDie() const { return isDie; }

  // Follows the player root (the playing copy): its position is the centre of the return area, its camera
  // shows the name label.
  void Init(engine::Transform* root);
  void EatVictim(VictimBase* victim) override;
  void EatPlayer() override;
  void BePlayerEaten() override;

  void ResetData();
  void ReviveResetData();
  void FindTarget();
  void ChangeLookDir(engine::Vector3 target);
  engine::Vector3 GetRoamingPosition();
  static engine::Vector3 GetRandomDir();
  engine::Vector3 GetPlayerNearPos(engine::Vector3 playerPos, float minRange, float maxRange);
  static engine::Vector3 GetRevivePos(engine::Vector3 centerPos, float range);
  static int GetRandomSign();
  static float GetNextEatTime();
  void ResetDistanceToPlayer();
  void RoamingToPlayerNear();
  void CheckSize();
  void RefreshScale();
  static int GetSizeByLev(int curLev, int maxLev, float targetMin, float targetMax);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FindParts();
  void Roam(float dt);
  void Chase(float dt);
  void Rest(float dt);
  void MoveTowards(engine::Vector3 p, float dt);
  engine::Coroutine Grow(int level);

  engine::Sequence revive_;
  // The mask of the victim search, looked up once.
  int obstacleMask_ = 0;
};

}  // namespace City
