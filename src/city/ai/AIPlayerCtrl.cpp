/*
 * Drives a rival hole in the city match: it roams between random points, chases a victim within
 * reach, rests briefly and roams again. Awake finds the child parts and sets the starting values;
 * Init then supplies the player and the first roam point, and Update does nothing before that.
 * Each update refreshes the list of nearby colliders from which roaming picks a target. Points are
 * added by EatVictim and EatPlayer, and CheckSize turns them into a larger size, speed and reach.
 * A hole that is eaten is switched off and brought back by a delayed callback.
 */
#include "city/ai/AIPlayerCtrl.h"

#include <algorithm>

#include "city/hole/ChildComponent.h"
#include "city/hole/City_PlayerCtrl.h"
#include "city/hole/HoleGrowth.h"
#include "city/hole/SkinCtrl.h"
#include "city/match/AIPosMgr.h"
#include "city/match/RandomMgr.h"
#include "city/path/VictimBase.h"
#include "city_foundation/Common.h"
#include "city_foundation/EventCenter.h"
#include "city_foundation/EventName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace City {

namespace {
// Speed by body size: size 1 starts at 5, and each further entry adds 1 up to 16. CheckSize finds
// the entry through HoleGrowth::LevelIndex.
constexpr std::array<float, AIPlayerCtrl::kLevels> kSpeed{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
const char* kAICtrl = "AIPlayerCtrl";

void WarnFallback(const char* search) {
  engine::Debug::LogWarning(std::string("AIPlayerCtrl: ") + search + " found no point inside an AI area after " +
                            std::to_string(AIPlayerCtrl::kMaxSearchDraws) + " draws; an area centre is used");
}
}  // namespace

void AIPlayerCtrl::SetNameTxt(engine::Text* v) { nameTxt = v; }

// Keeps the field and the label in step; without a label only the field changes.
void AIPlayerCtrl::SetName(const std::string& v) {
  name = v;
  if (nameTxt) nameTxt->SetText(v);
}

// The order matters: ResetData reads speedArr[0] and writes to the canvas, label and skin holder
// that FindParts looks up.
void AIPlayerCtrl::Awake() {
  obstacleMask_ = engine::LayerMask::GetMask({"Obstacle"});
  FindParts();
  speedArr = kSpeed;
  ResetData();
}

void AIPlayerCtrl::FindParts() {
  engine::Transform* self = transform();
  eatColl = ChildComponent<engine::BoxCollider>(self, "Eat", kAICtrl);
  eatPlayerColl = ChildComponent<engine::SphereCollider>(self, "EatPlayer", kAICtrl);
  detector = ChildComponent<engine::SphereCollider>(self, "Detector", kAICtrl);
  visuals = self->Find("Visuals");
  directionRing = self->Find("Visuals/DirectionRing");
  // The skin hangs below the ring, so turning the ring turns the skin with it.
  skinTrans = self->Find("Visuals/DirectionRing/Skin");
  aiCanvas = ChildComponent<engine::Canvas>(self, "AICanvas", kAICtrl);
  nameTxt = ChildComponent<engine::Text>(self, "AICanvas/NameTxt", kAICtrl);
}

void AIPlayerCtrl::ResetData() {
  score = subScore = 0;
  bodySize = 1;
  isDie = sizeUp = isCanEat = false;
  speed = speedArr[0];
  reviveTime = 8;
  state = AIState::Roaming;
  searchRadius = 11;
  // stopCD is the full length of a rest, scd the countdown that Rest runs down and refills from
  // it.
  stopCD = scd = 0.3f;
  // The same pairing for hunting: nextEatTime is the wait, neTime its countdown. The first hunt
  // comes after five seconds of roaming.
  nextEatTime = neTime = 5;
  targetVic.reset();
  if (aiCanvas) aiCanvas->SetWorldCamera(engine::Camera::main());
  RandomMgr& pool = RandomMgr::Inst();
  SetName(pool.GetRandomName());
  if (nameTxt) nameTxt->SetColor(pool.GetRandomColor());
  skinCtrl = SkinCtrl::Load(skinTrans.get(), pool.GetRandomSkinIndex());
}

void AIPlayerCtrl::Init(engine::Transform* root) {
  playerRoot = root;
  // Kept as the centre around which this hole comes back after being eaten, wherever the player
  // has gone since.
  playerInitPos = root ? root->position() : engine::Vector3();
  playerCtrl = City_PlayerCtrl::OfRoot(root);
  // The camera of the menus' preview hole goes at the end of this frame: the label uses the playing copy's.
  if (aiCanvas && playerCtrl && playerCtrl->PlayerCamera()) aiCanvas->SetWorldCamera(playerCtrl->PlayerCamera());
  // Roam heads for this point from its first frame, so it must be set before IsInit lets Update
  // run.
  roamPosition = GetRoamingPosition();
  ChangeLookDir(roamPosition);
  IsInit = true;
}

void AIPlayerCtrl::Update() {
  if (!Common::Inst().isGame || !IsInit) return;
  float dt = engine::Time::deltaTime();
  // Only colliders on the Obstacle layer count. The list is renewed before the state runs, so
  // FindTarget sees this frame's surroundings.
  vicColls = engine::Physics::OverlapSphere(transform()->position(), searchRadius, obstacleMask_);
  switch (state) {
    case AIState::ChaseTarget:
      Chase(dt);
      break;
    case AIState::ChaseComplete:
      Rest(dt);
      break;
    default:
      Roam(dt);
      break;
  }
}

void AIPlayerCtrl::MoveTowards(engine::Vector3 p, float dt) {
  transform()->SetPosition(engine::Vector3::MoveTowards(transform()->position(), p, speed * dt));
}

// FindTarget comes last, after the move; a target found here is chased from the next frame on.
void AIPlayerCtrl::Roam(float dt) {
  ChangeLookDir(roamPosition);
  if (!isCanEat) {
    neTime -= dt;
    if (neTime <= 0) {
      isCanEat = true;
      // Refilled with the wait known now, while Rest draws a new one later. So a wait drawn during
      // a rest takes effect one hunt later: the first two waits are 5 seconds, the third is the
      // one drawn in the first rest.
      neTime = nextEatTime;
    }
  }
  MoveTowards(roamPosition, dt);
  if (engine::Vector3::Distance(transform()->position(), roamPosition) < 1) roamPosition = GetRoamingPosition();
  FindTarget();
}

void AIPlayerCtrl::Chase(float dt) {
  // The target can vanish during the chase; the hole then goes back to roaming.
  if (!targetVic) {
    state = AIState::Roaming;
    return;
  }
  engine::Vector3 p = targetVic->position();
  // Aims at the middle of the box in world space, since an object's origin need not lie there.
  if (auto* box = targetVic->gameObject()->GetComponent<engine::BoxCollider>()) p = targetVic->TransformPoint(box->center());
  // Levelled to the hole's own height, so the hole does not climb or sink and the arrival test
  // below measures only the flat distance.
  p.y = transform()->position().y;
  MoveTowards(p, dt);
  ChangeLookDir(p);
  if (engine::Vector3::Distance(transform()->position(), p) >= 0.1f) return;
  // On arrival the victim's body is handed over to physics, and its object moves to another layer,
  // where the Obstacle search of Update no longer finds it.
  if (auto* body = targetVic->gameObject()->GetComponentInParent<engine::Rigidbody>()) body->SetIsKinematic(false);
  targetVic->gameObject()->SetLayer(engine::LayerMask::NameToLayer("AIVictim"));
  state = AIState::ChaseComplete;
}

void AIPlayerCtrl::Rest(float dt) {
  isCanEat = false;
  nextEatTime = GetNextEatTime();
  scd -= dt;
  if (scd <= 0) {
    state = AIState::Roaming;
    scd = stopCD;
  }
}

// Looks only at the first collider in the list. It becomes the target if it belongs to a victim no
// larger than the hole: size 3 takes a 3 but not a 4. Otherwise the hole keeps roaming and looks
// again next frame.
void AIPlayerCtrl::FindTarget() {
  if (vicColls.empty() || !isCanEat) {
    state = AIState::Roaming;
    return;
  }
  engine::Collider* first = vicColls.front();
  auto* victim = first->GetComponentInParent<VictimBase>();
  if (victim && victim->BodySize() <= bodySize) {
    targetVic = first->transform();
    state = AIState::ChaseTarget;
  }
}

void AIPlayerCtrl::ChangeLookDir(engine::Vector3 target) {
  if ((skinCtrl && skinCtrl->isRotary) || !directionRing) return;
  engine::Vector3 d = (target - transform()->position()).normalized();
  // A normalized direction has length 1, so the test only stops one without length, when the
  // target is the hole's own position; the old heading then stays.
  if (d.magnitude() > 0.2f) directionRing->SetForward(d);
}

// A flat unit direction. x and z come from a square, so diagonal directions turn up more often
// than those along the axes. Swapping the two draws would change the course of a seeded run.
engine::Vector3 AIPlayerCtrl::GetRandomDir() {
  float x = engine::Random::Range(-1.0f, 1.0f);
  float z = engine::Random::Range(-1.0f, 1.0f);
  return engine::Vector3(x, 0, z).normalized();
}

// Tries points 25 to 60 units away until one lies in an AI area. Without an area manager the
// hole's own position is returned, so it stays where it is; after too many misses an area centre
// serves instead.
engine::Vector3 AIPlayerCtrl::GetRoamingPosition() {
  AIPosMgr* areas = AIPosMgr::Inst();
  engine::Vector3 from = transform()->localPosition();
  if (!areas) return from;
  for (int i = 0; i < kMaxSearchDraws; ++i) {
    // The distance is drawn before the direction, in two statements: the order of the operands' draws is
    // not fixed by the language (compilers differ), and the run must be the same in every build.
    float reach = engine::Random::Range(25.0f, 60.0f);
    engine::Vector3 candidate = from + GetRandomDir() * reach;
    if (areas->IsRange(candidate)) return candidate;
  }
  WarnFallback("the roaming search");
  return areas->RandomAreaCentre(from);
}

int AIPlayerCtrl::GetRandomSign() { return engine::Random::Range(0, 2) == 0 ? 1 : -1; }

float AIPlayerCtrl::GetNextEatTime() { return engine::Random::Range(0.0f, 0.7f); }

// Looks for a point off p on both axes. With the range 20 to 25 around (100, 100), offsets +22 and
// -24 give (122, 76). Each miss moves the range out by 1, so the second try draws from 21 to 26.
engine::Vector3 AIPlayerCtrl::GetPlayerNearPos(engine::Vector3 p, float minRange, float maxRange) {
  AIPosMgr* areas = AIPosMgr::Inst();
  if (!areas) return p;
  for (int i = 0; i < kMaxSearchDraws; ++i) {
    float sx = static_cast<float>(GetRandomSign());
    float dx = engine::Random::Range(minRange, maxRange);
    float sz = static_cast<float>(GetRandomSign());
    float dz = engine::Random::Range(minRange, maxRange);
    engine::Vector3 candidate{p.x + sx * dx, p.y, p.z + sz * dz};
    minRange += 1;
    maxRange += 1;
    if (areas->IsRange(candidate)) return candidate;
  }
  WarnFallback("the approach search");
  return areas->NearestAreaCentre(p);
}

// Draws from a square around c and keeps its height; a range of 20 gives a square 40 units wide.
engine::Vector3 AIPlayerCtrl::GetRevivePos(engine::Vector3 c, float range) {
  float x = engine::Random::Range(-range, range);
  float z = engine::Random::Range(-range, range);
  return {c.x + x, c.y, c.z + z};
}

void AIPlayerCtrl::ResetDistanceToPlayer() {
  if (playerCtrl) distanceToPlayer = engine::Vector3::Distance(transform()->position(), playerCtrl->transform()->position());
}

// Changes only the roam point, not the state: a hole that is chasing or resting heads there once
// it roams again.
void AIPlayerCtrl::RoamingToPlayerNear() {
  if (playerCtrl) roamPosition = GetPlayerNearPos(playerCtrl->transform()->position(), 20, 25);
}

// A null victim, or one whose id has no data row, earns nothing. score counts towards the next
// size and is cleared on growth, while subScore keeps adding up. The event goes out before
// CheckSize, so before score is cleared.
void AIPlayerCtrl::EatVictim(VictimBase* victim) {
  const Data::Victim* row = victim ? Common::Inst().VictimRow(victim->Id()) : nullptr;
  if (!row) return;
  score += static_cast<float>(row->experience);
  subScore += static_cast<float>(row->experience);
  EventCenter::Inst().EventTrigger(EventName::UpdateUIInfo);
  CheckSize();
}

void AIPlayerCtrl::EatPlayer() {
  score += 10;
  subScore += 10;
  EventCenter::Inst().EventTrigger(EventName::UpdateUIInfo);
  CheckSize();
}

// Grows by at most one size per call and drops any surplus: with a threshold of 20, a score of 25
// becomes 0, not 5.
void AIPlayerCtrl::CheckSize() {
  if (sizeUp || score < static_cast<float>(Common::Inst().LevelThreshold(bodySize))) return;
  sizeUp = true;
  bodySize = std::max(std::min(bodySize + 1, Common::Inst().maxBodySize), 1);
  // Adds the new size to the reach each time: 11 at size 1, 13 at size 2, 16 at size 3.
  searchRadius += static_cast<float>(bodySize);
  score = 0;
  speed = speedArr[static_cast<size_t>(HoleGrowth::LevelIndex(bodySize))];
  RefreshScale();
}

// Brings the parts in line with bodySize. Clearing sizeUp lets CheckSize accept the next growth.
// The visuals follow through a coroutine, while the collider radii are set at once.
void AIPlayerCtrl::RefreshScale() {
  int L = bodySize;
  sizeUp = false;
  StartCoroutine(HoleGrowth::Grow(visuals, L, nullptr, {}));
  HoleGrowth::SizeEatTrigger(eatColl.get(), L);
  float radius = HoleGrowth::ColliderRadius(L);
  if (detector) detector->SetRadius(radius);
  if (eatPlayerColl) eatPlayerColl->SetRadius(radius);
  HoleGrowth::TweenNameLabel(nameTxt.get(), L, Common::Inst().maxBodySize);
}

int AIPlayerCtrl::GetSizeByLev(int curLev, int maxLev, float targetMin, float targetMax) {
  return HoleGrowth::GetSizeByLev(curLev, maxLev, targetMin, targetMax);
}

void AIPlayerCtrl::BePlayerEaten() {
  isDie = true;
  gameObject()->SetActive(false);
  // The callback runs reviveTime seconds later, when this hole may have been destroyed; the Ref
  // lets it notice that and stop.
  engine::Ref<AIPlayerCtrl> self = this;
  revive_ = engine::Sequence::Create();
  revive_.SetTarget(this).AppendInterval(reviveTime).AppendCallback([self] {
    if (!self) return;
    self->gameObject()->SetActive(true);
    self->ReviveResetData();
  });
}

// Returns the hole to roaming with its score, size, speed and name kept, unlike ResetData. The old
// target is dropped and the full wait before hunting starts again.
void AIPlayerCtrl::ReviveResetData() {
  isDie = false;
  roamPosition = GetRoamingPosition();
  ChangeLookDir(roamPosition);
  state = AIState::Roaming;
  isCanEat = false;
  neTime = nextEatTime;
  transform()->SetPosition(GetRevivePos(playerInitPos, 20));
  if (eatPlayerColl) eatPlayerColl->SetEnabled(true);
  targetVic.reset();
}

void AIPlayerCtrl::OnDestroy() {
  StopAllCoroutines();
  // Stops a revival still pending, so that its callback does not fire for a destroyed hole.
  revive_.Kill();
}

// Registers the plain state under fixed text names. The child parts are not listed, as FindParts
// looks them up in Awake.
MAW_COMPONENT_NAMED(AIPlayerCtrl, "City.AIPlayerCtrl") {
  c.Field("score", &AIPlayerCtrl::score)
      .Field("subScore", &AIPlayerCtrl::subScore)
      .Field("name", &AIPlayerCtrl::name)
      .Field("bodySize", &AIPlayerCtrl::bodySize)
      .Field("sizeUp", &AIPlayerCtrl::sizeUp)
      .Field("speed", &AIPlayerCtrl::speed)
      .Field("stopCD", &AIPlayerCtrl::stopCD)
      .Field("scd", &AIPlayerCtrl::scd)
      .Field("nextEatTime", &AIPlayerCtrl::nextEatTime)
      .Field("neTime", &AIPlayerCtrl::neTime)
      .Field("isCanEat", &AIPlayerCtrl::isCanEat)
      .Field("reviveTime", &AIPlayerCtrl::reviveTime)
      .Field("distanceToPlayer", &AIPlayerCtrl::distanceToPlayer)
      .Field("isDie", &AIPlayerCtrl::isDie)
      .Field("playerInitPos", &AIPlayerCtrl::playerInitPos)
      .Field("targetVic", &AIPlayerCtrl::targetVic)
      .Field("roamPosition", &AIPlayerCtrl::roamPosition)
      .Field("state", &AIPlayerCtrl::state)
      .Field("searchRadius", &AIPlayerCtrl::searchRadius)
      .Field("IsInit", &AIPlayerCtrl::IsInit);
}

}  // namespace City
